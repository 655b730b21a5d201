#pragma once

#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XPanelPhysicalDevice.h"

/** A Tactra touch panel found on the network: a Devozi-family panel with the Devozi control tile. It keeps the
    panel-upload base and reads the device's log file as the other Devozi devices do.
    Threads: message thread. */
class XTactraPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XTactraPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}

    int XgetNetworkViewGUIObjectID() const override     { return 410009; }

    /** The Devozi firmware operations; the upgrade takes only a touch-panel package (type 3,
        needs a Tactra proxy), with no boot-ID check. */
    bool XreconnectWanDevice() override;
    bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                        juce::File& file, juce::String& errorText) override;
    bool XperformDeviceNetworkRecovery (QueltaFirmwareType firmwareType, juce::File& file, juce::String& errorText) override;
    bool XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                            juce::File& file, juce::String& errorText) override;

    /** Hands command 43 with the local file path to a Devozi proxy; nothing with another proxy. */
    void XreadLogfile (juce::String& localPath)         { XDevoziPhysicalDevice::XreadDeviceLogfile (*this, localPath); }
};
