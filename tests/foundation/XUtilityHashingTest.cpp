#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "support/TestEnvironment.h"

#include <zlib.h>

#include <clocale>
#include <filesystem>
#include <cstring>
#include <random>
#include <vector>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes xbytes (const std::string& text)
    {
        return Bytes (text.begin(), text.end());
    }

    std::string xtext (const juce::uint8* data, int length)
    {
        return data == nullptr ? std::string() : std::string (reinterpret_cast<const char*> (data), (size_t) length);
    }

    juce::File xwriteFile (const juce::String& folderName, const juce::String& fileName, const std::string& content)
    {
        auto file = HVTest::XmakeScratchFolder (folderName).getChildFile (fileName);

        // replaceWithData deletes the file for no data; an empty file must exist.
        if (content.empty())
            file.create();
        else
            file.replaceWithData (content.data(), content.size());

        EXPECT_TRUE (file.existsAsFile());
        return file;
    }

    //==============================================================================
    struct ZipItem
    {
        juce::String name;
        std::string content;
        int compressionLevel;
    };

    juce::MemoryBlock xmakeZip (const std::vector<ZipItem>& items)
    {
        juce::ZipFile::Builder builder;

        for (auto& item : items)
            builder.addEntry (new juce::MemoryInputStream (item.content.data(), item.content.size(), true),
                              item.compressionLevel, item.name, juce::Time (2024, 0, 1, 12, 0));

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    std::string xblockText (const juce::MemoryBlock& block)
    {
        return std::string (static_cast<const char*> (block.getData()), block.getSize());
    }

    //==============================================================================
    // An encoder for the Virentol record layout written from the format description, so that
    // decoding in the helper is checked against an independent arrangement.
    void xencodeRecords (const Bytes& binary, size_t recordLength, std::string& image)
    {
        const auto dataBytes = (recordLength - 2) / 2;
        const char* digits = "0123456789ABCDEF";

        for (size_t start = 0; start < binary.size(); start += dataBytes)
        {
            std::string record;
            unsigned sum = 0;

            for (size_t j = 0; j < dataBytes; ++j)
            {
                record += digits[binary[start + j] & 0x0F];
                record += digits[binary[start + dataBytes - 1 - j] >> 4];
            }

            for (auto c : record)
                sum += (unsigned char) c;

            record += digits[(sum >> 4) & 0x0F];
            record += digits[sum & 0x0F];
            image += record;
        }
    }
}

//==============================================================================
// Hash numbers and file digests
//==============================================================================

TEST (XUtilityHashing, HashesOfEmptyBlockAreThoseOfTheEmptyDigestText)
{
    // MD5 of no bytes is d41d8cd98f00b204e9800998ecf8427e.
    juce::MemoryBlock empty;
    EXPECT_EQ (XUtility::Xgenerate32BitHashForMemoryBlock (empty), 0xC033B0B5u);
    EXPECT_EQ (XUtility::Xgenerate64BitHashForMemoryBlock (empty), 0x6C0D2B9F867B70BFull);
    EXPECT_EQ (XUtility::Xgenerate32BitHashForMemoryBlock (nullptr, 10), 0xC033B0B5u);
    EXPECT_EQ (XUtility::Xgenerate64BitHashForMemoryBlock ("abc", -1), 0x6C0D2B9F867B70BFull);
}

TEST (XUtilityHashing, HashesMatchTheTextHashesOfTheDigest)
{
    juce::MemoryBlock abc ("abc", 3);
    EXPECT_EQ (XUtility::Xgenerate32BitHashForMemoryBlock (abc), 0xF4585A1Bu);
    EXPECT_EQ (XUtility::Xgenerate64BitHashForMemoryBlock (abc), 0x8EE10FFC0877558Bull);

    // Same values as juce::String's own text hashes of the digest text, for any content.
    juce::MemoryBlock data;

    for (int i = 0; i < 1000; ++i)
    {
        auto byte = (juce::uint8) (i * 7);
        data.append (&byte, 1);
    }

    auto digestText = juce::MD5 (data).toHexString();
    EXPECT_EQ (XUtility::Xgenerate32BitHashForMemoryBlock (data), (juce::uint32) digestText.hashCode());
    EXPECT_EQ (XUtility::Xgenerate64BitHashForMemoryBlock (data), (juce::uint64) digestText.hashCode64());
    EXPECT_EQ (XUtility::Xgenerate32BitHashForMemoryBlock (data.getData(), (int) data.getSize()),
               XUtility::Xgenerate32BitHashForMemoryBlock (data));
}

