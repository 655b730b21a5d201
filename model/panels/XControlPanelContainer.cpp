#include "model/panels/XControlPanelContainer.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/image/XControlImageData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/panels/XLuaDriverContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"

#include "HVBinaryData.h"

#include <algorithm>

const juce::String XControlPanelContainer::C_passwordTag       { " PASSWORD=\"" };
const juce::String XControlPanelContainer::C_autoLogoutTag     { " AUTO_LOGOUT=\"" };
const juce::String XControlPanelContainer::C_timeoutLogoutTag  { " TIMEOUT_LOGOUT=\"" };
const juce::String XControlPanelContainer::C_timeoutTimeTag    { " TIMEOUT_TIME=\"" };
const juce::String XControlPanelContainer::C_timeoutHomeTag    { " TIMEOUT_HOME=\"" };
const juce::String XControlPanelContainer::C_bgColorTag        { " BG_COLOR=\"" };
const juce::String XControlPanelContainer::C_imgNameTag        { " BG_IMAGE=\"" };
const juce::String XControlPanelContainer::C_imgDataTag        { " BG_IMAGE_DATA=\"" };
const juce::String XControlPanelContainer::C_imgLocationTag    { " SYS=\"" };

const juce::String XControlPanelContainer::C_componentElementNames[1] { "COMPONENT" };
const juce::String XControlPanelContainer::C_sizeNames[3] { "800 x 600", "1000 x 750", "1200 x 900" };
const int XControlPanelContainer::C_sizeWidths[3] { 800, 1000, 1200 };
const int XControlPanelContainer::C_sizeHeights[3] { 600, 750, 900 };

namespace
{
    // Message table rows
    constexpr int C_imageNotFoundMessage = 80;
    constexpr int C_noImageNameMessage = 83;
    constexpr int C_emptyImageMessage = 84;

    // Property rows
    constexpr int C_passwordProperty = 70;
    constexpr int C_autoLogoutProperty = 152;
    constexpr int C_timeoutLogoutProperty = 153;
    constexpr int C_bgColorProperty = 154;
    constexpr int C_bgImageProperty = 155;
    constexpr int C_timeoutHomeProperty = 201;
    constexpr int C_timeoutTimeProperty = 209;

    const juce::String C_trueText { "TRUE" };

    bool xwrite (juce::OutputStream* stream, const juce::String& tag, const juce::String& value)
    {
        return XXMLUtility::XappendText (stream, tag + value + XBaseObject::C_endQuote);
    }

    /** One image of the page for the upload: handed over as a copy and renamed after it. */
    void xaddImage (XVirentolPanelImageConfig& config, juce::String& name, const juce::MemoryBlock& data, bool& inSystem,
                    QueltaResultStatus& status, juce::String& message)
    {
        if (data.isEmpty())
        {
            if (name.isNotEmpty())
            {
                XraiseResultStatus (status, QueltaResultStatusWarning);
                message << XLiteral::XgetText (C_emptyImageMessage).trimEnd() << " " << name << "\n";
                return;
            }

            // An item without a picture keeps its empty place in the list (the upload skips it,
            // the pictures after it keep their numbers) but gets no name: the name would point
            // at nothing on the device, and after the next compile, which takes a named item
            // without bytes for a lost picture, at whichever picture then had that number.
            config.XsetNextImage (data);
            return;
        }

        name = config.XsetNextImage (data);
        inSystem = true;
    }
}

XControlPanelContainer::XControlPanelContainer()
{
    allowedChildElementNames = C_componentElementNames;
    numAllowedChildElementNames = 1;
    containerKind = 4;
    numSizeChoices = 3;
    sizeChoiceNames = C_sizeNames;
    sizeChoiceWidths = C_sizeWidths;
    sizeChoiceHeights = C_sizeHeights;
    hasSizeList = true;
    customSizeAllowed = true;
    containerWidth = 800;
    containerHeight = 600;
}

