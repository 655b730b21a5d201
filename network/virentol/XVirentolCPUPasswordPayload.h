#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload carrying a device password, 8 characters. Field offsets count from the payload's first byte (frame
    offset 19); read and write them with the bounds-checked accessors of XVirentolPayload.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUPasswordPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUPasswordPayload() : XVirentolCPUPayload (C_bodyLength) {}

    static constexpr juce::uint32 C_bodyLength = 8;
    static constexpr juce::uint32 C_PasswordOffset = 6;
    static constexpr juce::uint32 C_PasswordWidth = 8;
};
