#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the one-byte argument of an action command (identify, mute, initialise). Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUActionPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUActionPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 1;
    static constexpr juce::uint32 C_ArgumentOffset = 6;
    static constexpr juce::uint32 C_ArgumentWidth = 1;
};