TEST (XUtilityHashing, FileHashIsTheLowerCaseDigestOrEmpty)
{
    auto file = xwriteFile ("hash", "abc.bin", "abc");
    EXPECT_EQ (XUtility::XgenerateFileHashCode (file), "900150983cd24fb0d6963f7d28e17f72");

    auto emptyFile = xwriteFile ("hash-empty", "empty.bin", "");
    EXPECT_EQ (XUtility::XgenerateFileHashCode (emptyFile), "");
    EXPECT_EQ (XUtility::XgenerateFileHashCode (file.getParentDirectory()), "");
    EXPECT_EQ (XUtility::XgenerateFileHashCode (file.getSiblingFile ("missing.bin")), "");
}

//==============================================================================
// CRC-32
//==============================================================================

TEST (XUtilityHashing, CRC32OfCheckStringIsTheStandardValue)
{
    XUtility::XinitializeCRC32Table (0xEDB88320u);
    EXPECT_TRUE (XUtility::C_crc32Initialized);

    auto digits = xbytes ("123456789");
    auto reg = XUtility::XcalculateCRC32 (0xFFFFFFFFu, digits.data(), (int) digits.size());
    EXPECT_EQ (reg, 0x340BC6D9u);   // no final inversion
    EXPECT_EQ (~reg, 0xCBF43926u);

    EXPECT_EQ (XUtility::C_crcLookupTable[0], 0u);
    EXPECT_EQ (XUtility::C_crcLookupTable[1], 0x77073096u);
    EXPECT_EQ (XUtility::C_crcLookupTable[128], 0xEDB88320u);
}

TEST (XUtilityHashing, CRC32MatchesZlibAndChainsAcrossCalls)
{
    Bytes data (100000);
    std::mt19937 random (42);

    for (auto& b : data)
        b = (juce::uint8) random();

    auto whole = ~XUtility::XcalculateCRC32 (0xFFFFFFFFu, data.data(), (int) data.size());
    EXPECT_EQ (whole, (juce::uint32) ::crc32 (0, data.data(), (uInt) data.size()));

    auto split = XUtility::XcalculateCRC32 (0xFFFFFFFFu, data.data(), 12345);
    split = XUtility::XcalculateCRC32 (split, data.data() + 12345, (int) data.size() - 12345);
    EXPECT_EQ (~split, whole);
}

TEST (XUtilityHashing, CRC32MatchesZlibAtEveryShortLengthAndAlignment)
{
    // The register takes eight bytes a step and the rest one by one: every split of a short
    // buffer, from every starting alignment, must give the byte-wise value.
    Bytes data (64);
    std::mt19937 random (7);

    for (auto& b : data)
        b = (juce::uint8) random();

    for (int offset = 0; offset < 8; ++offset)
        for (int length = 0; offset + length <= (int) data.size(); ++length)
            EXPECT_EQ (~XUtility::XcalculateCRC32 (0xFFFFFFFFu, data.data() + offset, length),
                       (juce::uint32) ::crc32 (0, data.data() + offset, (uInt) length)) << offset << " " << length;
}

TEST (XUtilityHashing, CRC32OfNothingReturnsTheStartValue)
{
    juce::uint8 byte = 0x55;
    EXPECT_EQ (XUtility::XcalculateCRC32 (0x12345678u, &byte, 0), 0x12345678u);
    EXPECT_EQ (XUtility::XcalculateCRC32 (0x12345678u, &byte, -5), 0x12345678u);
    EXPECT_EQ (XUtility::XcalculateCRC32 (0x12345678u, nullptr, 10), 0x12345678u);
}

TEST (XUtilityHashing, FirmwareFileCheckRecognisesItsCRCHeader)
{
    // A firmware file holds the CRC-32 of the rest of the file in its first 4 bytes, big-endian.
    auto body = xbytes ("firmware body bytes");
    auto crc = ~XUtility::XcalculateCRC32 (0xFFFFFFFFu, body.data(), (int) body.size());
    Bytes file { (juce::uint8) (crc >> 24), (juce::uint8) (crc >> 16), (juce::uint8) (crc >> 8), (juce::uint8) crc };
    file.insert (file.end(), body.begin(), body.end());

    auto stored = juce::ByteOrder::bigEndianInt (file.data());
    EXPECT_EQ (stored, ~XUtility::XcalculateCRC32 (0xFFFFFFFFu, file.data() + 4, (int) file.size() - 4));

    file.back() ^= 1;
    EXPECT_NE (stored, ~XUtility::XcalculateCRC32 (0xFFFFFFFFu, file.data() + 4, (int) file.size() - 4));
}

