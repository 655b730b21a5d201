#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the netlist size (unsigned 32-bit) and hash (32 characters). Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUNetlistInfoPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUNetlistInfoPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 36;
    static constexpr juce::uint32 C_SizeOffset = 6;
    static constexpr juce::uint32 C_SizeWidth = 4;
    static constexpr juce::uint32 C_HashOffset = 10;
    static constexpr juce::uint32 C_HashWidth = 32;
};
