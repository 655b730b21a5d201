// Fuzz target of the user-protocol stream framing: the input is cut into reads (each first byte
// gives the next read's length) and fed to the start-and-stop, stop-only and one-read framers.
// Frames may come or not, but each lies within the bytes given, the buffer never holds more
// than its size, and every pass ends.

#include "network/transport/XGenericFrameReader.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;

    const juce::uint8 start[] = { 0x02, 0x7E };
    const juce::uint8 stop[] = { 0x0D, 0x0A };

    XGenericFrameReader readers[] =
    {
        { X_START_STOP_BYTE, juce::MemoryBlock (start, 1), juce::MemoryBlock (stop, 1), X_TRANSPORT_TCP },
        { X_START_STOP_BYTE, juce::MemoryBlock (start, 2), juce::MemoryBlock (stop, 2), X_TRANSPORT_UDP },
        { X_START_STOP_BYTE, juce::MemoryBlock (start + 1, 1), juce::MemoryBlock (start + 1, 1), X_TRANSPORT_TCP },
        { X_STOP_BYTE_ONLY, {}, juce::MemoryBlock (stop, 2), X_TRANSPORT_TCP },
        { X_USE_IP_FRAME, {}, {}, X_TRANSPORT_UDP },
    };

    juce::uint8 frame[XGenericFrameReader::C_bufferSize];
    size_t totalFed = 0;

    for (auto& reader : readers)
    {
        size_t position = 0;
        totalFed = 0;
        size_t framed = 0;

        while (position < size)
        {
            const size_t length = juce::jmin ((size_t) data[position] + 1, size - position - 1);
            const auto* read = data + position + 1;
            position += length + 1;

            int offset = 0;

            // Taken in as many appends as the framer's room allows, frames drained in between.
            while (offset < (int) length)
            {
                const int taken = reader.XappendBytes (read + offset, (int) length - offset);

                if (taken <= 0)
                {
                    if (reader.XnextFrame (frame, (int) sizeof (frame)) < 0 && reader.XgetFreeSpace() == 0)
                        __builtin_trap();   // full and nothing drained: a reader that would spin
                    continue;
                }

                offset += taken;
                totalFed += (size_t) taken;

                for (int n; (n = reader.XnextFrame (frame, (int) sizeof (frame))) >= 0;)
                {
                    framed += (size_t) n;

                    if (n > XGenericFrameReader::C_bufferSize || framed > totalFed)
                        __builtin_trap();
                }
            }

            if (reader.XgetBufferedLength() > XGenericFrameReader::C_bufferSize)
                __builtin_trap();
        }
    }

    return 0;
}
