#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying the name of the device file asked about, 120 characters. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUFileInfoReadPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUFileInfoReadPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 120;
    static constexpr juce::uint32 C_FileNameOffset = 6;
    static constexpr juce::uint32 C_FileNameWidth = 120;
};
