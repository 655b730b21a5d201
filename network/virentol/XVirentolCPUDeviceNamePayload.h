#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying a device name, 32 characters. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUDeviceNamePayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUDeviceNamePayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 32;
    static constexpr juce::uint32 C_NameOffset = 6;
    static constexpr juce::uint32 C_NameWidth = 32;
};
