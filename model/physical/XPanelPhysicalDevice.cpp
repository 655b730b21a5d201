#include "model/physical/XPanelPhysicalDevice.h"
#include "network/proxy/XVirentolDeviceProxy.h"

bool XPanelPhysicalDevice::XstartPanelUpload (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments)
{
    if (mode == XProxyProcessingPooled)
        return xhandToProxy (command, arguments);

    auto* proxy = xgetVirentolProxy();
    return proxy != nullptr && proxy->XperformRemoteCommandWithArguments (command, arguments.begin(), arguments.size());
}
