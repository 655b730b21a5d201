#include "model/project/XProjectContainer.h"
#include "model/core/XObjectFactory.h"
#include "model/core/XPropertyDataList.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/identities/XUniqueName.h"
#include "model/project/XProjectPassword.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectContainer::C_elementName { "PROJECT" };
const juce::String XProjectContainer::C_tempFileName { "temp_Project.xml" };

const juce::String XProjectContainer::C_allowedChildElementNames[15] {
    "COMPONENT", "VIRENTOL_DEVICE", "VIRPANEL_MINI_DEVICE", "VIRPANEL_TOUCH_DEVICE", "VIRPANEL_PC_DEVICE",
    "VIRENTOL_SITE_MASTER_DEVICE", "DANTE_DEVICE", "GENERIC_DEVICE", "VIRZUVOVAZ_DEVICE", "DEVOZI_DSP_DEVICE",
    "DEVOZI_CONTROL_DEVICE", "MURVEL_DEVICE", "DEVOZI_KPL_IO_DEVICE", "KPL_ORLINA_DEVICE", "MARVESSA_DSP_DEVICE"
};

const juce::String XProjectContainer::C_loadableChildElementNames[16] {
    "COMPONENT", "VIRENTOL_DEVICE", "VIRPANEL_MINI_DEVICE", "VIRPANEL_TOUCH_DEVICE", "VIRPANEL_PC_DEVICE",
    "VIRENTOL_SITE_MASTER_DEVICE", "DANTE_DEVICE", "GENERIC_DEVICE", "VIRZUVOVAZ_DEVICE", "DEVOZI_DSP_DEVICE",
    "DEVOZI_CONTROL_DEVICE", "MURVEL_DEVICE", "DEVOZI_KPL_IO_DEVICE", "KPL_ORLINA_DEVICE", "MARVESSA_DSP_DEVICE",
    "THIRD_PARTY_DEVICE"
};

namespace
{
    constexpr int C_presetContainerID = 78100;
    constexpr int C_presetID = 78101;
    constexpr int C_scheduleContainerID = 130017;
    constexpr int C_controlSchematicID = 130022;
    constexpr const char* C_controlSchematicClass = "XControlSchematicContainer";
    const juce::String C_controlSchematicElement { "CTL_SCHEMATIC" };

    const juce::String C_companyNameTag { " COMPANY_NAME=\"" };
    const juce::String C_projectTypeTag { " PROJECT_TYPE=\"" };
    const juce::String C_projectIDTag { " PROJECT_ID=\"" };
    const juce::String C_companyAddressTag { " COMPANY_ADDRESS=\"" };
    const juce::String C_authorTag { " AUTHOR=\"" };
    const juce::String C_descriptionTag { " DESC=\"" };
    const juce::String C_noteTag { " NOTE=\"" };
    const juce::String C_keyTag { " KEY=\"" };
    const juce::String C_powerOnPresetTag { " POWERON_PRESET=\"" };
    const juce::String C_keySaltTag { " KEY_SALT=\"" };
    const juce::String C_keyHashTag { " KEY_HASH=\"" };
    const juce::String C_keyRoundsTag { " KEY_ROUNDS=\"" };

    constexpr unsigned int C_black = 0xFF000000u;
}

//==============================================================================
// Life cycle

XProjectContainer::XProjectContainer()
{
    allowedChildElementNames = C_loadableChildElementNames;
    numAllowedChildElementNames = (int) std::size (C_loadableChildElementNames);
    containerKind = C_containerKind;

    presetContainer = std::make_unique<XProjectPresetContainer>();
    presetContainer->objectID = (QueltaObjectID) C_presetContainerID;
    presetContainer->parent = this;
    presetContainer->XobjectInitialize();
    presetContainer->XaddPresetContainerListener (this);

    scheduleContainer = std::make_unique<XProjectScheduleContainer>();
    scheduleContainer->objectID = (QueltaObjectID) C_scheduleContainerID;
    scheduleContainer->parent = this;
    scheduleContainer->XobjectInitialize();
    scheduleContainer->XsetNameRegistry (std::make_unique<XUniqueName>());

    // The control-logic schematic is built by its own layer; until that is registered the
    // project keeps a read CTL_SCHEMATIC element as it was.
    if (XObjectFactory::XisClassRegistered (C_controlSchematicClass))
    {
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) C_controlSchematicID, this, nullptr));

        if (dynamic_cast<XDocumentContainer*> (object.get()) != nullptr)
            controlSchematic.reset (static_cast<XDocumentContainer*> (object.release()));
    }

    autoGrow = true;
    ownPage = true;
    printable = true;
}

XProjectContainer::~XProjectContainer()
{
    if (presetContainer != nullptr)
        presetContainer->XremovePresetContainerListener (this);

    presetContainer.reset();
    scheduleContainer.reset();
    controlSchematic.reset();
    thirdPartyConfigListeners.clear();
}

