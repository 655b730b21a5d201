#pragma once

#include "model/physical/XMurvelPhysicalDevice.h"

/** A KPL Orlina wall panel found on the network. Threads: message thread. */
class XKPLOrlinaPhysicalDevice : public XMurvelPhysicalDevice
{
public:
    explicit XKPLOrlinaPhysicalDevice (XDeviceProxy* proxy) : XMurvelPhysicalDevice (proxy) {}

    /** A bundle of the panel's board family only (needs a KPL Orlina proxy). */
    bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                        juce::File& file, juce::String& errorText) override;
};
