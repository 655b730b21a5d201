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

    bool xisPanel (XPhysicalDevice* device)
    {
        return dynamic_cast<XVirentolPCPhysicalDevice*> (device) != nullptr;
    }

    const XVirentolPageDevice::XKind C_kind { XVirentolPCDevice::C_elementName, XVirentolPCDevice::C_allowedXMLNode,
                                              XVirentolPCDevice::C_editorObjectID, "XVirentolPCDevice", xisPage, xisPanel,
                                              { "PCPanelDevice.xml", false, "XVirentolPCDevice::XsavePCDeviceXML: ", XVirentolPCDevice::XgenericPushProjectToPhysicalDevice },
                                              true };
}

XVirentolPCDevice::XVirentolPCDevice (XPhysicalDevice* physicalDevice)
    : XVirentolPageDevice (physicalDevice, C_kind)
{
}

//==============================================================================
// Documents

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

void XVirentolPCDevice::XgenericGenerateImageList (const juce::OwnedArray<XBaseObject>& documents, XVirentolPanelImageConfig* imageList,
                                                   QueltaResultStatus& status, juce::String& message)
{
    for (auto* document : documents)
        if (auto* page = dynamic_cast<XControlPanelContainer*> (document))
            page->XgenerateImageList (imageList, status, message);
}

//==============================================================================
// Push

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