//==============================================================================
// Zip
//==============================================================================

class XUtilityZip : public ::testing::Test
{
protected:
    std::string longText = std::string (5000, 'x') + "end";
    juce::MemoryBlock archive = xmakeZip ({ { "first.txt", longText, 9 },
                                            { "Data/second.bin", std::string ("\x00\x01\x02\xff", 4), 0 },
                                            { "Second.bin", "other", 6 } });
};

TEST_F (XUtilityZip, ListsEntryNamesInArchiveOrder)
{
    auto file = HVTest::XmakeScratchFolder ("zip-names").getChildFile ("a.zip");
    file.replaceWithData (archive.getData(), archive.getSize());

    EXPECT_EQ (XUtility::XgetZipFileNames (file),
               juce::StringArray ({ "first.txt", "Data/second.bin", "Second.bin" }));

    EXPECT_TRUE (XUtility::XgetZipFileNames (file.getParentDirectory()).isEmpty());
    EXPECT_TRUE (XUtility::XgetZipFileNames (file.getSiblingFile ("missing.zip")).isEmpty());

    auto notZip = file.getSiblingFile ("not.zip");
    notZip.replaceWithText ("plain text, no archive");
    EXPECT_TRUE (XUtility::XgetZipFileNames (notZip).isEmpty());
}

TEST_F (XUtilityZip, RecognisesArchivesWithEntries)
{
    EXPECT_TRUE (XUtility::XisZipData (archive.getData(), archive.getSize()));

    auto emptyArchive = xmakeZip ({});
    EXPECT_GT (emptyArchive.getSize(), 0u);
    EXPECT_FALSE (XUtility::XisZipData (emptyArchive.getData(), emptyArchive.getSize()));

    const char text[] = "PK but not really an archive";
    EXPECT_FALSE (XUtility::XisZipData (text, sizeof (text)));
    EXPECT_FALSE (XUtility::XisZipData (nullptr, 100));
    EXPECT_FALSE (XUtility::XisZipData (text, 0));
}

TEST_F (XUtilityZip, UnpacksFirstEntryIntoAnEmptyBlock)
{
    juce::MemoryBlock out;
    ASSERT_TRUE (XUtility::XunzipMemoryToMemory (archive.getData(), archive.getSize(), out));
    EXPECT_EQ (xblockText (out), longText);
}

TEST_F (XUtilityZip, UnpacksNamedEntryWithExactCase)
{
    juce::MemoryBlock out;
    ASSERT_TRUE (XUtility::XunzipIndividualFileMemoryToMemory (archive.getData(), archive.getSize(),
                                                               "Data/second.bin", out));
    EXPECT_EQ (xblockText (out), std::string ("\x00\x01\x02\xff", 4));

    ASSERT_TRUE (XUtility::XunzipIndividualFileMemoryToMemory (archive.getData(), archive.getSize(), "Second.bin", out));
    EXPECT_EQ (out.getSize(), 5u);

    juce::MemoryBlock untouched;
    EXPECT_FALSE (XUtility::XunzipIndividualFileMemoryToMemory (archive.getData(), archive.getSize(),
                                                                "FIRST.TXT", untouched));
    EXPECT_FALSE (XUtility::XunzipIndividualFileMemoryToMemory (archive.getData(), archive.getSize(),
                                                                "missing", untouched));
    EXPECT_EQ (untouched.getSize(), 0u);
}

TEST_F (XUtilityZip, LargerBlockKeepsItsSizeAndTail)
{
    juce::MemoryBlock out;
    out.setSize (10, false);
    out.fillWith ('#');

    ASSERT_TRUE (XUtility::XunzipIndividualFileMemoryToMemory (archive.getData(), archive.getSize(), "Second.bin", out));
    EXPECT_EQ (xblockText (out), "other#####");
}

TEST_F (XUtilityZip, RefusesEmptyEntriesAndBrokenArchives)
{
    auto withEmpty = xmakeZip ({ { "empty.txt", "", 0 } });
    juce::MemoryBlock out;
    EXPECT_FALSE (XUtility::XunzipMemoryToMemory (withEmpty.getData(), withEmpty.getSize(), out));

    // Cut off the end: the central directory is gone.
    EXPECT_FALSE (XUtility::XunzipMemoryToMemory (archive.getData(), archive.getSize() / 2, out));
    EXPECT_FALSE (XUtility::XunzipMemoryToMemory (nullptr, 0, out));
}

