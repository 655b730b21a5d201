#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/project/XProjectContainer.h"
#include "model/core/XPropertyDataList.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlPresetButtonComponent::C_presetButtonNameTag (" PRESET_NAME=\"");
const juce::String XControlPresetButtonComponent::C_presetButtonIDTag (" PRESET_ID=\"");

XControlPresetButtonComponent::~XControlPresetButtonComponent()
{
    // The container must never call a button that is gone.
    xleavePresetContainer();
}

void XControlPresetButtonComponent::XobjectInitialize()
{
    presetName.clear();
    presetID = C_noPresetID;
    XControlBaseComponent::XobjectInitialize();
    alwaysSend = true;
    onlineAvailable = false;
    width = 80;
    height = 40;
    XupdatePresetContainerRegistration();
}

void XControlPresetButtonComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* button = dynamic_cast<XControlPresetButtonComponent*> (target);

    if (button == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlPresetButtonComponent::XobjectClone: Invalid object type!");
        return;
    }

    button->presetName = presetName;
    button->presetID = presetID;
}

//==============================================================================
// The preset container

void XControlPresetButtonComponent::xleavePresetContainer()
{
    if (registeredContainer == nullptr)
        return;

    registeredContainer->XremovePresetContainerListener (this);
    registeredContainer->XremoveComponentDestroyedListener (this);
    registeredContainer = nullptr;
}

void XControlPresetButtonComponent::XupdatePresetContainerRegistration()
{
    XProjectContainer* project = nullptr;

    for (XBaseObject* object = this; object != nullptr;)
    {
        if ((project = dynamic_cast<XProjectContainer*> (object)) != nullptr)
            break;

        auto* parentObject = object->parent;

        if (parentObject == nullptr || (dynamic_cast<XProjectContainer*> (parentObject) == nullptr
                                        && dynamic_cast<XComponent*> (parentObject) == nullptr))
            break;

        object = parentObject;
    }

    auto* container = project != nullptr ? project->XgetPresetContainer() : nullptr;

    if (container == registeredContainer)
        return;

    xleavePresetContainer();

    if (container == nullptr)
        return;

    container->XaddPresetContainerListener (this);
    container->XaddComponentDestroyedListener (this);
    registeredContainer = container;
}

void XControlPresetButtonComponent::XupdateParentContainer (XComponent* container)
{
    XControlBaseComponent::XupdateParentContainer (container);
    XupdatePresetContainerRegistration();
}

void XControlPresetButtonComponent::XcomponentDestroyedHandler (XComponent* object)
{
    if (object != nullptr && object == static_cast<XComponent*> (registeredContainer))
        registeredContainer = nullptr;

    XControlBaseComponent::XcomponentDestroyedHandler (object);
}

void XControlPresetButtonComponent::XpresetModified (XBaseObject* source)
{
    if (auto* container = dynamic_cast<XProjectPresetContainer*> (source))
        presetName = container->XgetPresetName (presetID);
    else
        presetName.clear();

    sendChangeMessage();
}

//==============================================================================
// XML and properties

bool XControlPresetButtonComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    presetName = element->getStringAttribute (XtagName (C_presetButtonNameTag));
    const auto idName = XtagName (C_presetButtonIDTag);
    presetID = element->hasAttribute (idName) ? (juce::uint16) XUtility::XparseInt (element->getStringAttribute (idName))
                                              : C_noPresetID;
    return true;
}

bool XControlPresetButtonComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (presetName.isEmpty() || xwriteTag (stream, C_presetButtonNameTag, XXMLUtility::XconvertTextForXML (presetName)))
        && xwriteTag (stream, C_presetButtonIDTag, juce::String ((int) presetID));
}

bool XControlPresetButtonComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);

    for (int row : { 23, 24, 25 })
        list.XremovePropertyData ((QueltaPropertyID) row);

    return true;
}
