#pragma once

#include "model/devices/XDevoziBaseDevice.h"

/**
    The common base of the Virentol DSP, mini, PC, touch and site-manager devices and of the
    Devozi DSP device. It takes its element attributes, mapping and Dante push from the
    Devozi-family base and adds only the vendor shown for the device: the definition's maker
    when the device has a Devozi-family definition, else our own name.

    Message thread only.

    @see XDevoziBaseDevice
*/
class XVirentolDevice : public XDevoziBaseDevice
{
public:
    explicit XVirentolDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XVirentolDevice() override = default;

    juce::String XgetDeviceVendor() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDevice)
};