TEST_F (XUtilityZip, RefusesEntryAnnouncingAHugeSizeWithoutAllocatingIt)
{
    // Rewrite the first central-directory record's uncompressed size to 4 GiB - 1.
    auto bytes = static_cast<juce::uint8*> (archive.getData());
    size_t header = 0;

    for (size_t i = 0; i + 4 <= archive.getSize(); ++i)
        if (juce::ByteOrder::littleEndianInt (bytes + i) == 0x02014b50)
        {
            header = i;
            break;
        }

    ASSERT_NE (header, 0u);
    std::memset (bytes + header + 24, 0xFF, 4);

    juce::MemoryBlock out;
    EXPECT_FALSE (XUtility::XunzipMemoryToMemory (archive.getData(), archive.getSize(), out));
    EXPECT_EQ (out.getSize(), 0u);
}

TEST_F (XUtilityZip, CorruptedArchivesNeverCrash)
{
    std::mt19937 random (1);

    for (int round = 0; round < 300; ++round)
    {
        juce::MemoryBlock damaged (archive);
        auto* bytes = static_cast<juce::uint8*> (damaged.getData());

        for (int flips = 0; flips < 8; ++flips)
            bytes[random() % damaged.getSize()] = (juce::uint8) random();

        juce::MemoryBlock out;
        XUtility::XisZipData (damaged.getData(), damaged.getSize());
        XUtility::XunzipMemoryToMemory (damaged.getData(), damaged.getSize(), out);
        XUtility::XunzipIndividualFileMemoryToMemory (damaged.getData(), damaged.getSize(), "Second.bin", out);
        EXPECT_LE ((juce::int64) out.getSize(), XUtility::C_maxUnzippedEntrySize);
    }
}

//==============================================================================
// Virentol USB firmware image
//==============================================================================

TEST (XUtilityFirmware, ReadsTheTrailer)
{
    // Records, then count 0010, length 0012, values 05 and 07, and two bytes that are not read.
    auto image = xbytes ("ABCDEF" "0010" "0012" "05" "07" "zz");

    juce::uint32 count = 0, length = 0, first = 0, second = 0;
    ASSERT_TRUE (XUtility::XgetVirentolFirmwareInfo (image.data(), (juce::uint32) image.size(), count, length, first, second));
    EXPECT_EQ (count, 16u);
    EXPECT_EQ (length, 18u);
    EXPECT_EQ (first, 5u);
    EXPECT_EQ (second, 7u);

    // Lower-case hex is read; any other character counts as 0.
    auto mixed = xbytes ("ffFFzz1a0bC3..");
    ASSERT_TRUE (XUtility::XgetVirentolFirmwareInfo (mixed.data(), 14, count, length, first, second));
    EXPECT_EQ (count, 0xFFFFu);
    EXPECT_EQ (length, 0x001Au);
    EXPECT_EQ (first, 0x0Bu);
    EXPECT_EQ (second, 0xC3u);
}

TEST (XUtilityFirmware, RefusesImagesOfImpossibleSizeAndKeepsOutputs)
{
    Bytes image (XUtility::C_virentolImageMaxSize + 1, '1');
    juce::uint32 count = 11, length = 22, first = 33, second = 44;

    EXPECT_FALSE (XUtility::XgetVirentolFirmwareInfo (image.data(), 13, count, length, first, second));
    EXPECT_FALSE (XUtility::XgetVirentolFirmwareInfo (image.data(), (juce::uint32) image.size(), count, length, first, second));
    EXPECT_FALSE (XUtility::XgetVirentolFirmwareInfo (nullptr, 14, count, length, first, second));
    EXPECT_EQ (count, 11u);
    EXPECT_EQ (length, 22u);
    EXPECT_EQ (first, 33u);
    EXPECT_EQ (second, 44u);

    EXPECT_TRUE (XUtility::XgetVirentolFirmwareInfo (image.data(), XUtility::C_virentolImageMaxSize, count, length, first, second));
}

TEST (XUtilityFirmware, ReencodesARecordInTheFixedArrangement)
{
    // Data bytes 12 34 are "2341" with checksum CA; a wrong checksum and lower case are rewritten.
    auto image = xbytes ("234100" "00010006000000");

    ASSERT_TRUE (XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), 20, 1, 6, "X", "Y"));
    EXPECT_EQ (xtext (image.data(), 20), "2341CA" "00010006000000");

    auto lower = xbytes ("ab3c00" "00010006000000");
    ASSERT_TRUE (XUtility::XinsertModelStringIntoVirentolFirmware (lower.data(), 20, 1, 6, "", ""));
    EXPECT_EQ (xtext (lower.data(), 20), "AB3CF9" "00010006000000");   // 0x41 + 0x42 + 0x33 + 0x43 = 0xF9
}