bool XProjectContainer::XgetTitleBlockTexts (juce::String& company, juce::String& address, juce::String& author) const
{
    company = companyName.isNotEmpty() ? companyName : name;
    address = companyAddress;
    author = this->author;
    return true;
}

//==============================================================================
// Modified state

bool XProjectContainer::XpropagateChildModifiedState (bool state)
{
    // The project's own state and its child components, then the containers it holds apart.
    XDocumentContainer::XpropagateChildModifiedState (state);

    if (presetContainer != nullptr)
        presetContainer->XpropagateChildModifiedState (state);

    if (scheduleContainer != nullptr)
        scheduleContainer->XpropagateChildModifiedState (state);

    if (controlSchematic != nullptr)
        controlSchematic->XpropagateChildModifiedState (state);

    return true;
}

void XProjectContainer::XreGenerateProjectID()
{
    projectID = juce::String (juce::Time::currentTimeMillis());
}

//==============================================================================
// Password

void XProjectContainer::XsetProjectKey (const juce::String& newKey)
{
    key = newKey;
    XpropagateParentModifiedState (true);
}

bool XProjectContainer::XsetProjectPassword (const juce::String& password)
{
    if (password.isEmpty())
    {
        key = {};
        passwordSalt = {};
        passwordHash = {};
        passwordRounds = 0;
        XpropagateParentModifiedState (true);
        return true;
    }

    const auto salt = XProjectPassword::XgenerateSalt();
    const auto hash = XProjectPassword::XderiveHash (password, salt, XProjectPassword::C_defaultRounds);

    if (salt.isEmpty() || hash.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsetProjectPassword: Cannot derive password hash");
        return false;
    }

    // The older unsalted key is dropped: keeping it would keep the weak hash in the file.
    key = {};
    passwordSalt = salt;
    passwordHash = hash;
    passwordRounds = XProjectPassword::C_defaultRounds;
    XpropagateParentModifiedState (true);
    return true;
}

bool XProjectContainer::XisPasswordProtected() const
{
    return key.isNotEmpty() || passwordHash.isNotEmpty();
}

bool XProjectContainer::XverifyProjectPassword (const juce::String& password) const
{
    if (passwordHash.isNotEmpty())
    {
        const auto derived = XProjectPassword::XderiveHash (password, passwordSalt, passwordRounds);
        return derived.isNotEmpty() && XProjectPassword::XconstantTimeEquals (derived, passwordHash);
    }

    if (key.isNotEmpty())
        return XProjectPassword::XconstantTimeEquals (XProjectPassword::XlegacyKey (password), key);

    return true;
}

//==============================================================================
// XML attributes

bool XProjectContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    XDocumentContainer::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    projectType = XUtility::XparseInt (element->getStringAttribute ("PROJECT_TYPE"));
    projectID = element->getStringAttribute ("PROJECT_ID");
    companyName = element->getStringAttribute ("COMPANY_NAME");
    companyAddress = element->getStringAttribute ("COMPANY_ADDRESS");
    author = element->getStringAttribute ("AUTHOR");
    projectDescription = element->getStringAttribute ("DESC");
    note = element->getStringAttribute ("NOTE");
    key = element->getStringAttribute ("KEY");
    powerOnPreset = XProjectPreset::XreadPresetNumber (*element, "POWERON_PRESET", C_noPowerOnPreset, C_noPowerOnPreset,
                                                       "XProjectContainer::XloadXMLAttribute");
    passwordSalt = element->getStringAttribute ("KEY_SALT");
    passwordHash = element->getStringAttribute ("KEY_HASH");
    passwordRounds = XUtility::XparseInt (element->getStringAttribute ("KEY_ROUNDS"));
    return true;
}

bool XProjectContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDocumentContainer::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto writeText = [stream] (const juce::String& tag, const juce::String& text)
    {
        return text.isEmpty() || xwriteAttribute (stream, tag, XXMLUtility::XconvertTextForXML (text));
    };

    if (! (writeText (C_companyNameTag, companyName)
           && xwriteAttribute (stream, C_projectTypeTag, juce::String (projectType))
           && writeText (C_projectIDTag, projectID)
           && writeText (C_companyAddressTag, companyAddress)
           && writeText (C_authorTag, author)
           && writeText (C_descriptionTag, projectDescription)
           && writeText (C_noteTag, note)
           && writeText (C_keyTag, key)))
        return false;

    if (powerOnPreset != C_noPowerOnPreset && ! xwriteAttribute (stream, C_powerOnPresetTag, juce::String ((int) powerOnPreset)))
        return false;

    if (passwordHash.isNotEmpty())
        return writeText (C_keySaltTag, passwordSalt) && writeText (C_keyHashTag, passwordHash)
            && xwriteAttribute (stream, C_keyRoundsTag, juce::String (passwordRounds));

    return true;
}

