#pragma once

#include "model/devices/XVirentolDevice.h"

/**
    The step between the Virentol device base and the Devozi DSP device models. It adds nothing
    of its own; it marks the devices that speak the Devozi text protocol, so callers can tell
    them apart from the Virentol devices that share the base.

    Message thread only.

    @see XVirentolDevice, XDevoziDSPDevice
*/
class XDevoziDevice : public XVirentolDevice
{
public:
    explicit XDevoziDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDevoziDevice() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDevice)
};
