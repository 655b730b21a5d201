#pragma once

#include "model/physical/XVirentolPhysicalDevice.h"

/**
    A device of the Devozi family found on the network (never created itself): the Virentol
    physical device's operations, which its proxies serve too, and the read of the device's log
    file. The Tactra, Murvel and KPL Orlina panels keep the panel-upload base and reach the same
    log-file read through XreadDeviceLogfile.

    Threads: message thread.
*/
class XDevoziPhysicalDevice : public XVirentolPhysicalDevice
{
public:
    explicit XDevoziPhysicalDevice (XDeviceProxy* proxy) : XVirentolPhysicalDevice (proxy) {}
    ~XDevoziPhysicalDevice() override = default;

    /** Hands command 43 with the local file path to a Devozi proxy; nothing with another proxy. */
    void XreadLogfile (juce::String& localPath);

    /** The Devozi firmware operations (need a Devozi proxy): command 39 for a WAN device, the
        Devozi image upgrade, the network recovery of the CPU board (type 4) or the Zoror
        module (type 5). */
    bool XreconnectWanDevice() override;
    bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                        juce::File& file, juce::String& errorText) override;
    bool XperformDeviceNetworkRecovery (QueltaFirmwareType firmwareType, juce::File& file, juce::String& errorText) override;
    bool XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                            juce::File& file, juce::String& errorText) override;

    /** The same for any physical device: sends only when its proxy is a Devozi proxy. */
    static void XreadDeviceLogfile (const XPhysicalDevice& device, const juce::String& localPath);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziPhysicalDevice)
};
