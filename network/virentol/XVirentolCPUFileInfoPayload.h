#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying a device file's hash (32 characters) and size (unsigned 32-bit). Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUFileInfoPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUFileInfoPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 36;
    static constexpr juce::uint32 C_HashOffset = 6;
    static constexpr juce::uint32 C_HashWidth = 32;
    static constexpr juce::uint32 C_SizeOffset = 38;
    static constexpr juce::uint32 C_SizeWidth = 4;
};