XControlPanelContainer::~XControlPanelContainer() = default;

//==============================================================================
XBaseObject* XControlPanelContainer::xcreateEditor (int objectType, XBaseObject* parent)
{
    // The factory sets the type and parent, gives no GUI object and initialises the editor.
    return XBaseObject::XcreateObject ((QueltaObjectID) objectType, parent, static_cast<XBaseContainer*> (this));
}

bool XControlPanelContainer::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                  juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeSingle;
    auto* editor = xcreateEditor (C_editorObjectID, parent);

    if (editor == nullptr)
        return false;

    editors.add (editor);
    return true;
}

XBaseObject* XControlPanelContainer::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    if (child == nullptr || ! children.contains (child))
    {
        XLogger::Xlog (XLogLevelError, "XControlPanelContainer->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return xcreateEditor (C_editorObjectID, parent);
}

bool XControlPanelContainer::XcreatePageEditors (const juce::OwnedArray<XBaseObject>& pages,
                                                 const std::function<bool (XBaseObject*)>& isPage, int editorType,
                                                 XBaseObject* parent, juce::Array<XBaseObject*>& editors)
{
    bool okay = true;

    for (auto* page : pages)
    {
        if (page == nullptr)
            break;

        if (! isPage (page))
            continue;

        if (auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) editorType, parent, dynamic_cast<XBaseContainer*> (page)))
            editors.add (editor);
        else
            okay = false;
    }

    return okay;
}

XBaseObject* XControlPanelContainer::XcreatePageEditor (const juce::OwnedArray<XBaseObject>& pages, XBaseObject* child, bool isPage,
                                                        int editorType, XBaseObject* parent, const char* owner)
{
    if (child == nullptr || ! isPage || ! pages.contains (child))
    {
        XLogger::Xlog (XLogLevelError, juce::String (owner) + "->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return XBaseObject::XcreateObject ((QueltaObjectID) editorType, parent, dynamic_cast<XBaseContainer*> (child));
}

juce::Array<XBaseObject*> XControlPanelContainer::XpagesInDisplayOrder (const juce::OwnedArray<XBaseObject>& children,
                                                                        const std::function<bool (XBaseObject*)>& isPage)
{
    juce::Array<XBaseObject*> pages;

    for (auto* child : children)
        if (child != nullptr && isPage (child))
            pages.add (child);

    std::stable_sort (pages.begin(), pages.end(), [] (XBaseObject* a, XBaseObject* b) { return a->displayOrder < b->displayOrder; });
    return pages;
}

XBaseObject* XControlPanelContainer::XcreateControlDisplay (XBaseObject* parent)
{
    return xcreateEditor (C_displayObjectID, parent);
}

//==============================================================================
void XControlPanelContainer::XobjectInitialize()
{
    backgroundColour = XComponent::C_transparentBlackName;
    backgroundImageName = {};
    systemImage = true;
    imagePending = false;
    XUndoableContainer::XobjectInitialize();
}

void XControlPanelContainer::XobjectClone (XBaseObject* target, bool flag)
{
    XUndoableContainer::XobjectClone (target, flag);

    auto* panel = dynamic_cast<XControlPanelContainer*> (target);

    if (panel == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlPanelContainer::XobjectClone: Invalid object type!");
        return;
    }

    panel->password = password;
    panel->autoLogout = autoLogout;
    panel->timeoutLogout = timeoutLogout;
    panel->timeoutHome = timeoutHome;
    panel->timeoutTime = timeoutTime;
    panel->backgroundColour = backgroundColour;
    panel->backgroundImageData.replaceAll (backgroundImageData.getData(), backgroundImageData.getSize());
    panel->backgroundImageName = backgroundImageName;
    panel->systemImage = systemImage;
    panel->imagePending = imagePending;
}

//==============================================================================
bool XControlPanelContainer::XloadXML (juce::XmlElement* element)
{
    if (element == nullptr)
        return false;

    loading = true;
    const bool okay = XloadXMLAttribute (element) && XloadContainerXML (element);
    loading = false;
    return okay;
}

bool XControlPanelContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    if (element == nullptr || ! XUndoableContainer::XloadXMLAttribute (element))
        return false;

    password = element->getStringAttribute ("PASSWORD");
    autoLogout = element->getStringAttribute ("AUTO_LOGOUT") == C_trueText;
    timeoutLogout = element->getStringAttribute ("TIMEOUT_LOGOUT") == C_trueText;
    timeoutHome = element->getStringAttribute ("TIMEOUT_HOME") == C_trueText;
    timeoutTime = element->hasAttribute ("TIMEOUT_TIME") ? XUtility::XparseInt (element->getStringAttribute ("TIMEOUT_TIME"))
                                                          : C_defaultTimeoutTime;
    backgroundColour = element->getStringAttribute ("BG_COLOR", XComponent::C_transparentBlackName);
    // A file names its background image only by a bare name (data folder or resource).
    backgroundImageName = XControlImageData::XbareImageNameFromFile (element->getStringAttribute ("BG_IMAGE"),
                                                                     "XControlPanelContainer");

    if (element->hasAttribute ("BG_IMAGE_DATA"))
        XControlImageData::XreadBase64 (element->getStringAttribute ("BG_IMAGE_DATA"), backgroundImageData, "XControlPanelContainer");

    systemImage = element->getStringAttribute ("SYS") == C_trueText;

    if (password.isEmpty())
        autoLogout = timeoutLogout = false;

    return true;
}

bool XControlPanelContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XBaseObject::XupdateXML (stream, flag1, flag2, flag3) && XupdateContainerXML (stream, flag1, flag2, flag3);
}

