#pragma once

#include <juce_core/juce_core.h>

/**
    The network settings of one device as its network setup dialog collects them: address,
    gateway, mask, DHCP and DNS of the device, and the same for its two Dante interfaces
    (index 0 is interface 1). The physical device fills it and hands it to its device proxy,
    which turns it into the family's network-setup message.

    Reference-counted, so it can travel as a command argument; plain fields, no lock (filled on
    the message thread, read by the proxy's thread afterwards). Everything starts at zero.
*/
class XQueltaNetworkConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XQueltaNetworkConfig>;

    XQueltaNetworkConfig() = default;
    ~XQueltaNetworkConfig() override = default;

    juce::uint8 ip[4] = {};
    juce::uint8 gateway[4] = {};
    juce::uint8 subnetMask[4] = {};
    bool dhcp = false;
    juce::uint8 dnsIP[4] = {};
    juce::uint8 danteIP[2][4] = {};
    juce::uint8 danteSubnetMask[2][4] = {};
    juce::uint8 danteGateway[2][4] = {};
    bool danteDHCP[2] = {};

    /** Set for a Dante interface setup: the device's own fields only repeat what it holds
        (without its DNS server), so a family that sends the two parts apart sends the Dante
        interfaces alone. */
    bool danteInterfacesOnly = false;

private:
    JUCE_DECLARE_NON_COPYABLE (XQueltaNetworkConfig)
};
