#pragma once

#include <juce_core/juce_core.h>

/**
    Root of the payload layouts of Virentol frames. A payload never copies bytes: it is laid over
    the frame's buffer at a running offset and reads and writes its fields in place, big-endian.

    Every field access checks that the field lies inside the buffer it was laid over; a field
    outside reads as zero (or an empty text) and a write to it changes nothing, so a payload laid
    over a short received frame can never reach beyond it.

    Threads: no lock; a payload belongs to its message, which belongs to one thread at a time.

    @see XVirentolMessage
*/
class XVirentolPayload
{
public:
    XVirentolPayload() = default;
    virtual ~XVirentolPayload() = default;

    /** Lays the payload over buffer (of size bytes) from *offset on and advances *offset by the
        payload length. */
    virtual void XinitializeMessage (juce::uint8* buffer, juce::uint32 size, juce::uint16* offset);

    /** The payload length in bytes. */
    virtual juce::uint32 XcalculateMessageLength() const = 0;

    /** The largest payload length this object may have (what a message allocates for). */
    virtual juce::uint32 XcalculateMaxMessageLength() const   { return XcalculateMessageLength(); }

    /** The payload's share of an extended frame's length. */
    virtual juce::uint32 XcalculateExtendedMessageLength() const   { return 0; }

    /** Frame offset of the payload's first byte. */
    juce::uint32 XgetStartOffset() const noexcept   { return start; }

    //==============================================================================
    // In-place field access by offset from the payload's first byte; bounds-checked.
    juce::uint8 XreadU8 (juce::uint32 at) const noexcept;
    juce::uint16 XreadU16 (juce::uint32 at) const noexcept;
    juce::uint32 XreadU32 (juce::uint32 at) const noexcept;
    void XwriteU8 (juce::uint32 at, juce::uint8 value) noexcept;
    void XwriteU16 (juce::uint32 at, juce::uint16 value) noexcept;
    void XwriteU32 (juce::uint32 at, juce::uint32 value) noexcept;

    /** Text field of width bytes: read up to the first zero (or 0xFF, erased flash) or the
        field's end; bytes that are not UTF-8 are kept as the characters of the same number. */
    juce::String XreadText (juce::uint32 at, juce::uint32 width) const;

    /** Writes a text zero-filled and cut to the field's width (no terminating zero when full). */
    void XwriteText (juce::uint32 at, juce::uint32 width, const juce::String& text) noexcept;

    /** Copies width bytes in or out of the field; false when the field is outside the buffer. */
    bool XreadBytes (juce::uint32 at, juce::uint32 width, juce::uint8* target) const noexcept;
    bool XwriteBytes (juce::uint32 at, juce::uint32 width, const juce::uint8* source) noexcept;

    /** Pointer to a field of width bytes, or null when it is not wholly inside the buffer. */
    juce::uint8* XgetField (juce::uint32 at, juce::uint32 width) const noexcept;

protected:
    juce::uint8* buffer = nullptr;
    juce::uint32 bufferSize = 0;
    juce::uint32 start = 0;

    JUCE_DECLARE_NON_COPYABLE (XVirentolPayload)
};
