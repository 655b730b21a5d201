#pragma once

#include "network/virentol/XVirentolCPUDataLoadPayload.h"
#include "network/virentol/XVirentolCPUMessage.h"

/**
    CPU message carrying one chunk of a chunked transfer (netlist, schematic, preset, firmware,
    file, ...). Built with its own buffer it has room for the payload's largest chunk.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUDataLoadMessage : public XVirentolCPUMessage
{
public:
    explicit XVirentolCPUDataLoadMessage (std::unique_ptr<XVirentolCPUDataLoadPayload> payload);

    /** Sets the size of the whole transfer. */
    void XsetupFullMessageSize (juce::uint32 size);

    /** Sets the current chunk's size; false (logged) above the largest chunk or the buffer. */
    bool XsetupCurrentDataSize (juce::uint16 size);

    /** Copies a chunk into the frame and sets its size; false when it does not fit. */
    bool XloadDataSegment (const void* data, juce::uint16 size);

    /** The chunk of the frame this message is laid over, sized by the frame's length field and
        bounded by the buffer. False when there is no payload or the frame is shorter than a header. */
    bool XgetDataSegmentSizeAndBufferFromMessage (juce::uint16& size, const juce::uint8*& data) const;

    /** Appends the received chunk to target; false as above. */
    bool XreadDataSegment (juce::MemoryBlock& target) const;

    XVirentolCPUDataLoadPayload* XgetDataPayload() const noexcept;
};
