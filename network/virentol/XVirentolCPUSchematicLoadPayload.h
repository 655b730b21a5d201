#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a Schematic transfer; a chunk holds at most 512 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUSchematicLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUSchematicLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 512;
};
