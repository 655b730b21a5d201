#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the network settings record: address, gateway, mask and DHCP of the device and of its two Dante interfaces. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUEthernetInfoPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUEthernetInfoPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 39;
    static constexpr juce::uint32 C_IPOffset = 6;
    static constexpr juce::uint32 C_IPWidth = 4;
    static constexpr juce::uint32 C_GatewayOffset = 10;
    static constexpr juce::uint32 C_GatewayWidth = 4;
    static constexpr juce::uint32 C_SubnetOffset = 14;
    static constexpr juce::uint32 C_SubnetWidth = 4;
    static constexpr juce::uint32 C_DHCPOffset = 18;
    static constexpr juce::uint32 C_DHCPWidth = 1;
    static constexpr juce::uint32 C_Dante1IPOffset = 19;
    static constexpr juce::uint32 C_Dante1IPWidth = 4;
    static constexpr juce::uint32 C_Dante1GatewayOffset = 23;
    static constexpr juce::uint32 C_Dante1GatewayWidth = 4;
    static constexpr juce::uint32 C_Dante1SubnetOffset = 27;
    static constexpr juce::uint32 C_Dante1SubnetWidth = 4;
    static constexpr juce::uint32 C_Dante1DHCPOffset = 31;
    static constexpr juce::uint32 C_Dante1DHCPWidth = 1;
    static constexpr juce::uint32 C_Dante2IPOffset = 32;
    static constexpr juce::uint32 C_Dante2IPWidth = 4;
    static constexpr juce::uint32 C_Dante2GatewayOffset = 36;
    static constexpr juce::uint32 C_Dante2GatewayWidth = 4;
    static constexpr juce::uint32 C_Dante2SubnetOffset = 40;
    static constexpr juce::uint32 C_Dante2SubnetWidth = 4;
    static constexpr juce::uint32 C_Dante2DHCPOffset = 44;
    static constexpr juce::uint32 C_Dante2DHCPWidth = 1;
};
