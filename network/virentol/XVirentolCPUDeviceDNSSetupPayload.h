#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the DNS server's IPv4 address. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUDeviceDNSSetupPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUDeviceDNSSetupPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 4;
    static constexpr juce::uint32 C_DNSOffset = 6;
    static constexpr juce::uint32 C_DNSWidth = 4;
};
