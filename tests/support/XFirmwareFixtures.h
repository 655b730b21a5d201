#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

/**
    Firmware files built at run time for the tests, the benchmarks and the end-to-end tools:
    Devozi images with their CRC-32 header, bundles, Virentol images with their trailer, recovery
    files. Header-only so that every test program and tool can use it without a library.
*/
namespace HVFirmwareFixtures
{
    /** The standard CRC-32, computed here on its own (not with the code under test). */
    inline juce::uint32 xcrc32 (const juce::uint8* bytes, size_t size)
    {
        static const auto table = []
        {
            std::array<juce::uint32, 256> t {};

            for (juce::uint32 n = 0; n < 256; ++n)
            {
                auto c = n;

                for (int bit = 0; bit < 8; ++bit)
                    c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));

                t[n] = c;
            }

            return t;
        }();

        juce::uint32 crc = 0xFFFFFFFFu;

        for (size_t i = 0; i < size; ++i)
            crc = table[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);

        return ~crc;
    }

    inline void xputBigEndian32 (juce::uint8* at, juce::uint32 value)
    {
        at[0] = (juce::uint8) (value >> 24);
        at[1] = (juce::uint8) (value >> 16);
        at[2] = (juce::uint8) (value >> 8);
        at[3] = (juce::uint8) value;
    }

    inline void xappendBigEndian32 (juce::MemoryBlock& block, juce::uint32 value)
    {
        juce::uint8 bytes[4];
        xputBigEndian32 (bytes, value);
        block.append (bytes, 4);
    }

    /** size bytes of a repeatable pattern (incompressible enough for timing). */
    inline juce::MemoryBlock XmakePayload (size_t size, juce::uint32 seed = 1)
    {
        juce::MemoryBlock payload (size, false);
        auto* bytes = static_cast<juce::uint8*> (payload.getData());
        juce::uint32 x = seed * 2654435761u + 12345u;

        for (size_t i = 0; i < size; ++i)
        {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            bytes[i] = (juce::uint8) x;
        }

        return payload;
    }

    /** A Devozi image: CRC-32 of bytes 4.., the length minus 8, the boot ID, the payload. */
    inline juce::MemoryBlock XmakeDevoziImage (juce::uint16 bootID, const juce::MemoryBlock& payload)
    {
        juce::MemoryBlock image (10 + payload.getSize(), true);
        auto* bytes = static_cast<juce::uint8*> (image.getData());
        xputBigEndian32 (bytes + 4, (juce::uint32) (image.getSize() - 8));
        bytes[8] = (juce::uint8) (bootID >> 8);
        bytes[9] = (juce::uint8) bootID;

        if (payload.getSize() > 0)
            std::memcpy (bytes + 10, payload.getData(), payload.getSize());

        xputBigEndian32 (bytes, xcrc32 (bytes + 4, image.getSize() - 4));
        return image;
    }

    /** Sets the CRC of an image (any length of at least four bytes) to the right value. */
    inline void XsealImage (juce::MemoryBlock& image)
    {
        auto* bytes = static_cast<juce::uint8*> (image.getData());
        xputBigEndian32 (bytes, xcrc32 (bytes + 4, image.getSize() - 4));
    }

    using Entries = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

    /** A zip archive of the entries in order, at the given deflate level (0 stores). */
    inline juce::MemoryBlock XmakeZip (const Entries& entries, int level = 6)
    {
        juce::ZipFile::Builder builder;

        for (const auto& [name, bytes] : entries)
            builder.addEntry (new juce::MemoryInputStream (bytes, true), level, name, juce::Time (2024, 0, 1, 0, 0));

        juce::MemoryBlock archive;
        juce::MemoryOutputStream out (archive, false);
        builder.writeToStream (out, nullptr);
        out.flush();
        return archive;
    }

    /** A Devozi image file: the image zipped as the only entry. */
    inline juce::MemoryBlock XmakeDevoziImageFile (juce::uint16 bootID, const juce::MemoryBlock& payload, int level = 6)
    {
        return XmakeZip ({ { "firmware.img", XmakeDevoziImage (bootID, payload) } }, level);
    }

    /** A Virentol image: payload then the six-character trailer (boot text, sub-type text, each
        padded with zero bytes to four and two characters). */
    inline juce::MemoryBlock XmakeVirentolImage (const juce::MemoryBlock& payload, const char* bootText, const char* subTypeText)
    {
        juce::MemoryBlock image (payload);
        char trailer[6] = {};
        std::memcpy (trailer, bootText, juce::jmin ((size_t) 4, std::strlen (bootText)));
        std::memcpy (trailer + 4, subTypeText, juce::jmin ((size_t) 2, std::strlen (subTypeText)));
        image.append (trailer, 6);
        return image;
    }

    /** Recovery file of format 5: CRC-32, boot ID, payload. */
    inline juce::MemoryBlock XmakeRecoveryFile (juce::uint16 bootID, const juce::MemoryBlock& payload)
    {
        juce::MemoryBlock file (6, true);
        auto* bytes = static_cast<juce::uint8*> (file.getData());
        bytes[4] = (juce::uint8) (bootID >> 8);
        bytes[5] = (juce::uint8) bootID;
        file.append (payload.getData(), payload.getSize());
        XsealImage (file);
        return file;
    }

    /** Size of part 2 of a CPU-board recovery file. */
    constexpr size_t C_recoveryPart2Size = 0x2000000;

    /** CPU-board recovery file (format 6): CRC, boot ID, L1, part 1, part 2 (mostly 0xFF),
        L3, part 3, L4, part 4; cut to keepBytes when that is smaller than the whole. */
    inline juce::MemoryBlock XmakeCPURecoveryFile (juce::uint16 bootID, const juce::MemoryBlock& part1,
                                                   const juce::MemoryBlock& part3, const juce::MemoryBlock& part4,
                                                   size_t keepBytes = (size_t) -1)
    {
        juce::MemoryBlock file (6, true);
        auto* header = static_cast<juce::uint8*> (file.getData());
        header[4] = (juce::uint8) (bootID >> 8);
        header[5] = (juce::uint8) bootID;
        xappendBigEndian32 (file, (juce::uint32) part1.getSize());
        file.append (part1.getData(), part1.getSize());

        const auto part2At = file.getSize();
        file.setSize (part2At + C_recoveryPart2Size, false);
        std::memset (static_cast<char*> (file.getData()) + part2At, 0xFF, C_recoveryPart2Size);
        static_cast<juce::uint8*> (file.getData())[part2At + 1000] = 0x5A;

        xappendBigEndian32 (file, (juce::uint32) part3.getSize());
        file.append (part3.getData(), part3.getSize());
        xappendBigEndian32 (file, (juce::uint32) part4.getSize());
        file.append (part4.getData(), part4.getSize());

        if (keepBytes < file.getSize())
            file.setSize (keepBytes, false);

        XsealImage (file);
        return file;
    }

    /** The bundle entry names of a board family, by version (empty version: entry left out). */
    inline juce::MemoryBlock XmakeBundle (const juce::String& cpuEntry, const juce::MemoryBlock& cpuPackage,
                                          const juce::String& mainEntry, const juce::MemoryBlock& mainImage,
                                          const juce::String& frontPanelEntry, const juce::MemoryBlock& frontPanelImage,
                                          int level = 6)
    {
        Entries entries { { "readme.txt", juce::MemoryBlock ("release notes", 13) } };

        if (cpuEntry.isNotEmpty())         entries.push_back ({ cpuEntry, cpuPackage });
        if (mainEntry.isNotEmpty())        entries.push_back ({ mainEntry, mainImage });
        if (frontPanelEntry.isNotEmpty())  entries.push_back ({ frontPanelEntry, frontPanelImage });

        return XmakeZip (entries, level);
    }

    inline bool XwriteFile (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.getParentDirectory().createDirectory();
        return file.replaceWithData (bytes.getData(), bytes.getSize());
    }
}