TEST (XUtilityFirmware, WritesModelTextsIntoTheBinaryForm)
{
    const size_t recordLength = 66;   // 32 data bytes per record
    const size_t recordCount = 600;   // covers binary offsets 0 to 19199
    Bytes binary (recordCount * 32);
    std::mt19937 random (3);

    for (auto& b : binary)
        b = (juce::uint8) random();

    std::string text;
    xencodeRecords (binary, recordLength, text);
    text += "0258004201020Z";   // trailer: count 600, length 66
    auto image = xbytes (text);
    auto trailer = text.substr (text.size() - 14);

    juce::uint32 count = 0, length = 0, first = 0, second = 0;
    ASSERT_TRUE (XUtility::XgetVirentolFirmwareInfo (image.data(), (juce::uint32) image.size(), count, length, first, second));
    ASSERT_EQ (count, recordCount);
    ASSERT_EQ (length, recordLength);

    ASSERT_TRUE (XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), (juce::uint32) image.size(),
                                                                   count, length, "DEVOZI_A1", "DEVOZI_B22"));

    auto expected = binary;
    std::memcpy (expected.data() + 0x4000, "DEVOZI_A1", 9);
    std::memcpy (expected.data() + 0x4030, "DEVOZI_B22", 10);

    std::string expectedText;
    xencodeRecords (expected, recordLength, expectedText);
    expectedText += trailer;

    EXPECT_EQ (xtext (image.data(), (int) image.size()), expectedText);
}

TEST (XUtilityFirmware, RefusesRecordsThatDoNotFitTheImage)
{
    std::string base = "2341CA" + std::string ("0002000600000Z");   // claims two records, holds one
    auto image = xbytes (base);

    EXPECT_FALSE (XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), (juce::uint32) image.size(), 2, 6, "M", "M"));
    EXPECT_FALSE (XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), (juce::uint32) image.size(), 1, 3, "M", "M"));
    EXPECT_FALSE (XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), (juce::uint32) image.size(), 0xFFFFFFFFu, 0xFFFFFFFFu, "M", "M"));
    EXPECT_FALSE (XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), 13, 0, 6, "M", "M"));
    EXPECT_FALSE (XUtility::XinsertModelStringIntoVirentolFirmware (nullptr, 20, 1, 6, "M", "M"));
    EXPECT_EQ (xtext (image.data(), (int) image.size()), base);
}

//==============================================================================
// Target/data pair buffers
//==============================================================================

namespace
{
    struct Pair
    {
        std::string target, data;
        bool dataIsNull;
    };

    std::vector<Pair> xreadAllPairs (const Bytes& buffer, int& endPosition)
    {
        std::vector<Pair> pairs;
        int position = 0;
        const juce::uint8* target = nullptr;
        const juce::uint8* data = nullptr;
        int targetLength = 0, dataLength = 0;

        while (XUtility::XobtainNextTargetDataPairFromBuffer (buffer.data(), (int) buffer.size(), position,
                                                              target, targetLength, data, dataLength))
        {
            pairs.push_back ({ xtext (target, targetLength), xtext (data, dataLength), data == nullptr });

            if (pairs.size() > buffer.size())
                break;
        }

        EXPECT_EQ (target, nullptr);
        EXPECT_EQ (data, nullptr);
        EXPECT_EQ (targetLength + dataLength, 0);
        endPosition = position;
        return pairs;
    }
}

TEST (XUtilityPairBuffer, ReadsNumericSegmentsThenStopsOnTheCarriageReturn)
{
    auto buffer = xbytes ("/abc:12;/def:34\r");
    int end = -1;
    auto pairs = xreadAllPairs (buffer, end);

    ASSERT_EQ (pairs.size(), 2u);
    EXPECT_EQ (pairs[0].target, "/abc");
    EXPECT_EQ (pairs[0].data, "12");
    EXPECT_EQ (pairs[1].target, "/def");
    EXPECT_EQ (pairs[1].data, "34");
    EXPECT_EQ (end, 15);   // stays on the carriage return
}

TEST (XUtilityPairBuffer, TextTargetsRunToTheZeroByte)
{
    std::string raw ("/CTL/x:a;b:c\0;/D_B:\0;/n:;/q:7\r", 30);
    auto buffer = xbytes (raw);
    int end = -1;
    auto pairs = xreadAllPairs (buffer, end);

    ASSERT_EQ (pairs.size(), 4u);
    EXPECT_EQ (pairs[0].target, "/CTL/x");
    EXPECT_EQ (pairs[0].data, "a;b:c");   // ";" and ":" are part of text data
    EXPECT_EQ (pairs[1].target, "/D_B");
    EXPECT_TRUE (pairs[1].dataIsNull);
    EXPECT_EQ (pairs[2].target, "/n");
    EXPECT_TRUE (pairs[2].dataIsNull);
    EXPECT_EQ (pairs[3].data, "7");
}

