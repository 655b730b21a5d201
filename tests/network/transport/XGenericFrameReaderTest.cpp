#include <gtest/gtest.h>

#include "network/transport/XGenericFrameReader.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"

#include <vector>

namespace
{
    using Bytes = std::vector<int>;

    juce::MemoryBlock xblock (const Bytes& values)
    {
        juce::MemoryBlock block;

        for (auto v : values)
        {
            const auto b = (juce::uint8) v;
            block.append (&b, 1);
        }

        return block;
    }

    /** Feeds the reads in turn and collects every frame that comes out after each. */
    std::vector<Bytes> xframes (XGenericFrameReader& reader, const std::vector<Bytes>& reads)
    {
        std::vector<Bytes> frames;
        juce::uint8 out[XGenericFrameReader::C_bufferSize];

        for (const auto& read : reads)
        {
            std::vector<juce::uint8> bytes (read.begin(), read.end());
            EXPECT_EQ (reader.XappendBytes (bytes.data(), (int) bytes.size()), (int) bytes.size());

            for (int length; (length = reader.XnextFrame (out, (int) sizeof (out))) >= 0;)
                frames.emplace_back (out, out + length);
        }

        return frames;
    }
}

TEST (GenericFrameReader, StreamsAreCutIntoFrames)
{
    struct Row
    {
        const char* name;
        int kind;
        Bytes start, stop;
        std::vector<Bytes> reads;
        std::vector<Bytes> frames;
        int keptAfter;
    };

    const Row rows[] =
    {
        { "start 02 stop 03", X_START_STOP_BYTE, { 2 }, { 3 }, { { 0, 2, 0x41, 0x42, 3, 2, 0x43 } }, { { 2, 0x41, 0x42, 3 } }, 2 },
        { "same start and stop", X_START_STOP_BYTE, { 0x7E }, { 0x7E }, { { 0x7E, 1, 2, 0x7E } }, { { 0x7E, 1, 2, 0x7E } }, 0 },
        { "stop 0D 0A", X_STOP_BYTE_ONLY, { }, { 0x0D, 0x0A }, { { 0x41, 0x42, 0x0D, 0x0A } }, { { 0x41, 0x42, 0x0D } }, 0 },
        { "stop 0D 0A, two frames", X_STOP_BYTE_ONLY, { }, { 0x0D, 0x0A }, { { 0x41, 0x0D, 0x0A, 0x42, 0x0D, 0x0A } }, { { 0x41, 0x0D }, { 0x42, 0x0D } }, 0 },
        { "frame across three reads", X_START_STOP_BYTE, { 2 }, { 3 }, { { 2, 0x41 }, { 0x42 }, { 0x43, 3 } }, { { 2, 0x41, 0x42, 0x43, 3 } }, 0 },
        { "start sequence cut by a read", X_START_STOP_BYTE, { 0xAA, 0xBB }, { 3 }, { { 9, 9, 0xAA }, { 0xBB, 5, 3 } }, { { 0xAA, 0xBB, 5, 3 } }, 0 },
        { "stop sequence cut by a read", X_STOP_BYTE_ONLY, { }, { 0x0D, 0x0A }, { { 0x41, 0x0D }, { 0x0A } }, { { 0x41, 0x0D } }, 0 },
        { "one read one frame", X_USE_IP_FRAME, { }, { }, { { 1, 2 }, { 3 } }, { { 1, 2 }, { 3 } }, 0 },
        { "no start: dropped", X_START_STOP_BYTE, { 2 }, { 3 }, { { 5, 6, 7 } }, { }, 0 },
    };

    for (const auto& row : rows)
    {
        XGenericFrameReader reader (row.kind, xblock (row.start), xblock (row.stop), X_TRANSPORT_TCP);
        EXPECT_EQ (xframes (reader, row.reads), row.frames) << row.name;
        EXPECT_EQ (reader.XgetBufferedLength(), row.keptAfter) << row.name;
    }
}

