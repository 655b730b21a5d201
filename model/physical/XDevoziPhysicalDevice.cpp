#include "model/physical/XDevoziPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"

void XDevoziPhysicalDevice::XreadLogfile (juce::String& localPath)
{
    XreadDeviceLogfile (*this, localPath);
}

void XDevoziPhysicalDevice::XreadDeviceLogfile (const XPhysicalDevice& device, const juce::String& localPath)
{
    if (auto* proxy = dynamic_cast<XDevoziDeviceProxy*> (device.XgetDeviceProxy()))
        proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadLogFile, juce::var (localPath));
}