bool XControlPanelContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XUndoableContainer::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const bool hasPassword = password.isNotEmpty();
    const bool writeData = ! XControlImageData::XisEmbeddedResource (backgroundImageName) && ! backgroundImageData.isEmpty();

    return (! hasPassword || xwrite (stream, C_passwordTag, XXMLUtility::XconvertTextForXML (password)))
        && (! (hasPassword && autoLogout) || xwrite (stream, C_autoLogoutTag, C_trueText))
        && (! (hasPassword && timeoutLogout) || xwrite (stream, C_timeoutLogoutTag, C_trueText))
        && (! timeoutHome || xwrite (stream, C_timeoutHomeTag, C_trueText))
        && (timeoutTime == C_defaultTimeoutTime || xwrite (stream, C_timeoutTimeTag, juce::String (timeoutTime)))
        && (backgroundColour.isEmpty() || xwrite (stream, C_bgColorTag, backgroundColour))
        && (backgroundImageName.isEmpty() || xwrite (stream, C_imgNameTag, XXMLUtility::XconvertTextForXML (backgroundImageName)))
        && (! writeData || xwrite (stream, C_imgDataTag, backgroundImageData.toBase64Encoding()))
        && (! systemImage || xwrite (stream, C_imgLocationTag, C_trueText));
}

bool XControlPanelContainer::xupdatePanelElement (juce::OutputStream* stream, const juce::String& elementName,
                                                  bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + elementName)
        && XControlPanelContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + elementName + ">");
}

bool XControlPanelContainer::xloadFromTemplateResource (const char* resourceName, const juce::String& elementName,
                                                        const char* className, const char* parseErrorLead)
{
    int size = 0;
    const char* data = resourceName != nullptr ? HVBinaryData::getNamedResource (resourceName, size) : nullptr;
    const auto text = data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
    const juce::String name (resourceName != nullptr ? resourceName : "");

    juce::XmlDocument document (text);
    const auto root = document.getDocumentElement();

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String (className) + parseErrorLead + name + " *** Error : " + document.getLastParseError());
        return false;
    }

    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (elementName))
            return XloadXML (child);

    XLogger::Xlog (XLogLevelError, juce::String (className) + "->XloadContainerXMLFromResource: Node NOT found:");
    return false;
}

