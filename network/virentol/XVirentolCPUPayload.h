#pragma once

#include "network/virentol/XVirentolPayload.h"

/**
    The payload of a CPU message: the 6-byte header (command, number and sequence words,
    big-endian) and a fixed-size body whose layout the subclasses name. On its own (no body) it is
    the whole payload of a command message.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUPayload : public XVirentolPayload
{
public:
    explicit XVirentolCPUPayload (juce::uint32 bodyLength = 0) : bodyLength (bodyLength) {}

    juce::uint32 XcalculateMessageLength() const override           { return C_headerLength + bodyLength; }
    juce::uint32 XcalculateExtendedMessageLength() const override   { return C_headerLength; }

    void XsetCommand (juce::uint16 command) noexcept     { XwriteU16 (0, command); }
    void XsetNumber (juce::uint16 number) noexcept       { XwriteU16 (2, number); }
    void XsetSequence (juce::uint16 sequence) noexcept   { XwriteU16 (4, sequence); }
    juce::uint16 XgetCommand() const noexcept            { return XreadU16 (0); }
    juce::uint16 XgetNumber() const noexcept             { return XreadU16 (2); }
    juce::uint16 XgetSequence() const noexcept           { return XreadU16 (4); }

    static constexpr juce::uint32 C_headerLength = 6;

protected:
    juce::uint32 bodyLength;
};
