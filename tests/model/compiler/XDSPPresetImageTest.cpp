#include <gtest/gtest.h>

#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "model/support/XLogCapture.h"

#include <juce_cryptography/juce_cryptography.h>

using HVTest::XLogCapture;

namespace
{
    constexpr juce::uint64 C_device = 5150;

    juce::File xcacheFile()
    {
        return XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (C_device) + "_Preset.dat");
    }

    const juce::uint8* xblock (XDSPQueltaPreset& bank, juce::uint16 preset)
    {
        juce::uint32 length = 0;
        return bank.XgetFilledPresetBuffer (preset, &length);
    }

    // A Devozi cache block: header with number and length, then the text.
    std::string xdevoziBlock (int preset, const std::string& text, juce::uint32 claimedLength)
    {
        std::string block (80, '\xFF');
        XDeviceImageBytes::XwriteBigEndianShort (reinterpret_cast<juce::uint8*> (&block[0]), (juce::uint16) preset);
        XDeviceImageBytes::XwriteBigEndianInt (reinterpret_cast<juce::uint8*> (&block[2]), claimedLength);
        return block + text;
    }

    void xwriteCache (const std::string& bytes)
    {
        xcacheFile().replaceWithData (bytes.data(), bytes.size());
    }
}

//==============================================================================
// Virentol blocks
//==============================================================================

TEST (DSPPresetImage, VirentolEnabledPresetHeader)
{
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    ASSERT_TRUE (bank->XenablePreset (3, "Evening1", true));

    const auto* block = xblock (*bank, 3);
    ASSERT_NE (block, nullptr);
    EXPECT_EQ (block[0], 0);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (block + 1), 8), "Evening1");
    EXPECT_EQ (std::count (block + 9, block + 33, 0), 24);
    EXPECT_EQ (block[65], 0xFF);
    EXPECT_EQ (std::count (block + 33, block + 65, (juce::uint8) 0xFF), 32);
    EXPECT_EQ (std::count (block + 66, block + 20992, (juce::uint8) 0xFF), 20992 - 66);
    EXPECT_TRUE (bank->XhasPreset (3));
    EXPECT_EQ (bank->XgetPresetName (3), "Evening1");
    EXPECT_FALSE (bank->XhasPreset (4));
}

TEST (DSPPresetImage, VirentolValuesFillTheirSlotsUpToIndex4093)
{
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    bank->XenablePreset (0, "p", false);

    ASSERT_TRUE (bank->XwriteNextPresetValue (0, -2));
    ASSERT_TRUE (bank->XwriteNextDisabledPresetValue (0));

    for (int i = 2; i < 4093; ++i)
        ASSERT_TRUE (bank->XwriteNextDisabledPresetValue (0));

    ASSERT_TRUE (bank->XwriteNextPresetValue (0, 0x01020304));
    EXPECT_FALSE (bank->XwriteNextPresetValue (0, 9));
    EXPECT_FALSE (bank->XwriteNextDisabledPresetValue (0));

    const auto* block = xblock (*bank, 0);
    const juce::uint8 first[] = { 0xFF, 0xFF, 0xFF, 0xFE };
    const juce::uint8 last[] = { 1, 2, 3, 4 };
    EXPECT_EQ (block[512], 0);
    EXPECT_EQ (std::memcmp (block + 4608, first, 4), 0);
    EXPECT_EQ (block[513], 0xFF);                          // disabled: enable byte and value stay
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (block + 4612), 0xFFFFFFFFu);
    EXPECT_EQ (block[4605], 0);
    EXPECT_EQ (std::memcmp (block + 20980, last, 4), 0);
    EXPECT_EQ (block[4606], 0xFF);
    EXPECT_EQ (block[20984], 0xFF);

    juce::uint32 length = 0;
    bank->XgetFilledPresetBuffer (0, &length);
    EXPECT_EQ (length, 20992u);
}

//==============================================================================
// Devozi blocks
//==============================================================================

TEST (DSPPresetImage, DevoziRecordsTextAndHeader)
{
    XLogCapture log;
    XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
    ASSERT_TRUE (bank->XenablePreset (7, "Show", false));
    EXPECT_EQ (bank->xgetBlock (7)->getSize(), 80u);       // text allocated on first use

    ASSERT_TRUE (bank->XwriteNextPresetValue (7, "/DSP/A", 5));
    ASSERT_TRUE (bank->XwriteNextPresetValue (7, "/DSP/B", -7));

    juce::uint32 length = 0;
    const auto* block = bank->XgetFilledPresetBuffer (7, &length);
    EXPECT_EQ (length, 99u);
    EXPECT_EQ (bank->xgetFilledSize (7), 99u);
    const juce::uint8 header[] = { 0x00, 0x07, 0x00, 0x00, 0x00, 0x13, 0x00 };
    EXPECT_EQ (std::memcmp (block, header, 7), 0);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (block + 7), 4), "Show");
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (block + 80), 19), "/DSP/A:5;/DSP/B:-7\r");
    EXPECT_EQ (bank->XgetPresetName (7), "Show");
    EXPECT_EQ (log.XgetText(), juce::String());

    ASSERT_TRUE (bank->XwriteNextPresetValue (7, "/CTL/1", 1));
    EXPECT_TRUE (log.XcontainsLine ("Detected writing numeric data to CTL and D_B target. Warning this can cause error !!!!"));
}

