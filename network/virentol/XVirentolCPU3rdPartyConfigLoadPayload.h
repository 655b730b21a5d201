#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a 3rdPartyConfig transfer; a chunk holds at most 512 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPU3rdPartyConfigLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPU3rdPartyConfigLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 512;
};