TEST (GenericFrameReader, KindsWithoutReaderTakeNothing)
{
    for (int kind : { (int) X_FRAME_TYPE_NONE, (int) X_FIXED_LENGTH, (int) X_LENGTH_IN_MESSAGE, (int) X_LENGTH_IN_MESSAGE_WITH_START_STOP, 99 })
    {
        EXPECT_FALSE (XGenericFrameReader::XhasReader (kind, xblock ({ 2 }), xblock ({ 3 }))) << kind;
        XGenericFrameReader reader (kind, xblock ({ 2 }), xblock ({ 3 }), X_TRANSPORT_TCP);
        const juce::uint8 bytes[] = { 2, 1, 3 };
        EXPECT_EQ (reader.XappendBytes (bytes, 3), 0);
        EXPECT_EQ (reader.XgetFreeSpace(), 0);   // a reader loop has nothing to wait for
    }

    EXPECT_FALSE (XGenericFrameReader::XhasReader (X_START_STOP_BYTE, xblock ({ 2 }), {}));
    EXPECT_FALSE (XGenericFrameReader::XhasReader (X_STOP_BYTE_ONLY, {}, {}));
    EXPECT_TRUE (XGenericFrameReader::XhasReader (X_USE_IP_FRAME, {}, {}));
}

TEST (GenericFrameReader, AFullBufferWithoutFrameIsDroppedAndTheStreamGoesOn)
{
    XGenericFrameReader reader (X_STOP_BYTE_ONLY, {}, xblock ({ 0x0D }), X_TRANSPORT_TCP);
    std::vector<juce::uint8> noise (XGenericFrameReader::C_bufferSize + 10, 0x41);
    EXPECT_EQ (reader.XappendBytes (noise.data(), (int) noise.size()), XGenericFrameReader::C_bufferSize);
    EXPECT_TRUE (reader.XisOverflowing());

    juce::uint8 out[XGenericFrameReader::C_bufferSize];
    EXPECT_EQ (reader.XnextFrame (out, (int) sizeof (out)), -1);
    EXPECT_EQ (reader.XgetBufferedLength(), 0);

    EXPECT_EQ (xframes (reader, { { 0x42, 0x0D } }), (std::vector<Bytes> { { 0x42, 0x0D } }));

    // A frame of exactly the buffer: handed out whole.
    std::vector<juce::uint8> whole (XGenericFrameReader::C_bufferSize, 0x41);
    whole.back() = 0x0D;
    reader.XappendBytes (whole.data(), (int) whole.size());
    EXPECT_EQ (reader.XnextFrame (out, (int) sizeof (out)), XGenericFrameReader::C_bufferSize);

    // A caller's buffer too small for the frame: dropped, the next frame still comes.
    const juce::uint8 two[] = { 1, 2, 3, 0x0D, 4, 0x0D };
    reader.XappendBytes (two, 6);
    EXPECT_EQ (reader.XnextFrame (out, 2), -1);
    EXPECT_EQ (reader.XnextFrame (out, 2), 2);
}

TEST (GenericFrameReader, StartStopFramesThatFillTheBufferAreDroppedOnTcpOnly)
{
    struct Row { const char* name; QueltaControlTransportType transport; int frameLength; bool delivered; };

    const Row rows[] =
    {
        { "TCP, one byte short of the buffer", X_TRANSPORT_TCP, XGenericFrameReader::C_bufferSize - 1, true },
        { "TCP, the whole buffer", X_TRANSPORT_TCP, XGenericFrameReader::C_bufferSize, false },
        { "UDP, one byte short of the buffer", X_TRANSPORT_UDP, XGenericFrameReader::C_bufferSize - 1, true },
        { "UDP, the whole buffer", X_TRANSPORT_UDP, XGenericFrameReader::C_bufferSize, true },
    };

    for (const auto& row : rows)
    {
        XGenericFrameReader reader (X_START_STOP_BYTE, xblock ({ 2 }), xblock ({ 3 }), row.transport);
        std::vector<juce::uint8> frame ((size_t) row.frameLength, 0x41);
        frame.front() = 2;
        frame.back() = 3;
        ASSERT_EQ (reader.XappendBytes (frame.data(), (int) frame.size()), row.frameLength) << row.name;

        juce::uint8 out[XGenericFrameReader::C_bufferSize];
        EXPECT_EQ (reader.XnextFrame (out, (int) sizeof (out)), row.delivered ? row.frameLength : -1) << row.name;

        // Either way the stream goes on after the stop byte.
        EXPECT_EQ (reader.XgetBufferedLength(), 0) << row.name;
        EXPECT_EQ (xframes (reader, { { 2, 0x42, 3 } }), (std::vector<Bytes> { { 2, 0x42, 3 } })) << row.name;
    }
}
