#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the Hubra information record: NTP flag, time zone name (80 characters) and DNS server; the rest is kept unread. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUDeviceHubraInfoPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUDeviceHubraInfoPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 1024;
    static constexpr juce::uint32 C_NTPOffset = 6;
    static constexpr juce::uint32 C_NTPWidth = 1;
    static constexpr juce::uint32 C_TimeZoneOffset = 7;
    static constexpr juce::uint32 C_TimeZoneWidth = 80;
    static constexpr juce::uint32 C_DNSOffset = 87;
    static constexpr juce::uint32 C_DNSWidth = 4;
};
