#include "model/devices/XDevoziDevice.h"

XDevoziDevice::XDevoziDevice (XPhysicalDevice* physicalDevice)
    : XVirentolDevice (physicalDevice)
{
}