TEST (XUtilityPairBuffer, TextDataWithoutZeroEndsBeforeTheLastByte)
{
    auto buffer = xbytes ("/CTL:abc\r");
    int end = -1;
    auto pairs = xreadAllPairs (buffer, end);

    ASSERT_EQ (pairs.size(), 1u);
    EXPECT_EQ (pairs[0].data, "abc");
    EXPECT_EQ (end, 9);
}

TEST (XUtilityPairBuffer, MalformedSegmentsGiveFalseAndKeepThePosition)
{
    struct Case { std::string buffer; int position; };
    const Case cases[] =
    {
        { "abc:12\r", 0 },     // no leading "/"
        { "/ab;c:12\r", 0 },   // ";" inside the target
        { "/ab\rc:1\r", 0 },   // carriage return inside the target
        { "/abc", 0 },         // no ":"
        { "/abc:12", 0 },      // numeric data without end
        { "/CTL:", 0 },        // ":" in the last byte
        { "/abc:1\r", 7 },     // at the end
        { "/abc:1\r", 99 },    // beyond the end
        { "/abc:1\r", -1 },    // negative
    };

    for (auto& c : cases)
    {
        auto buffer = xbytes (c.buffer);
        int position = c.position;
        const juce::uint8* target = buffer.data();
        const juce::uint8* data = buffer.data();
        int targetLength = 5, dataLength = 5;

        EXPECT_FALSE (XUtility::XobtainNextTargetDataPairFromBuffer (buffer.data(), (int) buffer.size(), position,
                                                                     target, targetLength, data, dataLength)) << c.buffer;
        EXPECT_EQ (position, c.position);
        EXPECT_EQ (target, nullptr);
        EXPECT_EQ (data, nullptr);
        EXPECT_EQ (targetLength, 0);
        EXPECT_EQ (dataLength, 0);
    }

    int position = 0;
    const juce::uint8* target = nullptr;
    const juce::uint8* data = nullptr;
    int targetLength = 0, dataLength = 0;
    EXPECT_FALSE (XUtility::XobtainNextTargetDataPairFromBuffer (nullptr, 10, position, target, targetLength, data, dataLength));
}

TEST (XUtilityPairBuffer, AppendsSegmentsExactly)
{
    auto abc = xbytes ("/abc"), def = xbytes ("/def"), v12 = xbytes ("12"), v34 = xbytes ("34");

    Bytes buffer (16, 0xEE);
    int position = 0;
    ASSERT_TRUE (XUtility::XaddNextNumericSegmentToBuffer (buffer.data(), 16, position, abc.data(), 4, v12.data(), 2));
    EXPECT_EQ (position, 8);
    EXPECT_EQ (xtext (buffer.data(), 8), "/abc:12\r");
    ASSERT_TRUE (XUtility::XaddNextNumericSegmentToBuffer (buffer.data(), 16, position, def.data(), 4, v34.data(), 2));
    EXPECT_EQ (position, 16);
    EXPECT_EQ (xtext (buffer.data(), 16), "/abc:12;/def:34\r");

    // One byte too small: the second segment is refused and nothing changes.
    Bytes small (15, 0xEE);
    position = 0;
    ASSERT_TRUE (XUtility::XaddNextNumericSegmentToBuffer (small.data(), 15, position, abc.data(), 4, v12.data(), 2));
    auto before = small;
    EXPECT_FALSE (XUtility::XaddNextNumericSegmentToBuffer (small.data(), 15, position, def.data(), 4, v34.data(), 2));
    EXPECT_EQ (position, 8);
    EXPECT_EQ (small, before);

    EXPECT_FALSE (XUtility::XaddNextNumericSegmentToBuffer (nullptr, 100, position, def.data(), 4, v34.data(), 2));
    position = -3;
    EXPECT_FALSE (XUtility::XaddNextNumericSegmentToBuffer (buffer.data(), 16, position, def.data(), 4, v34.data(), 2));
}

