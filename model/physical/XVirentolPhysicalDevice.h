#pragma once

#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/physical/QueltaDevoziFWUpgradeType.h"
#include "model/physical/QueltaDevoziRecoveryType.h"
#include "model/physical/XPhysicalDevice.h"

/**
    The physical device of the Virentol and Devozi families: the base device plus the firmware
    operations that the network-view tiles start.

    The firmware images and the transfers they need are not part of this version: both
    operations refuse with a message (an offline device first gets the offline message) and
    log that the step is not available, so a caller shows the message as for any refusal.

    Message thread only.

    @see XPhysicalDevice
*/
class XVirentolPhysicalDevice : public XPhysicalDevice
{
public:
    explicit XVirentolPhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy) {}
    ~XVirentolPhysicalDevice() override = default;

    /** Loads file as a firmware image of firmwareType and hands it to the device's transfer.
        False with errorText set when the device refuses or the step cannot run. */
    virtual bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                                juce::File& file, juce::String& errorText);

    /** Loads file as a recovery image and queues its transfer over the serial port at
        portPath. False with errorText set when the step cannot run. */
    virtual bool XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                    juce::File& file, juce::String& errorText);

    /** The text a refused step gives when the firmware transfers are missing. */
    static const char* const C_notAvailableText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPhysicalDevice)
};
