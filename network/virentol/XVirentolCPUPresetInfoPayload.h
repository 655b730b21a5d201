#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying one preset's state (0x00 present, 0xFF absent), name and hash (32 characters each). Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUPresetInfoPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUPresetInfoPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 65;
    static constexpr juce::uint32 C_StateOffset = 6;
    static constexpr juce::uint32 C_StateWidth = 1;
    static constexpr juce::uint32 C_NameOffset = 7;
    static constexpr juce::uint32 C_NameWidth = 32;
    static constexpr juce::uint32 C_HashOffset = 39;
    static constexpr juce::uint32 C_HashWidth = 32;
};
