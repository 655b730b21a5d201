#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the preset enable mask: byte n is 0x00 when preset n exists, 0xFF when not. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUPresetEnableMaskPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUPresetEnableMaskPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 70;
    static constexpr juce::uint32 C_MaskOffset = 6;
    static constexpr juce::uint32 C_MaskWidth = 70;
};