TEST (XUtilityPairBuffer, WrittenSegmentsReadBack)
{
    const std::vector<std::pair<std::string, std::string>> segments =
        { { "/gain/1", "-12.5" }, { "/mute", "" }, { "/CTL/name", "42" }, { "/eq/3/freq", "1000" } };

    Bytes buffer (64, 0);
    int position = 0;

    for (auto& [target, data] : segments)
    {
        auto t = xbytes (target), d = xbytes (data);
        ASSERT_TRUE (XUtility::XaddNextNumericSegmentToBuffer (buffer.data(), (int) buffer.size(), position,
                                                               t.data(), (int) t.size(), d.data(), (int) d.size()));
    }

    buffer.resize ((size_t) position);
    int end = -1;
    auto pairs = xreadAllPairs (buffer, end);

    // The "/CTL" segment's data runs to a zero byte, which numeric writing does not give it: it
    // swallows the rest of the buffer. This is why the writer warns about such targets.
    ASSERT_EQ (pairs.size(), 3u);
    EXPECT_EQ (pairs[0].data, "-12.5");
    EXPECT_TRUE (pairs[1].dataIsNull);
    EXPECT_EQ (pairs[2].target, "/CTL/name");
    EXPECT_EQ (pairs[2].data, "42;/eq/3/freq:1000");
}

//==============================================================================
// FIR coefficient files
//==============================================================================

namespace
{
    std::vector<juce::uint32> xwords (const juce::MemoryBlock& block)
    {
        std::vector<juce::uint32> words;

        for (size_t i = 0; i + 4 <= block.getSize(); i += 4)
            words.push_back (juce::ByteOrder::bigEndianInt (static_cast<const char*> (block.getData()) + i));

        return words;
    }

    std::vector<float> xfloats (const juce::MemoryBlock& block)
    {
        std::vector<float> values;

        for (auto word : xwords (block))
        {
            float value;
            std::memcpy (&value, &word, 4);
            values.push_back (value);
        }

        return values;
    }
}

TEST (XUtilityFIR, StoresBigEndianSingles)
{
    auto file = xwriteFile ("fir", "c.txt", "0.5\n-0.25\n1e-3\n");
    juce::MemoryBlock block;
    juce::String error ("untouched");

    ASSERT_TRUE (XUtility::XloadFIRCoefficientFromFile (file, block, 16, error));
    EXPECT_EQ (xwords (block), (std::vector<juce::uint32> { 0x3F000000u, 0xBE800000u, 0x3A83126Fu }));
    EXPECT_EQ (error, "untouched");
}

TEST (XUtilityFIR, SplitsNumbersAtLineBreaksBlanksAndCommas)
{
    struct Case { std::string content; std::vector<float> expected; };
    const Case cases[] =
    {
        { "0.5\t-0.25\t1e-3\n", { 0.5f } },                    // tabs do not separate numbers
        { "0.5\r\n-0.25\r\n0.125", { 0.5f, -0.25f, 0.125f } },  // last number without line break
        { "1, 2 ,3,,4", { 1.0f, 2.0f, 3.0f, 4.0f } },
        { "coef: 0.5; x=+2.5e1;", { 0.5f, 25.0f } },            // text skipped, ";" ignored
        { "-.5\n.\n--1\n", { -0.5f, 0.0f, 0.0f } },             // not a number reads as 0
        { "0.5\n1\xC3\xA9" "2 7\n", { 0.5f, 2.0f, 7.0f } },     // non-ASCII discards "1\xC3" only
        { "\xEF\xBB\xBF" "3\n", { 3.0f } },                     // byte-order mark skipped
    };

    for (auto& c : cases)
    {
        auto file = xwriteFile ("fir-split", "c.txt", c.content);
        juce::MemoryBlock block;
        juce::String error;

        ASSERT_TRUE (XUtility::XloadFIRCoefficientFromFile (file, block, 16, error)) << c.content;
        EXPECT_EQ (xfloats (block), c.expected) << c.content;
    }
}

