#include "model/devices/XVirentolDevice.h"

#include "model/definitions/XDevoziDeviceDefinition.h"

XVirentolDevice::XVirentolDevice (XPhysicalDevice* physicalDevice)
    : XDevoziBaseDevice (physicalDevice)
{
}

juce::String XVirentolDevice::XgetDeviceVendor()
{
    if (auto* definition = XgetDeviceDefinition())
        return definition->manufacturer;

    return C_queltaVendorName;
}
