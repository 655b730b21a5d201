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

    bool xisPanel (XPhysicalDevice* device)
    {
        return dynamic_cast<XVirentolTouchPhysicalDevice*> (device) != nullptr;
    }

    const XVirentolPageDevice::XKind C_kind { XVirentolTouchDevice::C_elementName, XVirentolTouchDevice::C_allowedXMLNode,
                                              XVirentolTouchDevice::C_editorObjectID, "XVirentolTouchDevice", xisPage, xisPanel,
                                              { "PanelDevice.xml", true, "XVirentolTouchDevice::XsaveTouchDeviceXML: ", XVirentolTouchDevice::XgenericPushProjectToPhysicalDevice },
                                              false };
}

XVirentolTouchDevice::XVirentolTouchDevice (XPhysicalDevice* physicalDevice)
    : XVirentolPageDevice (physicalDevice, C_kind)
{
}

//==============================================================================
// Documents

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

//==============================================================================
// Push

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
