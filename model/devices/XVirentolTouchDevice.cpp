#include "model/devices/XVirentolTouchDevice.h"
#include "foundation/XLogger.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/panels/XControlPanelTouchContainer.h"
#include "model/physical/XVirentolTouchPhysicalDevice.h"

const juce::String XVirentolTouchDevice::C_elementName { "VIRPANEL_TOUCH_DEVICE" };
const juce::String XVirentolTouchDevice::C_allowedXMLNode[1] { "TOUCH_PANEL" };

namespace
{
    constexpr int C_loadFailedMessage = 75;

    bool xisPage (XBaseObject* object)
    {
        return dynamic_cast<XControlPanelTouchContainer*> (object) != nullptr;
    }
}

XVirentolTouchDevice::XVirentolTouchDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
    width = C_blockWidth;
    height = C_blockHeight;
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
}

XVirentolTouchDevice::~XVirentolTouchDevice()
{
    // An upload still running keeps its own references; these go now.
    imageList = nullptr;
    panelConfiguration = nullptr;
}

//==============================================================================
// Object and XML

void XVirentolTouchDevice::XobjectInitialize()
{
    XVirentolDevice::XobjectInitialize();
    width = C_blockWidth;
    height = C_blockHeight;
}

bool XVirentolTouchDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XVirentolDevice::XloadXMLAttribute (element);
    return true;
}

bool XVirentolTouchDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XVirentolPanelDeviceSteps::XwriteDeviceElement (*this, C_elementName, stream, flag1, flag2, flag3);
}

//==============================================================================
// Documents and editors

bool XVirentolTouchDevice::XcreateDefaultChild()
{
    // Built here rather than by the factory: the page's own constructor gives it the one size
    // a touch panel has.
    auto page = std::make_unique<XControlPanelTouchContainer>();
    page->objectID = (QueltaObjectID) C_pageObjectID;
    page->parent = this;
    page->XobjectInitialize();
    page->guiObjectID = (QueltaObjectID) 9999999;
    page->XsetName (C_deviceDefaultScreenName);
    XaddChild (page.release());
    return true;
}

bool XVirentolTouchDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                                juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    XVirentolPanelDeviceSteps::XcreatePageEditorsInDisplayOrder (children, xisPage, C_editorObjectID, parent, editors);
    return true;
}

XBaseObject* XVirentolTouchDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, xisPage (child), C_editorObjectID, parent, "XVirentolTouchDevice");
}

//==============================================================================
// Save and compile

void XVirentolTouchDevice::XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                     XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes)
{
    // Only the bindings matter here; a save never fails on them.
    auto status = QueltaResultStatusOkay;
    juce::String message;
    XVirentolPanelDeviceSteps::XcompilePages (children, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message);
}

bool XVirentolTouchDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

bool XVirentolTouchDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                           XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                           QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                           QueltaResultStatus& status)
{
    return XVirentolPanelDeviceSteps::XcompilePageDevice (*this, dynamic_cast<XVirentolTouchPhysicalDevice*> (mappedPhysicalDevice) != nullptr,
                                                          imageList, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, hasTarget,
                                                          targetName, targetOnline, modifiedType, message, status);
}

//==============================================================================
// Push

bool XVirentolTouchDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                         juce::String& message)
{
    static const XVirentolPanelDeviceSteps::XPagePush push { "PanelDevice.xml", true, "XVirentolTouchDevice::XsaveTouchDeviceXML: ",
                                                             XgenericPushProjectToPhysicalDevice };

    return XVirentolPanelDeviceSteps::XpushPages (*this, push, panelConfiguration, imageList.get(),
                                                  [this] { panelConfiguration = nullptr; imageList = nullptr; },
                                                  watchList, skipDante, message);
}

bool XVirentolTouchDevice::XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                                XVirentolPanelConfig* panelConfiguration, XVirentolPanelImageConfig* imageList,
                                                                juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    // The command keeps its own references to both images while its thread runs.
    const juce::Array<juce::var> arguments { juce::var (static_cast<juce::ReferenceCountedObject*> (panelConfiguration)),
                                             juce::var (static_cast<juce::ReferenceCountedObject*> (imageList)), deviceName };

    return XPanelDeviceUpload::XhandOver (deviceName, dynamic_cast<XVirentolTouchPhysicalDevice*> (physicalDevice),
                                          panelConfiguration != nullptr && imageList != nullptr,
                                          [panelConfiguration] { panelConfiguration->XgenerateHash(); },
                                          XProxyCommandLoadPanelConfig, arguments, C_loadFailedMessage, watchList, message);
}
