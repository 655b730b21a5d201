#pragma once

#include "network/virentol/XVirentolDSPReadPayload.h"

/**
    A DSP parameter address followed by its value, a signed 32-bit big-endian number (18 bytes).
    The write flag is set: the console builds these only to write.

    Threads: as XVirentolPayload.
*/
class XVirentolDSPWritePayload : public XVirentolDSPReadPayload
{
public:
    XVirentolDSPWritePayload() : XVirentolDSPReadPayload (true) {}

    juce::uint32 XcalculateMessageLength() const override   { return C_entryLength; }

    void XsetValue (juce::int32 value) noexcept    { XwriteU32 (C_addressLength, (juce::uint32) value); }
    juce::int32 XgetValue() const noexcept         { return (juce::int32) XreadU32 (C_addressLength); }

    static constexpr juce::uint32 C_entryLength = 18;
};
