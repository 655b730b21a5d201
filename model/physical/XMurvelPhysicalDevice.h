#pragma once

#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XPanelPhysicalDevice.h"

/** A Murvel wall panel found on the network (the KPL Orlina panel is one too): a Devozi-family panel. It keeps the
    panel-upload base and reads the device's log file as the other Devozi devices do.
    Threads: message thread. */
class XMurvelPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XMurvelPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}

    int XgetNetworkViewGUIObjectID() const override     { return 410011; }

    /** The Devozi firmware operations, as XDevoziPhysicalDevice's. */
    bool XreconnectWanDevice() override;
    bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                        juce::File& file, juce::String& errorText) override;
    bool XperformDeviceNetworkRecovery (QueltaFirmwareType firmwareType, juce::File& file, juce::String& errorText) override;
    bool XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                            juce::File& file, juce::String& errorText) override;

    /** Hands command 43 with the local file path to a Devozi proxy; nothing with another proxy. */
    void XreadLogfile (juce::String& localPath)         { XDevoziPhysicalDevice::XreadDeviceLogfile (*this, localPath); }
};