TEST (DSPPresetImage, DevoziTextStopsAtItsCap)
{
    XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
    bank->XenablePreset (0, "big", false);
    const juce::String target ("/DSP/" + juce::String::repeatedString ("x", 1000));

    int records = 0;
    while (bank->XwriteNextPresetValue (0, target, 1))
        ++records;

    EXPECT_EQ (records, 1048576 / 1008);
    EXPECT_LE (bank->xgetFilledSize (0), 80u + 1048576u);
    EXPECT_LE (bank->xgetBlock (0)->getSize(), (size_t) XDSPDevoziPreset::C_blockSize);
    EXPECT_FALSE (bank->XwriteNextPresetValue (1, target, 1));   // no block
}

TEST (DSPPresetImage, DevoziEnabledWithoutValuesIsNotHeld)
{
    XLogCapture log;
    XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
    bank->XsetDeviceID (C_device);
    bank->XenablePreset (1, "empty", false);
    bank->XenablePreset (2, "full", false);
    bank->XwriteNextPresetValue (2, "/DSP/A", 1);
    bank->XgenerateAllHash();

    EXPECT_FALSE (bank->XhasPreset (1));
    EXPECT_EQ (bank->XgetHash (1), juce::String());
    EXPECT_TRUE (bank->XhasPreset (2));
    EXPECT_EQ (bank->XgetHash (2).length(), 32);

    ASSERT_TRUE (bank->XwriteToCacheFile());
    EXPECT_EQ (xcacheFile().getSize(), 80 + 9);
}

//==============================================================================
// Hashes
//==============================================================================

TEST (DSPPresetImage, HashIsTakenWithErasedHashBytesSoItSurvivesBeingWritten)
{
    XDSPVirentolPreset::Ptr virentol (new XDSPVirentolPreset());
    virentol->XenablePreset (0, "a", false);
    virentol->XwriteNextPresetValue (0, 11);
    const auto first = virentol->XgenerateHash (0);

    const auto* block = xblock (*virentol, 0);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (block + 33), 32), first.toStdString());
    EXPECT_EQ (virentol->XgenerateHash (0), first);

    juce::MemoryBlock erased (block, 20992);
    std::memset (static_cast<char*> (erased.getData()) + 33, 0xFF, 32);
    EXPECT_EQ (first, juce::MD5 (erased).toHexString());

    XDSPDevoziPreset::Ptr devozi (new XDSPDevoziPreset());
    devozi->XenablePreset (0, "a", false);
    devozi->XwriteNextPresetValue (0, "/DSP/A", 3);
    const auto devoziHash = devozi->XgenerateHash (0);
    EXPECT_EQ (devozi->XgenerateHash (0), devoziHash);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (xblock (*devozi, 0) + 39), 32), devoziHash.toStdString());
}

//==============================================================================
// Slot numbers and sizes
//==============================================================================

