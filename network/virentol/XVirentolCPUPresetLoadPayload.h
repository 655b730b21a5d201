#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a Preset transfer; a chunk holds at most 512 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUPresetLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUPresetLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 512;
};
