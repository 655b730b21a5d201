#pragma once

#include "model/physical/QueltaKPLIOSettings.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"

#include <functional>

class XDevoziDeviceID;

/**
    A KPL I/O device found on the network (the Kemo-BT, Kemo-USB and Kemo-XLR wall panels and the
    Aurel amplifier): a Devozi DSP processor whose Bluetooth, USB and amplifier settings are
    written straight to the device, each as one Devozi request on its control connection. Every
    setting goes through this device's one table of targets (C_settings) and one sender:
    - the named setters (XsetPhysicalDeviceBTBroadcastName ...) send at once and block the caller
      until the device answers or the service gives up;
    - XprepareSettingsSend hands the same sends to a caller that runs them later on a thread of
      its own: the setup pages queue them on their worker, so the window never waits for a
      device.
    The amplifier settings are also kept in the proxy's Devozi identity, where the amplifier page
    reads them back; without a Devozi identity they neither store nor send. Without a KPL I/O
    proxy nothing is sent. The setters do not use the result of a request: the setup pages read
    the state back.

    Threads: message thread (a prepared send runs on the caller's thread of choice).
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

    //==============================================================================
    /** One setting with its value as the device takes it: decimal text for numbers, "1" or "0"
        for switches, the text itself for names and codes. */
    struct XSettingValue
    {
        QueltaKPLIOSetting setting;
        juce::String value;
    };

    /** The settings as one send that the caller runs later, on a thread of its own: it sends
        them in order and answers true when the device answered every one "Ok", stopping at the
        first that failed. The amplifier values are stored in the identity now, before anything
        is sent. The send holds the proxy, never this device, so the device may go before it
        runs. Amplifier settings are left out without a Devozi identity; empty when nothing is
        left to send or without a KPL I/O proxy. Message thread. */
    std::function<bool()> XprepareSettingsSend (const juce::Array<XSettingValue>& settings);

    /** One setting's row of the table: its Devozi target, whether it goes as a string frame
        ("SetStr") or a number ("Set"), and where the identity keeps it (-1: not kept). */
    struct XSettingTarget
    {
        QueltaKPLIOSetting setting;
        const char* target;
        bool asText;
        int ampName;        ///< index into XDevoziDeviceID::ampNames
        int ampFigure;      ///< index into XDevoziDeviceID::ampFigures
    };

    static const XSettingTarget C_settings[QueltaKPLIOSettingCount];

    /** What carries one request to the device (the Devozi service unless a test installs its
        own); true when the device answered "Ok". Called on the thread that runs the send. */
    using XTransport = std::function<bool (XDeviceID* identity, const juce::String& target, const juce::String& value, bool asText)>;

    /** Installs a transport for tests (empty restores the service). */
    static void XsetTransport (XTransport transport);

private:
    /** The proxy when it is a KPL I/O proxy; null otherwise. */
    XDeviceProxy* xkplProxy() const;
    void xsendNow (QueltaKPLIOSetting setting, const juce::String& value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziKPLIOPhysicalDevice)
};
