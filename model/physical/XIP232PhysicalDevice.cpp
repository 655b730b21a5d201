#include "model/physical/XIP232PhysicalDevice.h"
#include "network/proxy/XIP232DeviceProxy.h"

XIP232PhysicalDevice::XIP232PhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy)
{
    width = tileWidth = 250;
    height = tileHeight = 120;
}

XIP232PhysicalDevice::~XIP232PhysicalDevice() = default;

juce::String XIP232PhysicalDevice::XgetDeviceVendor() const
{
    return XIP232DeviceID::C_defaultManufacture;
}

bool XIP232PhysicalDevice::XconfigZU232Device (XIP232DeviceID* configuration)
{
    auto* proxy = dynamic_cast<XIP232DeviceProxy*> (deviceProxy);

    if (proxy == nullptr)
        return false;

    // The argument holds its own reference, so the processor keeps the configuration alive.
    return proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandConfigZU232, juce::var (configuration));
}

std::function<bool()> XIP232PhysicalDevice::XprepareConfigSend (XIP232DeviceID::Ptr configuration) const
{
    XBaseProxy::Ptr proxy (dynamic_cast<XIP232DeviceProxy*> (deviceProxy));

    if (proxy == nullptr)
        return {};

    return [proxy, configuration]
    {
        return proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandConfigZU232, juce::var (configuration.get()));
    };
}
