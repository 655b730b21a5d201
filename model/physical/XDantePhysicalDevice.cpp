#include "model/physical/XDantePhysicalDevice.h"
#include "foundation/XLogger.h"
#include "network/proxy/XDanteDeviceProxy.h"

XDantePhysicalDevice::XDantePhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy)
{
    width = tileWidth = 250;
    height = tileHeight = 120;
}

XDantePhysicalDevice::~XDantePhysicalDevice() = default;

XDanteDeviceProxy* XDantePhysicalDevice::xgetDanteProxy() const
{
    return dynamic_cast<XDanteDeviceProxy*> (deviceProxy);
}

void XDantePhysicalDevice::xnotAvailable (const char* request) const
{
    XLogger::Xlog (XLogLevelError, juce::String ("XDantePhysicalDevice::") + request
                                       + ": Dante device control is not available; request not sent");
}

void XDantePhysicalDevice::XconfigSetDeviceTransmitChannelLabel (int, const juce::String&)  { xnotAvailable ("XconfigSetDeviceTransmitChannelLabel"); }
void XDantePhysicalDevice::XconfigSetDeviceReceiveChannelName (int, const juce::String&)    { xnotAvailable ("XconfigSetDeviceReceiveChannelName"); }
void XDantePhysicalDevice::XconfigConnectDeviceReceiveChannel (int, const juce::String&, const juce::String&)
{
    xnotAvailable ("XconfigConnectDeviceReceiveChannel");
}
void XDantePhysicalDevice::XconfigClearDeviceReceiveChannel (int)                           { xnotAvailable ("XconfigClearDeviceReceiveChannel"); }
void XDantePhysicalDevice::XconfigSetDeviceTransmitChannelMute (int, bool)                  { xnotAvailable ("XconfigSetDeviceTransmitChannelMute"); }