TEST (DSPPresetImage, SlotsOutOfRangeAreRefusedWithTheirOwnLines)
{
    XLogCapture log;
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    bank->XinitializePresetHeader (C_device);
    EXPECT_EQ (bank->XgetNumOfPresets(), 70u);

    juce::uint32 length = 99;
    EXPECT_FALSE (bank->XenablePreset (70, "x", false));
    EXPECT_FALSE (bank->XhasPreset (70));
    EXPECT_EQ (bank->XgenerateHash (70), juce::String());
    EXPECT_EQ (bank->XgetPresetName (70), juce::String());
    EXPECT_EQ (bank->XgetFilledPresetBuffer (70, &length), nullptr);
    EXPECT_EQ (bank->XgetEntirePresetBuffer (70, &length), nullptr);
    EXPECT_EQ (bank->XgetHash (70), juce::String());
    bank->XclearPreset (70);
    bank->XupdatePresetDataSize (70, 1);
    EXPECT_EQ (bank->XgetFilledPresetBuffer (69, &length), nullptr);
    EXPECT_EQ (length, 99u);

    for (const char* line : { "XDSPQueltaPreset->XenablePreset: Invalid preset ID:70",
                              "XDSPQueltaPreset->XhasPreset: Invalid preset ID:70",
                              "XDSPVirentolPreset->XgenerateHash: Invalid preset ID:70",
                              "XDSPVirentolPreset->XgetPresetName: Invalid preset ID:70",
                              "XDSPQueltaPreset->XgetFilledPresetBuffer: Invalid preset ID:70",
                              "XDSPQueltaPreset->XgetEntirePresetBuffer: Invalid preset ID:70",
                              "XDSPQueltaPreset->XgetHash: Invalid preset ID:70",
                              "XDSPQueltaPreset->XclearPreset: Invalid preset ID:70",
                              "XDSPQueltaPreset->XupdatePresetDataSize: Invalid preset ID:70",
                              "XDSPQueltaPreset->XgetFilledPresetBuffer: Null buffer detected" })
        EXPECT_TRUE (log.XcontainsLine (line)) << line;

    XDSPDevoziPreset::Ptr devozi (new XDSPDevoziPreset());
    EXPECT_FALSE (devozi->XwriteNextPresetValue (200, "/DSP/A", 1));
    EXPECT_TRUE (log.XcontainsLine ("XDSPDevoziPreset->XwriteNextPresetValue: Invalid preset ID:200"));
    EXPECT_FALSE (devozi->XwriteNextPresetValue (0, 1));
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaPreset::XwriteNextPresetValue: Program error, should not be called"));
}

TEST (DSPPresetImage, DeviceSizesAreCheckedBeforeTheyDriveAHashOrASend)
{
    XLogCapture log;
    XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
    bank->XenablePreset (4, "read", false);

    bank->XupdatePresetDataSize (4, -1);
    EXPECT_EQ (bank->xgetFilledSize (4), 80u);
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaPreset->XupdatePresetDataSize: Negative size refused:-1"));

    bank->XupdatePresetDataSize (4, 0x7FFFFFFF);
    EXPECT_EQ (bank->xgetFilledSize (4), XDSPDevoziPreset::C_blockSize);
    EXPECT_EQ (bank->xgetBlock (4)->getSize(), (size_t) XDSPDevoziPreset::C_blockSize);
    EXPECT_EQ (bank->XgenerateHash (4).length(), 32);

    // A proxy reads a whole block into a slot that had none.
    juce::uint32 length = 0;
    auto* buffer = bank->XgetEntirePresetBuffer (9, &length);
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (length, XDSPDevoziPreset::C_blockSize);
    EXPECT_EQ (buffer[length - 1], 0xFF);
    EXPECT_EQ (bank->xgetFilledSize (9), 80u);

    bank->XclearPreset (9);
    EXPECT_EQ (bank->xgetBlock (9), nullptr);
}

//==============================================================================
// Cache files
//==============================================================================

TEST (DSPPresetImage, VirentolCacheHoldsEverySlotAndReloadsTheDefinedOnes)
{
    XLogCapture log;
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    bank->XsetDeviceID (C_device);
    bank->XenablePreset (0, "zero", false);
    bank->XenablePreset (5, "five", true);
    bank->XwriteNextPresetValue (5, 55);
    bank->XgenerateAllHash();
    ASSERT_TRUE (bank->XwriteToCacheFile());
    EXPECT_EQ (xcacheFile().getSize(), 4198400);

    XDSPVirentolPreset::Ptr readBack (new XDSPVirentolPreset());
    readBack->XsetDeviceID (C_device);
    readBack->XenablePreset (7, "stale", false);
    ASSERT_TRUE (readBack->XloadFromCacheFile());

    for (juce::uint16 preset = 0; preset < 200; ++preset)
        EXPECT_EQ (readBack->XhasPreset (preset), preset == 0 || preset == 5) << preset;

    EXPECT_EQ (std::memcmp (xblock (*readBack, 5), xblock (*bank, 5), 20992), 0);
    EXPECT_EQ (readBack->XgetPresetName (5), "five");
}

TEST (DSPPresetImage, TruncatedVirentolCacheKeepsTheWholeBlocks)
{
    XLogCapture log;
    XDSPVirentolPreset::Ptr bank (new XDSPVirentolPreset());
    bank->XsetDeviceID (C_device);
    bank->XenablePreset (0, "zero", false);
    bank->XenablePreset (1, "one", false);
    ASSERT_TRUE (bank->XwriteToCacheFile());
    xwriteCache (HVTest::XreadBytes (xcacheFile()).substr (0, 20992 + 100));

    XDSPVirentolPreset::Ptr readBack (new XDSPVirentolPreset());
    readBack->XsetDeviceID (C_device);
    ASSERT_TRUE (readBack->XloadFromCacheFile());
    EXPECT_TRUE (readBack->XhasPreset (0));
    EXPECT_FALSE (readBack->XhasPreset (1));
    EXPECT_TRUE (log.XcontainsLine ("XDSPVirentolPreset->XloadFromCacheFile: File ends inside the block of preset:1"));
}

