#pragma once

#include "model/devices/XMurvelDevice.h"

/**
    The KPL Orlina wall panel: a Murvel device under its own class identity, with its own
    table of allowed child elements (the same "MURVEL_PANEL").

    Message thread only.

    @see XMurvelDevice
*/
class XKPLOrlinaDevice : public XMurvelDevice
{
public:
    explicit XKPLOrlinaDevice (XPhysicalDevice* physicalDevice = nullptr);

    static const juce::String C_allowedXMLNode[1];  ///< "MURVEL_PANEL"
};
