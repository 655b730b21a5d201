#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the NTP flag (1 on) and the time zone name, 80 characters. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUDeviceTimeZoneSetupPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUDeviceTimeZoneSetupPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 81;
    static constexpr juce::uint32 C_NTPOffset = 6;
    static constexpr juce::uint32 C_NTPWidth = 1;
    static constexpr juce::uint32 C_ZoneNameOffset = 7;
    static constexpr juce::uint32 C_ZoneNameWidth = 80;
};
