#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the clock as a 19-character time text. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPURTCPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPURTCPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 19;
    static constexpr juce::uint32 C_TimeOffset = 6;
    static constexpr juce::uint32 C_TimeWidth = 19;
};
