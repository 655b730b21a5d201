#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a File transfer; a chunk holds at most 4096 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUFileLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUFileLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 4096;
};
