#include "model/physical/XPanelPhysicalDevice.h"
#include "foundation/XLogger.h"

bool XPanelPhysicalDevice::XstartPanelUpload (XProxyProcessingMode, XProxyCommandType command, const juce::Array<juce::var>&)
{
    XLogger::Xlog (XLogLevelError, "XPanelPhysicalDevice::XstartPanelUpload: the panel upload (command " + juce::String ((int) command)
                                     + ") is not available for this device");
    return false;
}
