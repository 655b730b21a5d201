#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a PanelMini transfer; a chunk holds at most 1024 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUPanelMiniLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUPanelMiniLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 1024;
};
