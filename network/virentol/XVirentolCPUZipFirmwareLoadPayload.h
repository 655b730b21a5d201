#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"

/** One chunk of a ZipFirmware transfer; a chunk holds at most 4096 bytes.
    Threads: as XVirentolPayload. */
class XVirentolCPUZipFirmwareLoadPayload : public XVirentolCPUDataLoadPayload
{
public:
    XVirentolCPUZipFirmwareLoadPayload() : XVirentolCPUDataLoadPayload (C_largestChunk) {}

    static constexpr juce::uint16 C_largestChunk = 4096;
};
