#include "model/devices/XKPLOrlinaDevice.h"

const juce::String XKPLOrlinaDevice::C_allowedXMLNode[1] { "MURVEL_PANEL" };

XKPLOrlinaDevice::XKPLOrlinaDevice (XPhysicalDevice* physicalDevice)
    : XMurvelDevice (physicalDevice)
{
    allowedChildElementNames = C_allowedXMLNode;
}
