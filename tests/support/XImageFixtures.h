#pragma once

#include "foundation/XUtility.h"

#include <juce_graphics/juce_graphics.h>

namespace HVTest
{
    /** A PNG chunk: length, type, body and the CRC over type and body. */
    inline void XwritePNGChunk (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& body)
    {
        juce::MemoryOutputStream typed;
        typed.write (type, 4);
        typed.write (body.getData(), body.getSize());

        out.writeIntBigEndian ((int) body.getSize());
        out.write (typed.getData(), typed.getDataSize());
        const auto crc = ~XUtility::XcalculateCRC32 (0xFFFFFFFF, static_cast<const juce::uint8*> (typed.getData()),
                                                     (int) typed.getDataSize());
        out.writeIntBigEndian ((int) crc);
    }

    /** A valid one-bit grey PNG of the given size, all black: a 20,000-pixel square packs into a
        few tens of kilobytes, yet a decoder unpacks it into gigabytes. */
    inline juce::MemoryBlock XblackPNG (int width, int height)
    {
        juce::MemoryOutputStream out;
        const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
        out.write (signature, sizeof (signature));

        juce::MemoryOutputStream header;
        header.writeIntBigEndian (width);
        header.writeIntBigEndian (height);
        const juce::uint8 rest[] = { 1, 0, 0, 0, 0 };   // bit depth 1, grey, deflate, no filter, no interlace
        header.write (rest, sizeof (rest));
        XwritePNGChunk (out, "IHDR", header.getMemoryBlock());

        juce::MemoryOutputStream packed;
        {
            juce::GZIPCompressorOutputStream zlib (packed, 9);
            const auto rowBytes = (size_t) (1 + (width + 7) / 8);   // filter byte 0, then zero bits
            juce::HeapBlock<char> row (rowBytes, true);

            for (int y = 0; y < height; ++y)
                zlib.write (row, rowBytes);
        }
        XwritePNGChunk (out, "IDAT", packed.getMemoryBlock());
        XwritePNGChunk (out, "IEND", {});
        return out.getMemoryBlock();
    }
}