TEST (XUtilityFIR, ReportsMissingEmptyAndOversizedFiles)
{
    auto folder = HVTest::XmakeScratchFolder ("fir-errors");
    juce::MemoryBlock block ("keep", 4);
    juce::String error;

    auto missing = folder.getChildFile ("missing.txt");
    EXPECT_FALSE (XUtility::XloadFIRCoefficientFromFile (missing, block, 16, error));
    EXPECT_EQ (error, "Cannot open file : " + missing.getFullPathName());

    error.clear();
    EXPECT_FALSE (XUtility::XloadFIRCoefficientFromFile (folder, block, 16, error));
    EXPECT_EQ (error, "Cannot open file : " + folder.getFullPathName());

    const juce::String noData ("No coefficient data available in file! Please select the correct file and retry.");

    for (auto content : { std::string(), std::string ("no numbers here\n") })
    {
        error.clear();
        EXPECT_FALSE (XUtility::XloadFIRCoefficientFromFile (xwriteFile ("fir-empty", "c.txt", content), block, 16, error));
        EXPECT_EQ (error, noData);
    }

    error.clear();
    EXPECT_FALSE (XUtility::XloadFIRCoefficientFromFile (xwriteFile ("fir-many", "c.txt", "1\n2\n3\n"), block, 2, error));
    EXPECT_EQ (error, "Number of coefficient data is : 3 which is larger than the max number of Tap defined in FIR "
                      "filter. Either increase the number of Tap or decrease the number of coefficients in file.");

    EXPECT_EQ (xblockText (block), "keep");

    ASSERT_TRUE (XUtility::XloadFIRCoefficientFromFile (xwriteFile ("fir-exact", "c.txt", "1\n2\n"), block, 2, error));
    EXPECT_EQ (block.getSize(), 8u);

    // A 100 MB file is refused by its size before anything is read (sparse: nothing is written).
    auto huge = xwriteFile ("fir-huge", "c.txt", "1\n2\n");
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 100u * 1024u * 1024u);
    block = juce::MemoryBlock ("keep", 4);
    EXPECT_FALSE (XUtility::XloadFIRCoefficientFromFile (huge, block, 4096, error));
    EXPECT_EQ (error, "Cannot open file : " + huge.getFullPathName());
    EXPECT_EQ (xblockText (block), "keep");
}

TEST (XUtilityFIR, NegativeZeroKeepsItsSignAndHugeValuesAreClamped)
{
    auto file = xwriteFile ("fir-edges", "e.txt", "-0\n1e9999999999\n-1e9999999999\n1e-9999999999\n3.5e38\n");
    juce::MemoryBlock block;
    juce::String error;
    ASSERT_TRUE (XUtility::XloadFIRCoefficientFromFile (file, block, 8, error));
    const auto values = xfloats (block);
    ASSERT_EQ (values.size(), 5u);
    EXPECT_EQ (values[0], 0.0f);
    EXPECT_TRUE (std::signbit (values[0]));
    EXPECT_EQ (values[1], std::numeric_limits<float>::max());
    EXPECT_EQ (values[2], -std::numeric_limits<float>::max());
    EXPECT_EQ (values[3], 0.0f);
    EXPECT_EQ (values[4], std::numeric_limits<float>::max());

    // The stored bytes of -0 are 80 00 00 00.
    EXPECT_EQ (static_cast<const juce::uint8*> (block.getData())[0], 0x80);
}

TEST (XUtilityFIR, ParsingIgnoresTheNumericLocale)
{
    const char* previous = std::setlocale (LC_NUMERIC, nullptr);
    std::string saved = previous != nullptr ? previous : "C";

    if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale (LC_NUMERIC, "de_DE") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";

    auto file = xwriteFile ("fir-locale", "c.txt", "0.5\n");
    juce::MemoryBlock block;
    juce::String error;
    auto ok = XUtility::XloadFIRCoefficientFromFile (file, block, 4, error);
    std::setlocale (LC_NUMERIC, saved.c_str());

    ASSERT_TRUE (ok);
    EXPECT_EQ (xfloats (block), std::vector<float> { 0.5f });
}

//==============================================================================
// Loading whole files
//==============================================================================

TEST (XUtilityLoadFile, LoadsTheExactBytes)
{
    std::string content ("\x00\x01zz\xff\r\n", 7);
    auto file = xwriteFile ("load", "d.bin", content);

    std::unique_ptr<juce::uint8[]> data;
    juce::uint32 size = 0;
    ASSERT_TRUE (XUtility::XloadDataFromFile (file.getFullPathName(), data, size));
    EXPECT_EQ (size, 7u);
    EXPECT_EQ (xtext (data.get(), (int) size), content);
}

TEST (XUtilityLoadFile, RefusesWhatIsNoReadableFile)
{
    auto file = xwriteFile ("load-bad", "empty.bin", "");
    const juce::String paths[] = { file.getFullPathName(), file.getParentDirectory().getFullPathName(),
                                   file.getSiblingFile ("missing").getFullPathName(), "relative/name.bin", "" };

    for (auto& path : paths)
    {
        std::unique_ptr<juce::uint8[]> data (new juce::uint8[4]);
        juce::uint32 size = 99;
        EXPECT_FALSE (XUtility::XloadDataFromFile (path, data, size)) << path;
        EXPECT_EQ (data, nullptr);
        EXPECT_EQ (size, 0u);
    }
}