//==============================================================================
// The PROJECT element

bool XProjectContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! (XXMLUtility::XappendText (stream, "\n<" + C_elementName)
           && XDocumentContainer::XupdateXML (stream, flag1, flag2, flag3)))
        return false;

    if (presetContainer != nullptr && ! presetContainer->XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (scheduleContainer != nullptr && ! scheduleContainer->XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (controlSchematic != nullptr)
    {
        if (! controlSchematic->XupdateXML (stream, flag1, flag2, flag3))
            return false;
    }
    else if (keptControlSchematic != nullptr)
    {
        const auto text = keptControlSchematic->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine());

        if (! XXMLUtility::XappendText (stream, "\n" + text))
            return false;
    }

    return XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XProjectContainer::XloadXML (juce::XmlElement* element)
{
    if (element == nullptr)
        return false;

    // Devices added by the load are not undo steps.
    loading = true;
    childAddedWhileLoading = false;
    const bool loaded = XloadXMLAttribute (element) && XloadContainerXML (element);
    loading = false;
    xfinishLoadResize();

    if (! loaded || ! xloadProjectLists (*element))
        return false;

    for (auto* child : children)
        if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
            dsp->XreGenerateAssociatedControlDeviceObject();

    XpropagateChildModifiedState (false);
    return true;
}

bool XProjectContainer::xloadProjectLists (juce::XmlElement& element)
{
    juce::XmlElement* presetList = nullptr;

    for (auto* child : element.getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (XProjectPresetContainer::C_elementName))
        {
            presetList = child;
            break;
        }
    }

    if (presetList != nullptr)
    {
        if (! presetContainer->XloadXML (presetList))
            return false;
    }
    else
    {
        // Older files keep their presets directly in the project element.
        for (auto* child : element.getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (XProjectPreset::C_elementName))
                continue;

            auto preset = std::make_unique<XProjectPreset>();
            preset->objectID = (QueltaObjectID) C_presetID;
            preset->parent = presetContainer.get();
            preset->XobjectInitialize();

            if (! preset->XloadXML (child))
                return false;

            presetContainer->XaddChild (preset.release());
        }

        presetContainer->xregeneratePresetOptionNameIDList();
    }

    for (auto* child : element.getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (XProjectScheduleContainer::C_elementName))
        {
            scheduleContainer->XclearContainer();

            if (! scheduleContainer->XloadXML (child))
                return false;
        }
        else if (child->getTagName().equalsIgnoreCase (C_controlSchematicElement))
        {
            if (controlSchematic == nullptr)
            {
                keptControlSchematic = std::make_unique<juce::XmlElement> (*child);
                continue;
            }

            controlSchematic->XclearContainer();

            if (! controlSchematic->XloadXML (child))
                return false;
        }
    }

    return true;
}

//==============================================================================
// Properties

bool XProjectContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDocumentContainer::XloadPropertyAttributes (list, flag1, flag2);

    if (presetContainer != nullptr && projectType == 1)
    {
        list.XaddPropertyData (QueltaPropertyIDPowerOnPreset, ! (flag1 && flag2 && ! nonEditable),
                               juce::var (presetContainer->XgetPresetName (powerOnPreset)));
        list.XsetPropertyOptions (QueltaPropertyIDPowerOnPreset, presetContainer->optionNames, presetContainer->optionIDs);
    }

    return true;
}

bool XProjectContainer::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XDocumentContainer::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDPowerOnPreset || presetContainer == nullptr)
        return false;

    const auto text = value.toString();
    juce::uint16 chosen = C_noPowerOnPreset;

    if (text != XLabelText::XgetText (XProjectPresetContainer::C_lastPowerOffLabel))
    {
        for (auto* child : presetContainer->XgetChildren())
        {
            auto* preset = dynamic_cast<XProjectPreset*> (child);

            if (preset != nullptr && preset->name == text)
            {
                chosen = preset->presetID;
                break;
            }
        }
    }

    if (chosen == powerOnPreset)
        return false;

    powerOnPreset = chosen;
    XpropagateParentModifiedState (true);
    return true;
}

void XProjectContainer::XpresetModified (XBaseObject* container)
{
    if (powerOnPreset == C_noPowerOnPreset || presetContainer == nullptr || container != presetContainer.get())
        return;

    if (presetContainer->XgetProjectPreset (powerOnPreset) == nullptr)
        powerOnPreset = C_noPowerOnPreset;
}

//==============================================================================
// DXF

bool XProjectContainer::XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                   unsigned int& handle)
{
    if (! XprintDXFAttribute (stream, origin, extent, handle, C_black))
        return false;

    return ! ownPage || XprintContainerDXF (stream, origin, extent, handle);
}

bool XProjectContainer::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                            unsigned int& handle, unsigned int colour)
{
    XDocumentContainer::XprintDXFAttribute (stream, origin, extent, handle, colour);
    return true;
}
