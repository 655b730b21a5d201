#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the begin of a file load: name (120 characters), hash (32 characters) and size (unsigned 32-bit). Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUFileLoadBeginPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUFileLoadBeginPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 156;
    static constexpr juce::uint32 C_FileNameOffset = 6;
    static constexpr juce::uint32 C_FileNameWidth = 120;
    static constexpr juce::uint32 C_HashOffset = 126;
    static constexpr juce::uint32 C_HashWidth = 32;
    static constexpr juce::uint32 C_SizeOffset = 158;
    static constexpr juce::uint32 C_SizeWidth = 4;
};
