#include "network/transport/XGenericFrameReader.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"
#include "foundation/XLogger.h"

#include <cstring>

XGenericFrameReader::XGenericFrameReader (int kind, const juce::MemoryBlock& startBytes, const juce::MemoryBlock& stopBytes,
                                          QueltaControlTransportType transport)
    : frameType (kind), start (startBytes), stop (stopBytes),
      largestStartStopFrame (transport == X_TRANSPORT_TCP ? C_bufferSize - 1 : C_bufferSize),
      usable (XhasReader (kind, startBytes, stopBytes))
{
}

bool XGenericFrameReader::XhasReader (int kind, const juce::MemoryBlock& startBytes, const juce::MemoryBlock& stopBytes) noexcept
{
    switch (kind)
    {
        case X_START_STOP_BYTE: return startBytes.getSize() > 0 && stopBytes.getSize() > 0;
        case X_STOP_BYTE_ONLY:  return stopBytes.getSize() > 0;
        case X_USE_IP_FRAME:    return true;
        default:                return false;
    }
}

int XGenericFrameReader::XgetFreeSpace() const noexcept
{
    return usable ? C_bufferSize - buffered : 0;
}

int XGenericFrameReader::XappendBytes (const void* data, int length)
{
    if (! usable || data == nullptr || length <= 0)
        return 0;

    if (frameType == X_USE_IP_FRAME)
        buffered = 0;   // one receive is one frame

    const int taken = juce::jmin (length, C_bufferSize - buffered);
    std::memcpy (buffer + buffered, data, (size_t) taken);
    buffered += taken;
    return taken;
}

int XGenericFrameReader::xfind (const juce::uint8* haystack, int length, const juce::MemoryBlock& needle, int from) noexcept
{
    const int size = (int) needle.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (needle.getData());

    for (int i = juce::jmax (0, from); i + size <= length; ++i)
        if (std::memcmp (haystack + i, bytes, (size_t) size) == 0)
            return i;

    return -1;
}

void XGenericFrameReader::xdropFront (int count) noexcept
{
    count = juce::jlimit (0, buffered, count);
    std::memmove (buffer, buffer + count, (size_t) (buffered - count));
    buffered -= count;
}

bool XGenericFrameReader::XisOverflowing() const noexcept
{
    return usable && buffered >= C_bufferSize;
}

int XGenericFrameReader::xcopyFrame (int frameEnd, int consumed, juce::uint8* out, int capacity)
{
    int answer = -1;

    if (frameEnd > capacity)
        XLogger::Xlog (XLogLevelError, "XGenericFrameReader->XnextFrame: Error Processing message. Buffer too small to hold message. Skipped!");
    else
    {
        std::memcpy (out, buffer, (size_t) frameEnd);
        answer = frameEnd;
    }

    xdropFront (consumed);
    return answer;
}

int XGenericFrameReader::xnextStartStopFrame (juce::uint8* out, int capacity)
{
    const int startAt = xfind (buffer, buffered, start, 0);

    if (startAt < 0)
    {
        // Keep what may be the beginning of a start sequence cut by the read.
        xdropFront (buffered - juce::jmin (buffered, (int) start.getSize() - 1));
        return -1;
    }

    xdropFront (startAt);

    const int stopAt = xfind (buffer, buffered, stop, (int) start.getSize());

    if (stopAt < 0)
    {
        if (buffered >= C_bufferSize)
        {
            XLogger::Xlog (XLogLevelError, "XGenericFrameReader->XnextFrame: no stop bytes within "
                                           + juce::String (C_bufferSize) + " bytes; the buffered bytes are dropped");
            buffered = 0;
        }

        return -1;
    }

    if (stopAt + 1 > largestStartStopFrame)
    {
        XLogger::Xlog (XLogLevelError, "XTCPGenericClientConnection::xreadNextStartStopFramingMessage: Error Processing message. "
                                       "Buffer too small to hold message. Skipped!");
        xdropFront (stopAt + (int) stop.getSize());
        return -1;
    }

    return xcopyFrame (stopAt + 1, stopAt + (int) stop.getSize(), out, capacity);
}

int XGenericFrameReader::xnextStopFrame (juce::uint8* out, int capacity)
{
    const int stopAt = xfind (buffer, buffered, stop, 0);

    if (stopAt < 0)
    {
        if (buffered >= C_bufferSize)
        {
            XLogger::Xlog (XLogLevelError, "XGenericFrameReader->XnextFrame: no stop bytes within "
                                           + juce::String (C_bufferSize) + " bytes; the buffered bytes are dropped");
            buffered = 0;
        }

        return -1;
    }

    return xcopyFrame (stopAt + 1, stopAt + (int) stop.getSize(), out, capacity);
}

int XGenericFrameReader::XnextFrame (juce::uint8* out, int capacity)
{
    if (! usable || out == nullptr || buffered <= 0)
        return -1;

    switch (frameType)
    {
        case X_START_STOP_BYTE:
            return xnextStartStopFrame (out, capacity);

        case X_STOP_BYTE_ONLY:
            return xnextStopFrame (out, capacity);

        case X_USE_IP_FRAME:
            return xcopyFrame (buffered, buffered, out, capacity);

        default:
            return -1;
    }
}
