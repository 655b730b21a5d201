#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUPCDataLoadPayload.h"

/**
    The extended frame (payload type 3) that carries a whole file to a PC panel: a panel
    configuration (0x8200), an image (0x8202) or Android firmware (0x8204). It is always laid
    over a buffer supplied by the caller (S + 100 bytes for S data bytes): its maximum length
    answers 0xFFFF so that it never allocates one.

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPCDataLoadMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUPCDataLoadMessage();

    juce::uint32 XcalculateMessageLength() const override      { return C_extendedLengthMark; }
    juce::uint32 XcalculateMaxMessageLength() const override   { return C_extendedLengthMark; }

    /** Writes name, size and data; false (logged) without payload or when the data does not fit. */
    bool XloadData (const juce::String& name, juce::uint32 size, const void* data);

    /** The data of the frame this message is laid over; false when its size field points past
        the frame or the buffer. */
    bool XgetDataSizeAndBufferFromMessage (juce::uint32& size, const juce::uint8*& data) const;

    /** Buffer size needed for size data bytes. */
    static juce::uint32 XgetBufferSizeFor (juce::uint32 size) noexcept   { return size + 100; }
};
