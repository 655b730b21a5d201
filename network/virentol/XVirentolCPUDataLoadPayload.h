#pragma once

#include "network/virentol/XVirentolCPUPayload.h"

/**
    CPU payload of one chunk of a chunked transfer: the header, then the chunk's bytes. It knows
    the largest chunk it may carry (fixed by its creator), the current chunk's size and the size
    of the whole transfer.

    Threads: as XVirentolPayload.
*/
class XVirentolCPUDataLoadPayload : public XVirentolCPUPayload
{
public:
    explicit XVirentolCPUDataLoadPayload (juce::uint16 largestChunk) : largestChunk (largestChunk) {}

    juce::uint32 XcalculateMessageLength() const override      { return C_headerLength + currentChunk; }
    juce::uint32 XcalculateMaxMessageLength() const override   { return C_headerLength + largestChunk; }

    juce::uint16 XgetLargestChunk() const noexcept     { return largestChunk; }
    juce::uint16 XgetCurrentChunk() const noexcept     { return currentChunk; }
    juce::uint32 XgetFullSize() const noexcept         { return fullSize; }

    /** Sets the current chunk size; a size above the largest chunk is refused (false). */
    bool XsetCurrentChunk (juce::uint16 size) noexcept;
    void XsetFullSize (juce::uint32 size) noexcept     { fullSize = size; }

    static constexpr juce::uint32 C_dataOffset = 6;

private:
    juce::uint16 largestChunk;
    juce::uint16 currentChunk = 0;
    juce::uint32 fullSize = 0;
};
