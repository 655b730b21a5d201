#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a Netlist transfer; a chunk holds at most 1024 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUNetlistLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUNetlistLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 1024;
};
