#pragma once

#include <juce_core/juce_core.h>
#include "network/protocols/generic/XGenericProtocolDescription.h"

/**
    Cuts the byte stream of a user-protocol TCP connection into frames, by the protocol's
    framing kind: start and stop bytes (1), stop bytes only (2), or one receive per frame (4).
    The connection appends what it reads (XappendBytes) and takes frames out (XnextFrame).

    Bytes of a frame not yet complete are kept across reads, however slowly they arrive; they
    are dropped only when the 1024-byte buffer fills without a complete frame (logged). A frame
    runs from its first byte (the start sequence, for kind 1) through the first byte of the stop
    sequence; the rest of a longer stop sequence is consumed with it, so it never opens the next
    frame. Bytes before a start sequence are dropped.

    The transports differ at the edge: on TCP a start-and-stop frame must be shorter than the
    buffer (one of C_bufferSize bytes or more is dropped with a log line), while a UDP datagram
    of exactly C_bufferSize bytes is still one frame.

    Kinds without a reader (0, 3, 5, 6) take no bytes and give no frame: XhasReader tells a
    caller to refuse such a protocol before it opens anything.

    One thread at a time (the connection's I/O lock); no lock of its own.
*/
class XGenericFrameReader
{
public:
    static constexpr int C_bufferSize = 1024;

    XGenericFrameReader (int frameType, const juce::MemoryBlock& startBytes, const juce::MemoryBlock& stopBytes,
                         QueltaControlTransportType transport);

    /** True for the kinds that have a reader, and whose framing bytes allow one (kind 1 needs
        start and stop bytes, kind 2 stop bytes). */
    static bool XhasReader (int frameType, const juce::MemoryBlock& startBytes, const juce::MemoryBlock& stopBytes) noexcept;

    /** Room left for received bytes; a reader without a kind answers 0. */
    int XgetFreeSpace() const noexcept;

    /** Appends up to XgetFreeSpace() bytes; answers how many were taken. With one read per
        frame, each call is one receive. */
    int XappendBytes (const void* data, int length);

    /** Copies the next complete frame into out (capacity at least C_bufferSize) and answers its
        length, or -1 when no complete frame is held. */
    int XnextFrame (juce::uint8* out, int capacity);

    /** True when the buffer is full without a complete frame (the next XnextFrame drops it). */
    bool XisOverflowing() const noexcept;

    int XgetBufferedLength() const noexcept   { return buffered; }
    void Xclear() noexcept                    { buffered = 0; }

private:
    static int xfind (const juce::uint8* haystack, int length, const juce::MemoryBlock& needle, int from) noexcept;
    void xdropFront (int count) noexcept;
    int xnextStartStopFrame (juce::uint8* out, int capacity);
    int xnextStopFrame (juce::uint8* out, int capacity);
    int xcopyFrame (int frameEnd, int consumed, juce::uint8* out, int capacity);

    int frameType;
    juce::MemoryBlock start, stop;
    int largestStartStopFrame;   // by transport: TCP refuses a frame that fills the buffer
    bool usable = false;
    juce::uint8 buffer[C_bufferSize] {};
    int buffered = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericFrameReader)
};
