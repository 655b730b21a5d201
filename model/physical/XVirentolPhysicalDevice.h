#pragma once

#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/firmware/QueltaDevoziFWUpgradeType.h"
#include "model/firmware/QueltaDevoziRecoveryType.h"
#include "model/firmware/XQueltaFirmware.h"
#include "network/proxy/XProxyCommandType.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "model/physical/XPhysicalDevice.h"

/**
    The physical device of the Virentol and Devozi families: the base device plus the firmware
    operations that the network-view tiles start.

    The device operations of the tiles and setup screens (password, login, network, DNS, time
    zone, clock, tests, reset, clearing user data) are handed to the device's proxy as numbered
    remote commands on a pooled processor; their result says only whether a processor took the
    command, the device's answer comes back through the proxy's action texts. Without a
    Virentol-family proxy nothing is sent.

    The firmware operations (upgrade, network recovery, WAN reconnect) check the device and
    the file, load the file into a new firmware image that the device keeps, and hand it to the
    proxy, which uploads it on a processor thread; they return at once, true when the transfer
    was handed over, false with an error text otherwise. The Virentol implementations are this
    class's; the Devozi ones (xperformDevozi...) are written here once and chosen by the Devozi
    processor and panel classes. While the proxy runs a firmware job, every firmware operation
    refuses with label 624's text and loads nothing. The USB recovery loads and checks the file
    whole (XPhysicalDeviceUSBRecovery.cpp) and hands that image to the proxy's serial load.

    Message thread only.

    @see XPhysicalDevice
*/
class XVirentolDeviceProxy;

class XVirentolPhysicalDevice : public XPhysicalDevice
{
public:
    explicit XVirentolPhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy) {}
    ~XVirentolPhysicalDevice() override = default;

    /** Re-establishes the control connection to a device reached over a WAN (Devozi only);
        false, nothing sent, for other devices. */
    virtual bool XreconnectWanDevice();

    /** Loads file as a firmware image of firmwareType and hands it to the device's transfer.
        False with errorText set when the device refuses or the step cannot run. */
    virtual bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                                juce::File& file, juce::String& errorText);

    /** Loads a recovery file and hands the recovery image to the device (Devozi only; message
        327 for the Virentol devices). */
    virtual bool XperformDeviceNetworkRecovery (QueltaFirmwareType firmwareType, juce::File& file, juce::String& errorText);

    /** Loads file as a recovery image and queues its transfer over the serial port at
        portPath. False with errorText set when the step cannot run. */
    virtual bool XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                                    juce::File& file, juce::String& errorText);

    /** The image of the last firmware operation that created one (null before, or after a
        failed load or check). */
    XQueltaFirmware* XgetFirmwareImage() const noexcept    { return firmwareImage.get(); }

    //==============================================================================
    // Device operations: each hands one remote command to the proxy (see the class notes).
    void XremoteResetDevice();
    bool XsetDevicePassword (const juce::String& password);
    bool XsetDeviceEthernet (const unsigned char* ip, const unsigned char* mask, const unsigned char* gateway, bool dhcp,
                             const unsigned char* dns);
    bool XsetDeviceDanteEthernet (const unsigned char* ip1, const unsigned char* mask1, const unsigned char* gateway1, bool dhcp1,
                                  const unsigned char* ip2, const unsigned char* mask2, const unsigned char* gateway2, bool dhcp2);
    void XperformTCPTest();
    void XperformUDPTest();
    void XperformUDPLoopTestStart (juce::String& interfaceAddress);
    void XperformUDPLoopTestStop();
    void XperformClearAllUserData();
    void XsynchroniseDeviceClock();
    bool XsetDeviceDNS (const unsigned char* dns);
    bool XsetTimeZone (bool ntp, const juce::String& timeZone);

    /** Queries of the proxy and its cached definition; defaults without a Virentol proxy. */
    juce::String XgetDevicePassword() const;
    const juce::uint8* XgetDeviceDNSIP() const;
    juce::uint16 XgetDeviceBootID() const;
    bool XisDanteDefined() const;

    /** The proxy's login (the entered password becomes the local one); the device list is
        rewritten in every case, so the local password reaches the next run. */
    bool XloginToDevice (const juce::String& password, bool force);

    /** The record the last Ethernet operation built (null before the first). */
    const XQueltaNetworkConfig* XgetNetworkConfig() const noexcept   { return networkConfig.get(); }

    /** The DNS server as one number, first byte most significant; 0 without bytes. */
    static juce::uint32 XpackAddress (const unsigned char* address) noexcept;

    juce::String XgetDeviceVendor() const override;

    /** "l", "m" and "n" of a Virentol-family proxy (USB firmware progress, success, failure)
        reach the status listeners, then a change message; everything else the base handles. */
    void actionListenerCallback (const juce::String& text) override;
    const juce::uint8* XgetDanteDeviceIp (int interfaceIndex) const override;
    const juce::uint8* XgetDanteDeviceSubnetMask (int interfaceIndex) const override;
    const juce::uint8* XgetDanteDeviceGateway (int interfaceIndex) const override;
    bool XgetDanteDeviceDHCP (int interfaceIndex) const override;

    static const char* const C_queltaVendorName;      // "Quelta"

protected:
    /** The proxy as a Virentol-family proxy; null otherwise. */
    XVirentolDeviceProxy* xgetVirentolProxy() const;

    /** Hands a command with up to eight arguments to the proxy's pool; true once taken. */
    bool xhandToProxy (XProxyCommandType command, const juce::Array<juce::var>& arguments) const;

    //==============================================================================
    // Firmware steps shared by the families (XPhysicalDeviceFirmware.cpp)

    /** True when the proxy is a Virentol-family proxy, online; else sets the offline message. */
    bool xcheckOnlineForFirmware (juce::String& errorText) const;
    /** True while the proxy runs a firmware job; then sets label 624's text. */
    bool xfirmwareJobRunning (juce::String& errorText) const;
    /** Makes image the device's image (releasing the previous one). */
    void xsetFirmwareImage (XQueltaFirmware* image)      { firmwareImage = image; }
    void xreleaseFirmwareImage()                         { firmwareImage = nullptr; }
    /** Hands the device's image to the proxy (command 23); releases it when refused. */
    bool xhandOverFirmware (juce::String& errorText);

    /** True (label 624's text) while the proxy runs a USB load or a firmware job. */
    bool xusbRunRefused (juce::String& errorText) const;
    /** Hands the device's image, its serial port name set, to the proxy's USB load (command
        24); releases it when refused. */
    bool xhandOverUSBImage (juce::String& errorText);
    /** The Devozi USB recovery, for the Devozi processor and panel classes. */
    bool xperformDevoziUSBFirmwareRecovery (QueltaDevoziRecoveryType recoveryType, const juce::String& portPath,
                                            juce::File& file, juce::String& errorText);

    /** The Devozi implementations, for the Devozi processor and panel classes. */
    bool xreconnectDevoziWanDevice();
    bool xperformDevoziFirmwareUpgrade (QueltaFirmwareType firmwareType, juce::File& file, juce::String& errorText);
    bool xperformDevoziNetworkRecovery (QueltaFirmwareType firmwareType, juce::File& file, juce::String& errorText);
    /** The KPL I/O and KPL Orlina upgrade: a bundle of the board family only. */
    bool xperformKPLFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                     juce::File& file, juce::String& errorText);

private:
    XQueltaNetworkConfig::Ptr networkConfig;
    XQueltaFirmware::Ptr firmwareImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPhysicalDevice)
};
