#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a Firmware transfer; a chunk holds at most 512 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUFirmwareLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUFirmwareLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 512;
};