TEST (DSPPresetImage, DevoziCacheRoundTrips)
{
    XLogCapture log;
    XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
    bank->XsetDeviceID (C_device);

    for (juce::uint16 preset : { 0, 17, 199 })
    {
        bank->XenablePreset (preset, "P" + juce::String (preset), preset == 17);
        bank->XwriteNextPresetValue (preset, "/DSP/GAIN", preset);
    }

    bank->XgenerateAllHash();
    ASSERT_TRUE (bank->XwriteToCacheFile());

    XDSPDevoziPreset::Ptr readBack (new XDSPDevoziPreset());
    readBack->XsetDeviceID (C_device);
    ASSERT_TRUE (readBack->XloadFromCacheFile());

    for (juce::uint16 preset = 0; preset < 200; ++preset)
    {
        const bool held = preset == 0 || preset == 17 || preset == 199;
        ASSERT_EQ (readBack->XhasPreset (preset), held) << preset;

        if (held)
        {
            EXPECT_EQ (readBack->XgetHash (preset), bank->XgetHash (preset));
            EXPECT_EQ (readBack->xgetFilledSize (preset), bank->xgetFilledSize (preset));
            EXPECT_EQ (std::memcmp (xblock (*readBack, preset), xblock (*bank, preset), bank->xgetFilledSize (preset)), 0);
        }
    }
}

TEST (DSPPresetImage, DamagedDevoziCachesLoadWhatComesBeforeTheDamage)
{
    struct Case { const char* name; std::string file; int loaded[3]; const char* line; };
    const Case cases[] =
    {
        { "text ends early", xdevoziBlock (1, "/A:1\r", 5) + xdevoziBlock (2, "/B:2", 5), { 1, -1, -1 },
          "Cannot read in full data segment of size :5" },
        { "number out of range is skipped by its length", xdevoziBlock (300, "/A:1\r", 5) + xdevoziBlock (3, "/C:3\r", 5), { 3, -1, -1 },
          "Invalid preset ID, data segment skipped:300" },
        { "length beyond the cap stops", xdevoziBlock (4, "/D:4\r", 5) + xdevoziBlock (5, "", 0x7FFFFFFF) + xdevoziBlock (6, "/F:6\r", 5), { 4, -1, -1 },
          "Invalid data segment size, loading stops:2147483647" },
        { "skip past the end stops", xdevoziBlock (7, "/G:7\r", 5) + xdevoziBlock (201, "", 1000), { 7, -1, -1 },
          "Invalid preset ID, data segment skipped:201" },
        { "header cut short", xdevoziBlock (8, "/H:8\r", 5) + std::string (40, '\0'), { 8, -1, -1 }, nullptr },
    };

    for (const auto& c : cases)
    {
        XLogCapture log;
        xwriteCache (c.file);
        XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
        bank->XsetDeviceID (C_device);
        ASSERT_TRUE (bank->XloadFromCacheFile()) << c.name;

        int held = 0;
        for (juce::uint16 preset = 0; preset < 200; ++preset)
            held += bank->XhasPreset (preset) ? 1 : 0;

        EXPECT_EQ (held, 1) << c.name;
        EXPECT_TRUE (bank->XhasPreset ((juce::uint16) c.loaded[0])) << c.name;

        if (c.line != nullptr)
            EXPECT_TRUE (log.XcontainsLine (c.line)) << c.name;
    }
}

TEST (DSPPresetImage, CacheNeedsADeviceAndAFile)
{
    XLogCapture log;
    XDSPDevoziPreset::Ptr devozi (new XDSPDevoziPreset());
    XDSPVirentolPreset::Ptr virentol (new XDSPVirentolPreset());

    EXPECT_FALSE (devozi->XwriteToCacheFile());
    EXPECT_FALSE (devozi->XloadFromCacheFile());
    EXPECT_FALSE (virentol->XwriteToCacheFile());
    EXPECT_FALSE (virentol->XloadFromCacheFile());

    for (const char* line : { "XDSPDevoziPreset->XwriteToCacheFile: Cannot read, device ID 0",
                              "XDSPDevoziPreset->XloadFromCacheFile: Cannot load, device ID 0",
                              "XDSPVirentolPreset->XwriteToCacheFile: Cannot read, device ID 0",
                              "XDSPVirentolPreset->XloadFromCacheFile: Cannot load, device ID 0" })
        EXPECT_TRUE (log.XcontainsLine (line)) << line;

    devozi->XsetDeviceID (C_device);
    EXPECT_FALSE (devozi->XloadFromCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPDevoziPreset->XloadFromCacheFile: File Not Found" + xcacheFile().getFullPathName()));
}
