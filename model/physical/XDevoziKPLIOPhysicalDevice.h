#pragma once

#include "model/physical/QueltaKPLIOSettings.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"

class XDevoziDeviceID;

/**
    A KPL I/O device found on the network (the Kemo-BT, Kemo-USB and Kemo-XLR wall panels and the
    Aurel amplifier): a Devozi DSP processor whose Bluetooth, USB and amplifier settings the setup
    screen writes straight to the device, each as one Devozi request on its control connection
    that blocks the caller until the device answers or the service gives up. The amplifier
    settings are also kept in the proxy's Devozi identity, where the amplifier page reads them
    back; without a Devozi identity they neither store nor send. Without a KPL I/O proxy nothing
    is sent. The result of a request is not used: the setup screen reads the state back.

    Threads: message thread.
*/
class XDevoziKPLIOPhysicalDevice : public XDevoziDSPPhysicalDevice
{
public:
    explicit XDevoziKPLIOPhysicalDevice (XDeviceProxy* proxy) : XDevoziDSPPhysicalDevice (proxy) {}
    ~XDevoziKPLIOPhysicalDevice() override = default;

    int XgetNetworkViewGUIObjectID() const override     { return 410012; }

    /** A bundle of the panel's board family only (needs a KPL I/O proxy). */
    bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                        juce::File& file, juce::String& errorText) override;

    void XsetPhysicalDeviceBTBroadcastName (juce::String& name);
    void XsetPhysicalDeviceBTConnectionMode (QueltaBluetoothConnectMode mode);
    void XsetPhysicalDeviceBTSupportedProfile (QueltaBluetoothProfile profile);
    void XsetPhysicalDeviceBTPINEnable (bool enable);
    void XsetPhysicalDeviceBTPINCode (juce::String& code);
    void XsetPhysicalDeviceBTClearPairing();
    void XsetPhysicalDeviceBTDisconnect();
    void XsetPhysicalDeviceBTConfigApply();
    void XsetPhysicalDeviceUSBConnectionType (QueltaUSBConnectionType type);

    void XsetPhysicalDeviceAmpCh1Name (juce::String& name);
    void XsetPhysicalDeviceAmpCh2Name (juce::String& name);
    void XsetPhysicalDeviceAmpCh3Name (juce::String& name);
    void XsetPhysicalDeviceAmpCh4Name (juce::String& name);
    void XsetPhysicalDeviceAmpCh1Test (int state);
    void XsetPhysicalDeviceAmpCh2Test (int state);
    void XsetPhysicalDeviceAmpCh3Test (int state);
    void XsetPhysicalDeviceAmpCh4Test (int state);
    void XsetPhysicalDeviceAmpTestTone (int tone);
    void XsetPhysicalDeviceAmpTestVolume (int volume);
    void XsetPhysicalDeviceAmpStartTest (int state);

private:
    /** The proxy's identity when the proxy is a KPL I/O proxy; null otherwise. */
    XDeviceID* xkplIdentity() const;
    void xsend (const char* target, const juce::String& value, bool asText) const;
    void xsetAmpName (int channel, const juce::String& name);
    void xsetAmpFigure (int figure, const char* target, int value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziKPLIOPhysicalDevice)
};
