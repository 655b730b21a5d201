#include "model/devices/XVirentolPCDevice.h"
#include "foundation/XLogger.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/panels/XControlPanelPCContainer.h"
#include "model/physical/XVirentolPCPhysicalDevice.h"

const juce::String XVirentolPCDevice::C_elementName { "VIRPANEL_PC_DEVICE" };
const juce::String XVirentolPCDevice::C_allowedXMLNode[1] { "PC_PANEL" };

namespace
{
    constexpr int C_loadFailedMessage = 75;

    bool xisPage (XBaseObject* object)
    {
        return dynamic_cast<XControlPanelPCContainer*> (object) != nullptr;
    }
}

XVirentolPCDevice::XVirentolPCDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
    width = C_blockWidth;
    height = C_blockHeight;
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
}

XVirentolPCDevice::~XVirentolPCDevice()
{
    // An upload still running keeps its own references; these go now.
    imageList = nullptr;
    panelConfiguration = nullptr;
}

//==============================================================================
// Object and XML

void XVirentolPCDevice::XobjectInitialize()
{
    XVirentolDevice::XobjectInitialize();
    width = C_blockWidth;
    height = C_blockHeight;
}

bool XVirentolPCDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    XVirentolDevice::XloadXMLAttribute (element);
    return true;
}

bool XVirentolPCDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XVirentolPanelDeviceSteps::XwriteDeviceElement (*this, C_elementName, stream, flag1, flag2, flag3);
}

//==============================================================================
// Documents and editors

bool XVirentolPCDevice::XcreateDefaultChild()
{
    auto page = XBaseObject::XcreateObjectOfClass<XControlPanelPCContainer> ((QueltaObjectID) C_pageObjectID,
                                                                             static_cast<XBaseObject*> (this), nullptr);

    if (page == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolPCDevice::XcreateDefaultChild: Error creating child PC panel");
        return false;
    }

    page->XsetName (C_deviceDefaultScreenName);
    XaddChild (page.release());
    return true;
}

bool XVirentolPCDevice::XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                             juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeMultiPage;
    XVirentolPanelDeviceSteps::XcreatePageEditorsInDisplayOrder (children, xisPage, C_editorObjectID, parent, editors);
    return true;
}

XBaseObject* XVirentolPCDevice::XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child)
{
    return XControlPanelContainer::XcreatePageEditor (children, child, xisPage (child), C_editorObjectID, parent, "XVirentolPCDevice");
}

//==============================================================================
// Save and compile

void XVirentolPCDevice::XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                                  XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes)
{
    // Only the bindings matter here; a save never fails on them.
    auto status = QueltaResultStatusOkay;
    juce::String message;
    XVirentolPanelDeviceSteps::XcompilePages (children, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, status, message);
}

bool XVirentolPCDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String&)
{
    status = QueltaResultStatusOkay;
    return true;
}

bool XVirentolPCDevice::XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                        XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                        QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                                        QueltaResultStatus& status)
{
    return XVirentolPanelDeviceSteps::XcompilePageDevice (*this, dynamic_cast<XVirentolPCPhysicalDevice*> (mappedPhysicalDevice) != nullptr,
                                                          imageList, deviceIDs, dspDeviceIDs, genericParameters, dspTypes, hasTarget,
                                                          targetName, targetOnline, modifiedType, message, status);
}

void XVirentolPCDevice::XgenericGenerateImageList (const juce::OwnedArray<XBaseObject>& documents, XVirentolPanelImageConfig* imageList,
                                                   QueltaResultStatus& status, juce::String& message)
{
    for (auto* document : documents)
        if (auto* page = dynamic_cast<XControlPanelContainer*> (document))
            page->XgenerateImageList (imageList, status, message);
}

//==============================================================================
// Push

bool XVirentolPCDevice::XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool, bool skipDante,
                                                      juce::String& message)
{
    static const XVirentolPanelDeviceSteps::XPagePush push { "PCPanelDevice.xml", false, "XVirentolPCDevice::XsavePCDeviceXML: ",
                                                             XgenericPushProjectToPhysicalDevice };

    // The image list stays until the next compile; only the configuration is the push's own.
    return XVirentolPanelDeviceSteps::XpushPages (*this, push, panelConfiguration, imageList.get(),
                                                  [this] { panelConfiguration = nullptr; }, watchList, skipDante, message);
}

bool XVirentolPCDevice::XgenericPushProjectToPhysicalDevice (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                                             XVirentolPanelConfig* panelConfiguration, XVirentolPanelImageConfig* imageList,
                                                             juce::Array<XPhysicalDevice*>& watchList, juce::String& message)
{
    // The command keeps its own references to both images while its thread runs.
    const juce::Array<juce::var> arguments { juce::var (static_cast<juce::ReferenceCountedObject*> (panelConfiguration)),
                                             juce::var (static_cast<juce::ReferenceCountedObject*> (imageList)), deviceName };

    return XPanelDeviceUpload::XhandOver (deviceName, dynamic_cast<XVirentolPCPhysicalDevice*> (physicalDevice),
                                          panelConfiguration != nullptr && imageList != nullptr,
                                          [panelConfiguration] { panelConfiguration->XgenerateHash(); },
                                          XProxyCommandLoadPanelConfig, arguments, C_loadFailedMessage, watchList, message);
}