//==============================================================================
bool XControlPanelContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XUndoableContainer::XloadPropertyAttributes (list, flag1, flag2);

    for (int id : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 22 })
        list.XremovePropertyData ((QueltaPropertyID) id);

    const bool locked = ! (flag1 && flag2) || nonEditable;
    const bool hasPassword = password.isNotEmpty();

    list.XaddPropertyData ((QueltaPropertyID) C_passwordProperty, locked, password);

    if (hasPassword)
    {
        list.XaddPropertyData ((QueltaPropertyID) C_autoLogoutProperty, locked, autoLogout);
        list.XaddPropertyData ((QueltaPropertyID) C_timeoutLogoutProperty, locked, timeoutLogout);
    }

    if ((hasPassword && timeoutLogout) || timeoutHome)
        list.XaddPropertyData ((QueltaPropertyID) C_timeoutTimeProperty, locked, timeoutTime);

    list.XaddPropertyData ((QueltaPropertyID) C_timeoutHomeProperty, locked, timeoutHome);
    return true;
}

bool XControlPanelContainer::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XUndoableContainer::XupdatePropertyAttributes (id, value))
        return true;

    switch ((int) id)
    {
        case C_passwordProperty:
            password = value.toString();

            if (password.isEmpty())
                autoLogout = timeoutLogout = false;
            break;

        case C_autoLogoutProperty:      autoLogout = (bool) value; break;
        case C_timeoutLogoutProperty:   timeoutLogout = (bool) value; break;
        case C_timeoutHomeProperty:     timeoutHome = (bool) value; break;
        case C_timeoutTimeProperty:     timeoutTime = (int) value < 1 ? C_defaultTimeoutTime : (int) value; break;
        default:                        return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

void XControlPanelContainer::xaddBackgroundProperties (XPropertyDataList& list, bool flag1, bool flag2)
{
    const bool locked = ! (flag1 && flag2) || nonEditable;
    list.XaddPropertyData ((QueltaPropertyID) C_bgColorProperty, locked, backgroundColour);
    list.XaddPropertyData ((QueltaPropertyID) C_bgImageProperty, locked, backgroundImageName);
}

bool XControlPanelContainer::xupdateBackgroundProperty (QueltaPropertyID id, juce::var& value)
{
    if ((int) id == C_bgColorProperty)
    {
        backgroundColour = value.toString();

        if (backgroundColour == XUtility::C_defaultColourName)
            backgroundColour = {};
    }
    else if ((int) id == C_bgImageProperty)
    {
        backgroundImageName = value.toString();

        if (backgroundImageName.isEmpty())
        {
            backgroundImageData.reset();
            imagePending = false;
        }
        else
        {
            imagePending = true;
        }
    }
    else
    {
        return false;
    }

    XnotifyBackgroundChanged (backgroundColour, backgroundImageName);
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
bool XControlPanelContainer::XcompilePanel (const juce::HashMap<int, juce::int64>& deviceIDs,
                                            const juce::HashMap<int, juce::int64>& dspDeviceIDs,
                                            const juce::HashMap<int, XDeviceGenericParameterID*>& genericParameters,
                                            const juce::HashMap<int, int>& dspTypes,
                                            QueltaResultStatus&, juce::String&)
{
    for (auto* child : children)
        if (auto* control = dynamic_cast<XControlBaseComponent*> (child))
            control->XupdateDSPParameterPhysicalDeviceID (deviceIDs, dspDeviceIDs, genericParameters, dspTypes);

    return true;
}

//==============================================================================
bool XControlPanelContainer::XloadBackgroundImageDataFromImageName (juce::String& message, juce::Image* decoded)
{
    if (backgroundImageName.isEmpty())
    {
        message = XLiteral::XgetText (C_noImageNameMessage);
        return false;
    }

    const auto folderPath = XSystemSetting::XgetApplicationDataFolder().getFullPathName() + "/" + backgroundImageName;

    // A bare name never resolves against the working folder: only the data folder and the
    // resources may answer it. A path is what the user picked in the file chooser.
    bool loaded = XControlImageData::XisBareName (backgroundImageName) ? false : XloadBackgroundImageDataFromFile (backgroundImageName, message, decoded);

    if (! loaded && XControlImageData::XisBareName (backgroundImageName))
        loaded = XloadBackgroundImageDataFromFile (folderPath, message, decoded);

    if (! loaded)
    {
        int size = 0;
        const auto resourceName = XUtility::XconvertFileNameToResourceName (backgroundImageName);
        const char* data = HVBinaryData::getNamedResource (resourceName.toRawUTF8(), size);

        if (data == nullptr || size <= 0)
        {
            message = XLiteral::XgetText (C_imageNotFoundMessage) + folderPath;
            return false;
        }

        backgroundImageData.replaceAll (data, (size_t) size);
    }

    imagePending = false;
    return true;
}

bool XControlPanelContainer::XloadBackgroundImageDataFromFile (const juce::String& path, juce::String& message, juce::Image* decoded)
{
    return XControlImageData::XreadImageFile (path, juce::File::getCurrentWorkingDirectory(), backgroundImageData, message, decoded);
}

bool XControlPanelContainer::XisSupportDevoziControlElement (XBaseObject* owner)
{
    auto* component = dynamic_cast<XComponent*> (owner);

    if (component == nullptr)
        return false;

    if (auto* virentol = dynamic_cast<XVirentolDeviceDefinition*> (component->definition))
        return virentol->devoziControl;

    if (auto* devozi = dynamic_cast<XDevoziDeviceDefinition*> (component->definition))
        return devozi->devoziControl;

    return dynamic_cast<XLuaDriverContainer*> (owner) != nullptr;
}

void XControlPanelContainer::XgenerateImageList (XVirentolPanelImageConfig* config, QueltaResultStatus& status, juce::String& message)
{
    if (config == nullptr)
        return;

    if (backgroundImageName.isNotEmpty() && ! backgroundImageData.isEmpty() && ! imagePending)
    {
        backgroundImageName = config->XsetNextImage (backgroundImageData);
        systemImage = true;
    }

    for (auto* child : children)
    {
        if (auto* item = dynamic_cast<XDrawingImageComponent*> (child))
        {
            xaddImage (*config, item->image.name, item->image.data, item->image.systemImage, status, message);
        }
        else if (auto* button = dynamic_cast<XControlButtonComponent*> (child))
        {
            xaddImage (*config, button->buttonImageName, button->buttonImageData, button->imageInSystem, status, message);
            xaddImage (*config, button->buttonOnImageName, button->buttonOnImageData, button->onImageInSystem, status, message);
        }
        else if (auto* pageButton = dynamic_cast<XDrawingPageButtonComponent*> (child))
        {
            xaddImage (*config, pageButton->image.name, pageButton->image.data, pageButton->image.systemImage, status, message);
        }
    }
}

void XControlPanelContainer::XupdateDevoziControlObjectTargetDeviceID (juce::uint16 deviceProjectID, juce::int64 physicalDeviceID)
{
    for (auto* child : children)
    {
        auto* control = dynamic_cast<XControlBaseComponent*> (child);

        if (control == nullptr || control->controlType != 1)
            continue;

        for (auto* identity : control->dspParameters)
        {
            auto* quelta = dynamic_cast<XDSPQueltaParameterID*> (identity);

            if (quelta != nullptr && (int) quelta->XgetDSPType() == 1)
            {
                quelta->XsetDeviceProjectPermID (deviceProjectID);
                quelta->XsetDevicePhysicalID ((juce::uint64) physicalDeviceID);
            }
        }
    }
}
