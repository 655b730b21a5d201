#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload of a PC data load (extended frame): the command word, a file name of 32
    characters at frame offset 25, the data size S (unsigned 32-bit) at 57 and the S data bytes
    from 61. Its own length is 42; its share of the extended length is 42 + S.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUPCDataLoadPayload : public XVirentolCPUPayload
{
public:
    XVirentolCPUPCDataLoadPayload() : XVirentolCPUPayload (C_bodyLength) {}

    juce::uint32 XcalculateExtendedMessageLength() const override   { return C_headerLength + C_bodyLength + XreadU32 (C_SizeOffset); }

    static constexpr juce::uint32 C_bodyLength = 36;
    static constexpr juce::uint32 C_NameOffset = 6;
    static constexpr juce::uint32 C_NameWidth = 32;
    static constexpr juce::uint32 C_SizeOffset = 38;
    static constexpr juce::uint32 C_DataOffset = 42;
};
