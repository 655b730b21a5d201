#include "model/physical/XVirentolPhysicalDevice.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "network/proxy/XDeviceProxy.h"

const char* const XVirentolPhysicalDevice::C_notAvailableText = "Firmware transfers are not available in this version.";

bool XVirentolPhysicalDevice::XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType,
                                                             juce::File& file, juce::String& errorText)
{
    auto* proxy = XgetDeviceProxy();

    if (proxy != nullptr && ! proxy->XisProxyOnline())
    {
        errorText = XLiteral::XgetText (210);
        return false;
    }

    XLogger::Xlog (XLogLevelWarning, "XVirentolPhysicalDevice->XperformDeviceFirmwareUpgrade : the firmware upgrade is not available in this version (type "
                                         + juce::String ((int) firmwareType) + ", " + file.getFileName() + ")");
    errorText = C_notAvailableText;
    return false;
}

bool XVirentolPhysicalDevice::XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                                 juce::File& file, juce::String& errorText)
{
    XLogger::Xlog (XLogLevelWarning, "XVirentolPhysicalDevice->XperformDeviceUSBFirmwareRecovery : the USB firmware recovery is not available in this version (type "
                                         + juce::String ((int) recoveryType) + ", port \"" + portPath + "\", " + file.getFileName() + ")");
    errorText = C_notAvailableText;
    return false;
}
