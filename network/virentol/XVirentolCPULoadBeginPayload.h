#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the begin of a chunked read or load: the load type byte (0). Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPULoadBeginPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPULoadBeginPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 1;
    static constexpr juce::uint32 C_LoadTypeOffset = 6;
    static constexpr juce::uint32 C_LoadTypeWidth = 1;
};
