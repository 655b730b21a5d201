#include "model/firmware/XDevoziFirmware.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "model/firmware/XFirmwareFileReader.h"

#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"
#include "support/TestEnvironment.h"
#include "support/XFirmwareFixtures.h"

#include <gtest/gtest.h>

using namespace HVFirmwareFixtures;

namespace
{
    const juce::String C_untouched ("untouched");

    juce::String xmessage (int id)   { return XLiteral::XgetText (id); }

    class FirmwareImageTest : public ::testing::Test
    {
    protected:
        juce::File folder = HVTest::XmakeScratchFolder ("firmware-" + juce::String (::testing::UnitTest::GetInstance()->current_test_info()->name()));

        juce::File xwrite (const juce::String& name, const juce::MemoryBlock& bytes)
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (XwriteFile (file, bytes));
            return file;
        }
    };

    // Rewrites the uncompressed size of every entry header of a stored archive, so that the
    // archive announces a size it does not hold.
    void xannounceEntrySize (juce::MemoryBlock& zip, juce::uint32 size)
    {
        auto* bytes = static_cast<juce::uint8*> (zip.getData());

        for (size_t i = 0; i + 46 <= zip.getSize(); ++i)
        {
            const auto signature = juce::ByteOrder::littleEndianInt (bytes + i);

            if (signature == 0x04034b50)        // local header: size at 22
                std::memcpy (bytes + i + 22, &size, 4);
            else if (signature == 0x02014b50)   // central header: size at 24
                std::memcpy (bytes + i + 24, &size, 4);
        }
    }
}

//==============================================================================
// Devozi image file

TEST_F (FirmwareImageTest, DevoziImageWithTheComplementedCRCLoadsAndAnyChangedByteAfterTheCRCIsRefused)
{
    const auto image = XmakeDevoziImage (0x5020, XmakePayload (300));

    XDevoziFirmware good;
    auto goodFile = xwrite ("good.zip", XmakeZip ({ { "image", image } }));
    juce::String error (C_untouched);
    ASSERT_TRUE (good.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, goodFile, error));
    EXPECT_EQ (error, C_untouched);
    EXPECT_EQ (good.XgetBootIDHigh(), 0x50);
    EXPECT_EQ (good.XgetBootIDLow(), 0x20);
    // The zip file, not the image, is what is uploaded.
    EXPECT_EQ (good.XgetDataLength(), (juce::uint32) goodFile.getSize());

    for (size_t position : { (size_t) 4, (size_t) 8, (size_t) 9, image.getSize() - 1 })
    {
        auto changed = image;
        static_cast<juce::uint8*> (changed.getData())[position] ^= 0x01;
        auto file = xwrite ("changed.zip", XmakeZip ({ { "image", changed } }));

        XDevoziFirmware firmware;
        juce::String text;
        EXPECT_FALSE (firmware.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, text)) << position;
        EXPECT_EQ (text, "Invalid CRC32 checksum") << position;
        EXPECT_EQ (firmware.XgetDataLength(), 0u);
    }
}

TEST_F (FirmwareImageTest, NineByteImageWithLengthOneLoadsEightBytesFailSilentlyAndAWrongLengthIsNamed)
{
    juce::MemoryBlock nine (9, true);
    xputBigEndian32 (static_cast<juce::uint8*> (nine.getData()) + 4, 1);
    static_cast<juce::uint8*> (nine.getData())[8] = 0x61;
    XsealImage (nine);

    XDevoziFirmware loaded;
    auto nineFile = xwrite ("nine.zip", XmakeZip ({ { "i", nine } }));
    juce::String error (C_untouched);
    EXPECT_TRUE (loaded.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, nineFile, error));
    EXPECT_EQ (loaded.XgetBootIDHigh(), 0x61);
    EXPECT_EQ (loaded.XgetBootIDLow(), 0);

    juce::MemoryBlock eight (8, true);
    xputBigEndian32 (static_cast<juce::uint8*> (eight.getData()) + 4, 0);
    XsealImage (eight);
    XDevoziFirmware short8;
    auto eightFile = xwrite ("eight.zip", XmakeZip ({ { "i", eight } }));
    error = C_untouched;
    EXPECT_FALSE (short8.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, eightFile, error));
    EXPECT_EQ (error, C_untouched);

    auto wrongLength = XmakeDevoziImage (0x5020, XmakePayload (40));
    xputBigEndian32 (static_cast<juce::uint8*> (wrongLength.getData()) + 4, 40);
    XsealImage (wrongLength);
    XDevoziFirmware lengthFirmware;
    auto lengthFile = xwrite ("length.zip", XmakeZip ({ { "i", wrongLength } }));
    EXPECT_FALSE (lengthFirmware.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, lengthFile, error));
    EXPECT_EQ (error, "Detected invalid Devozi DSP fimware file!");

    XDevoziFirmware missing;
    auto nowhere = folder.getChildFile ("nowhere.zip");
    EXPECT_FALSE (missing.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, nowhere, error));
    EXPECT_EQ (error, xmessage (450) + nowhere.getFullPathName());
}

TEST_F (FirmwareImageTest, DevoziBootIDAcceptanceFollowsTheBoardFamilies)
{
    struct Case { juce::uint16 device, file; bool accepted; const char* shown; };
    const Case cases[] =
    {
        { 0x5021, 0x5020, true,  "" },
        { 0x5020, 0x5021, true,  "" },
        { 0x6122, 0x6124, true,  "" },
        { 0x6124, 0x6120, true,  "" },
        { 0x3022, 0x6024, true,  "" },
        { 0x6024, 0x3022, true,  "" },
        { 0x4001, 0x4001, true,  "" },
        { 0x4001, 0x4002, false, "40 2->4001" },
        { 0x5020, 0x6120, false, "6120->5020" },
        { 0x5020, 0x0512, false, " 512->5020" },
        { 0x6120, 0x6125, false, "6125->6120" },
        { 0x3022, 0x6120, false, "6120->3022" },
    };

    for (const auto& c : cases)
    {
        auto file = xwrite ("boot.zip", XmakeDevoziImageFile (c.file, XmakePayload (64)));
        XDevoziFirmware firmware;
        juce::String error (C_untouched);
        ASSERT_TRUE (firmware.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, error));
        EXPECT_EQ (firmware.XvalidateFirmwareData (c.device, 0, error), c.accepted) << juce::String::toHexString (c.device);
        EXPECT_EQ (error, c.accepted ? C_untouched : xmessage (213) + c.shown);
    }
}

//==============================================================================
// Virentol trailer

TEST_F (FirmwareImageTest, VirentolTrailerIsCheckedAndItsBootIDRewritten)
{
    auto file = xwrite ("diag.img", XmakeVirentolImage (XmakePayload (100), "4040", "00"));

    XQueltaFirmware firmware;
    juce::String error (C_untouched);
    ASSERT_TRUE (firmware.XloadFirmwareFile (QueltaFirmwareTypeVirentolImg, file, error));
    EXPECT_EQ (firmware.XgetFirmwareType(), QueltaFirmwareTypeVirentolImg);
    EXPECT_TRUE (firmware.XvalidateFirmwareData (0x4040, 0, error));
    EXPECT_EQ (error, C_untouched);

    EXPECT_FALSE (firmware.XvalidateFirmwareData (0x4001, 0, error));
    EXPECT_EQ (error, xmessage (213) + "0x4040->4001");
    EXPECT_FALSE (firmware.XvalidateFirmwareData (0x4040, 1, error));
    EXPECT_EQ (error, xmessage (213) + "0x00->1");

    firmware.XreplaceFirmwareBootID (0x4001);
    EXPECT_EQ (firmware.XgetTrailerBootIDText(), "0x4001");
    EXPECT_TRUE (firmware.XvalidateFirmwareData (0x4001, 0, error));

    firmware.XreplaceFirmwareBootID (0x0A21);
    EXPECT_EQ (firmware.XgetTrailerBootIDText(), "0x a21");
    EXPECT_EQ (firmware.XgetTrailerSubTypeText(), "0x00");
    // The payload before the trailer is not touched.
    EXPECT_EQ (std::memcmp (firmware.XgetData(), XmakePayload (100).getData(), 100), 0);

    // A trailer ending early at a zero byte, and hostile trailer characters.
    auto shortText = xwrite ("short.img", XmakeVirentolImage (XmakePayload (10), "a21", "3"));
    XQueltaFirmware shortFirmware;
    ASSERT_TRUE (shortFirmware.XloadFirmwareFile (QueltaFirmwareTypeVirentolImg, shortText, error));
    EXPECT_TRUE (shortFirmware.XvalidateFirmwareData (0x0A21, 3, error));

    auto hostile = xwrite ("zzzz.img", XmakeVirentolImage (XmakePayload (10), "zzzz", "00"));
    XQueltaFirmware hostileFirmware;
    ASSERT_TRUE (hostileFirmware.XloadFirmwareFile (QueltaFirmwareTypeVirentolImg, hostile, error));
    EXPECT_FALSE (hostileFirmware.XvalidateFirmwareData (0x4040, 0, error));
    EXPECT_EQ (error, xmessage (213) + "0xzzzz->4040");
}

TEST_F (FirmwareImageTest, PlainImagesAreRefusedWhenEmptyTooLargeOrNotUnpackable)
{
    juce::String error;

    auto empty = folder.getChildFile ("empty.img");
    ASSERT_TRUE (empty.create());
    XQueltaFirmware emptyFirmware;
    EXPECT_FALSE (emptyFirmware.XloadFirmwareFile (QueltaFirmwareTypeVirentolImg, empty, error));
    EXPECT_EQ (error, xmessage (211));

    // A sparse file of 1 GiB: refused by its size, never read.
    auto sparse = folder.getChildFile ("sparse.img");
    {
        juce::FileOutputStream out (sparse);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (out.setPosition ((juce::int64) 1024 * 1024 * 1024 - 1));
        out.writeByte (1);
    }
    for (auto type : { QueltaFirmwareTypeVirentolImg, QueltaFirmwareTypeVirentolZip, QueltaFirmwareTypeAndroidZip })
    {
        XQueltaFirmware sparseFirmware;
        error.clear();
        EXPECT_FALSE (sparseFirmware.XloadFirmwareFile (type, sparse, error));
        EXPECT_EQ (error, xmessage (211));
        EXPECT_EQ (sparseFirmware.XgetDataLength(), 0u);
    }
    XDevoziFirmware sparseDevozi;
    EXPECT_FALSE (sparseDevozi.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, sparse, error));
    EXPECT_EQ (error, xmessage (211));
    sparse.deleteFile();

    // A zipped Virentol image and an Android package must unpack.
    const auto goodZip = XmakeZip ({ { "app.apk", XmakePayload (5000) } });
    auto truncated = goodZip;
    truncated.setSize (goodZip.getSize() / 2);

    for (auto type : { QueltaFirmwareTypeVirentolZip, QueltaFirmwareTypeAndroidZip })
    {
        auto good = xwrite ("good.zip", goodZip);
        XQueltaFirmware goodFirmware;
        EXPECT_TRUE (goodFirmware.XloadFirmwareFile (type, good, error));

        auto bad = xwrite ("cut.zip", truncated);
        XQueltaFirmware badFirmware;
        error.clear();
        EXPECT_FALSE (badFirmware.XloadFirmwareFile (type, bad, error));
        EXPECT_EQ (error, xmessage (214));

        auto notZip = xwrite ("plain.zip", XmakePayload (5000));
        XQueltaFirmware notZipFirmware;
        error.clear();
        EXPECT_FALSE (notZipFirmware.XloadFirmwareFile (type, notZip, error));
        EXPECT_EQ (error, xmessage (214));
    }

    // An Android package below 14 bytes cannot be one.
    auto tiny = xwrite ("tiny.zip", XmakePayload (13));
    XQueltaFirmware tinyFirmware;
    EXPECT_FALSE (tinyFirmware.XloadFirmwareFile (QueltaFirmwareTypeAndroidZip, tiny, error));
    EXPECT_EQ (error, xmessage (211));
}

TEST_F (FirmwareImageTest, HostileArchivesAreRefusedWithAMessage)
{
    juce::String error;

    // An entry that announces 1 GiB.
    auto huge = XmakeZip ({ { "devozi.img", XmakeDevoziImage (0x5020, XmakePayload (100)) } }, 0);
    xannounceEntrySize (huge, 0x40000000u);
    auto hugeFile = xwrite ("huge.zip", huge);
    XDevoziFirmware hugeFirmware;
    EXPECT_FALSE (hugeFirmware.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, hugeFile, error));
    EXPECT_EQ (error, xmessage (214));
    XQueltaFirmware hugeZip;
    error.clear();
    EXPECT_FALSE (hugeZip.XloadFirmwareFile (QueltaFirmwareTypeVirentolZip, hugeFile, error));
    EXPECT_EQ (error, xmessage (214));

    // An entry that delivers fewer bytes than it announces.
    auto lying = XmakeZip ({ { "devozi.img", XmakeDevoziImage (0x5020, XmakePayload (100)) } }, 0);
    xannounceEntrySize (lying, 200);
    auto lyingFile = xwrite ("lying.zip", lying);
    XDevoziFirmware lyingFirmware;
    error.clear();
    EXPECT_FALSE (lyingFirmware.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, lyingFile, error));
    EXPECT_EQ (error, xmessage (214));

    // A truncated archive.
    auto whole = XmakeDevoziImageFile (0x5020, XmakePayload (2000));
    whole.setSize (whole.getSize() - 30);
    auto cutFile = xwrite ("cut.zip", whole);
    XDevoziFirmware cutFirmware;
    error.clear();
    EXPECT_FALSE (cutFirmware.XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, cutFile, error));
    EXPECT_EQ (error, xmessage (214));

    // A bundle of 10,000 entries.
    Entries many;
    many.push_back ({ XDevoziFirmware::C_cpuFWPrefix + "4.1.0.zip", XmakeDevoziImageFile (0x5020, XmakePayload (10)) });
    many.push_back ({ XDevoziFirmware::C_mjFWPrefix + "6.0.xfw", XmakePayload (10) });
    for (int i = 0; i < 10000; ++i)
        many.push_back ({ "pad" + juce::String (i), juce::MemoryBlock (1, true) });
    auto manyFile = xwrite ("many.zip", XmakeZip (many, 0));

    XDevoziFirmware manyFirmware;
    error.clear();
    EXPECT_FALSE (manyFirmware.XisFirmwareIncludeCPUAndMain (0x5020, manyFile, error));
    EXPECT_EQ (error, xmessage (214));
    EXPECT_FALSE (manyFirmware.XloadFirmwareIncludeCPUAndMain (0x5020, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, manyFile));
    XDevoziFirmware manyPlain;
    error.clear();
    EXPECT_FALSE (manyPlain.XloadDataFromPlainZipFirmwareFile (QueltaFirmwareTypeDevoziXfw, manyFile, QueltaDevoziFWUpgradeTypeAllCards, error));
    EXPECT_EQ (error, xmessage (214));
}

//==============================================================================
// Bundles

TEST_F (FirmwareImageTest, BundleNamesItsPartsVersionsAndMissingPartsByBoardFamily)
{
    const auto cpu = XmakeDevoziImageFile (0x6121, XmakePayload (500));
    const auto main = XmakePayload (300, 2), fp = XmakePayload (200, 3);

    auto full = xwrite ("kemo.zip", XmakeBundle (XDevoziFirmware::C_kemoCpuFWPrefix + "2.1.zip", cpu,
                                                  XDevoziFirmware::C_kemoBTMainFWPrefix + "1.3.xfw", main,
                                                  XDevoziFirmware::C_kemoBTFPFWPrefix + "0.9.bin", fp));
    XDevoziFirmware firmware;
    juce::String error (C_untouched);
    ASSERT_TRUE (firmware.XisFirmwareIncludeCPUAndMain (0x6121, full, error));
    EXPECT_EQ (error, C_untouched);
    EXPECT_EQ (firmware.XgetCPUVersion(), "2.1");
    EXPECT_EQ (firmware.XgetMainBoardVersion(), "1.3");
    EXPECT_EQ (firmware.XgetFrontPanelVersion(), "0.9");

    ASSERT_TRUE (firmware.XloadFirmwareIncludeCPUAndMain (0x6121, QueltaFirmwareTypeNone, QueltaDevoziFWUpgradeTypeBundle, full));
    EXPECT_EQ (firmware.XgetUpgradeType(), QueltaDevoziFWUpgradeTypeBundle);
    EXPECT_EQ (firmware.XgetFirmwareType(), QueltaFirmwareTypeDevoziXfw);
    ASSERT_EQ (firmware.XgetDataLength(), (juce::uint32) cpu.getSize());
    EXPECT_EQ (std::memcmp (firmware.XgetData(), cpu.getData(), cpu.getSize()), 0);
    EXPECT_EQ (firmware.XgetMainBoardImage(), main);
    EXPECT_EQ (firmware.XgetFrontPanelImage(), fp);
    EXPECT_TRUE (firmware.XvalidateFirmwareData (0x6121, 0, error));

    struct Case { juce::uint16 bootID; juce::String cpuEntry, mainEntry, fpEntry; int message; };
    const Case cases[] =
    {
        { 0x6121, XDevoziFirmware::C_kemoCpuFWPrefix + "2.1.zip", XDevoziFirmware::C_kemoBTMainFWPrefix + "1.3.xfw", "", 475 },
        { 0x6121, XDevoziFirmware::C_kemoCpuFWPrefix + "2.1.zip", "", XDevoziFirmware::C_kemoBTFPFWPrefix + "0.9.bin", 452 },
        { 0x5020, "", XDevoziFirmware::C_mjFWPrefix + "6.0.xfw", "", 451 },
        { 0x5020, XDevoziFirmware::C_cpuFWPrefix.toUpperCase() + "4.1.zip", XDevoziFirmware::C_mjFWPrefix + "6.0.xfw", "", 451 },
        { 0x6123, XDevoziFirmware::C_kemoCpuFWPrefix + "1.0.zip", "", "", 0 },
        { 0x6124, XDevoziFirmware::C_aurelCpuFWPrefix + "1.0.zip", "", XDevoziFirmware::C_aurelFPFWPrefix + "2.bin", 0 },
        { 0x5555, XDevoziFirmware::C_cpuFWPrefix + "4.1.zip", "", "", 453 },
    };

    for (const auto& c : cases)
    {
        auto file = xwrite ("case.zip", XmakeBundle (c.cpuEntry, cpu, c.mainEntry, main, c.fpEntry, fp));
        XDevoziFirmware caseFirmware;
        error = C_untouched;
        EXPECT_EQ (caseFirmware.XisFirmwareIncludeCPUAndMain (c.bootID, file, error), c.message == 0) << c.cpuEntry;

        if (c.message == 453)
            EXPECT_EQ (error, xmessage (453) + "0x5555");
        else
            EXPECT_EQ (error, c.message == 0 ? C_untouched : xmessage (c.message)) << c.cpuEntry;
    }
}

TEST_F (FirmwareImageTest, BundleWhoseCPUPackageIsDamagedDoesNotLoad)
{
    auto cpuImage = XmakeDevoziImage (0x5020, XmakePayload (400));
    static_cast<juce::uint8*> (cpuImage.getData())[100] ^= 0xFF;
    auto file = xwrite ("bad.zip", XmakeBundle (XDevoziFirmware::C_cpuFWPrefix + "4.1.0.zip", XmakeZip ({ { "i", cpuImage } }),
                                                 XDevoziFirmware::C_mjFWPrefix + "6.0.xfw", XmakePayload (30), "", {}));
    XDevoziFirmware firmware;
    juce::String error;
    ASSERT_TRUE (firmware.XisFirmwareIncludeCPUAndMain (0x5020, file, error));
    EXPECT_FALSE (firmware.XloadFirmwareIncludeCPUAndMain (0x5020, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, file));
    EXPECT_EQ (firmware.XgetDataLength(), 0u);
}

TEST_F (FirmwareImageTest, BundlePartsStreamedFromAnArchiveThatLiesAreRefusedAndNothingIsKept)
{
    const auto cpu = XmakeDevoziImageFile (0x5020, XmakePayload (600));
    const auto intact = XmakeBundle (XDevoziFirmware::C_cpuFWPrefix + "4.1.0.zip", cpu, XDevoziFirmware::C_mjFWPrefix + "6.1.xfw",
                                     XmakePayload (300, 2), "", {}, 0);
    auto cut = intact;
    cut.setSize (cut.getSize() - 30);
    auto huge = intact;
    xannounceEntrySize (huge, 0x40000000u);
    auto lying = intact;
    xannounceEntrySize (lying, 100000);

    struct Case { const char* name; juce::MemoryBlock bytes; };
    const Case cases[] = { { "cut", cut }, { "1 GiB announced", huge }, { "more announced than held", lying }, { "empty", {} } };

    for (const auto& c : cases)
    {
        // The versions come from the intact bundle; the parts are then read from the damaged file.
        XDevoziFirmware firmware;
        juce::String error;
        auto good = xwrite ("good.zip", intact);
        ASSERT_TRUE (firmware.XisFirmwareIncludeCPUAndMain (0x5020, good, error));
        auto bad = xwrite ("bad.zip", c.bytes);
        EXPECT_FALSE (firmware.XloadFirmwareIncludeCPUAndMain (0x5020, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, bad)) << c.name;
        EXPECT_EQ (firmware.XgetDataLength(), 0u) << c.name;
        EXPECT_TRUE (firmware.XgetMainBoardImage().isEmpty()) << c.name;
    }

    // The same names read from the intact file give the parts whole.
    juce::MemoryBlock package, main;
    EXPECT_TRUE (XFirmwareFileReader::XunpackEntries (xwrite ("again.zip", intact), { { XDevoziFirmware::C_cpuFWPrefix + "4.1.0.zip", &package },
                                                                                    { XDevoziFirmware::C_mjFWPrefix + "6.1.xfw", &main } }));
    EXPECT_EQ (package, cpu);
    EXPECT_EQ (main, XmakePayload (300, 2));
    EXPECT_FALSE (XFirmwareFileReader::XunpackEntries (xwrite ("again.zip", intact), { { XDevoziFirmware::C_cpuFWPrefix + "4.1.0.zip", &package },
                                                                                     { "missing.xfw", &main } }));
    EXPECT_TRUE (package.isEmpty());
}

TEST (FirmwareImage, MainBoardNetworkUpgradeNeedsTheFamilysMinimumVersion)
{
    EXPECT_TRUE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x5020, "6.0"));
    EXPECT_TRUE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x5020, "6.1.2"));
    EXPECT_FALSE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x5020, "5.9"));
    EXPECT_FALSE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x5020, ""));
    EXPECT_TRUE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x5021, "4.1"));
    EXPECT_FALSE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x5021, "4.0.9"));
    EXPECT_FALSE (XDevoziFirmware::XsupportNetworkMainBoardUpgrade (0x6121, "99.0"));
}

TEST_F (FirmwareImageTest, SingleImageAndPlainPackageAreKeptUnchanged)
{
    const auto xfw = XmakePayload (777);
    auto xfwFile = xwrite ("card.xfw", xfw);
    XDevoziFirmware single;
    juce::String error (C_untouched);
    ASSERT_TRUE (single.XloadXFWFirmwareFile (QueltaDevoziFWUpgradeTypeFrontPanel, xfwFile, error));
    EXPECT_EQ (single.XgetIOImage(), xfw);
    EXPECT_EQ (single.XgetUpgradeType(), QueltaDevoziFWUpgradeTypeFrontPanel);
    EXPECT_EQ (error, C_untouched);

    const auto package = XmakeZip ({ { "io1.xfw", XmakePayload (100) }, { "io2.xfw", XmakePayload (200) } });
    auto packageFile = xwrite ("io.zip", package);
    XDevoziFirmware plain;
    ASSERT_TRUE (plain.XloadDataFromPlainZipFirmwareFile (QueltaFirmwareTypeDevoziXfw, packageFile, QueltaDevoziFWUpgradeTypeCPU, error));
    EXPECT_EQ (plain.XgetUpgradeType(), QueltaDevoziFWUpgradeTypeAllCards);
    ASSERT_EQ (plain.XgetDataLength(), (juce::uint32) package.getSize());
    EXPECT_EQ (std::memcmp (plain.XgetData(), package.getData(), package.getSize()), 0);
}

//==============================================================================
// Recovery files

TEST_F (FirmwareImageTest, RecoveryFileBootIDNeedsItsCRC)
{
    auto good = XmakeRecoveryFile (0x5021, XmakePayload (64));
    EXPECT_EQ (XDevoziRecoveryFirmware::XValidategetFWFileBootID (xwrite ("good.xfw", good)), 0x5021);

    auto bad = good;
    static_cast<juce::uint8*> (bad.getData())[20] ^= 1;
    EXPECT_EQ (XDevoziRecoveryFirmware::XValidategetFWFileBootID (xwrite ("bad.xfw", bad)), 0);
    auto empty = folder.getChildFile ("empty.xfw");
    ASSERT_TRUE (empty.create());
    EXPECT_EQ (XDevoziRecoveryFirmware::XValidategetFWFileBootID (empty), 0);
    EXPECT_EQ (XDevoziRecoveryFirmware::XValidategetFWFileBootID (folder.getChildFile ("missing.xfw")), 0);
}

TEST_F (FirmwareImageTest, ZororRecoveryUploadsThePayloadAfterTheHeader)
{
    const auto payload = XmakePayload (1000);
    auto file = xwrite ("zoror.xfw", XmakeRecoveryFile (0x3022, payload));

    XDevoziRecoveryFirmware firmware (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    ASSERT_TRUE (firmware.XloadDataFromFirmwareFile ((QueltaFirmwareType) 5, file));
    EXPECT_EQ (firmware.XgetBootIDHigh(), 0x30);
    EXPECT_EQ (firmware.XgetBootIDLow(), 0x22);
    ASSERT_TRUE (firmware.XprepareZororNetworkRecoveryBuffer());
    ASSERT_EQ (firmware.XgetDataLength(), (juce::uint32) payload.getSize());
    EXPECT_EQ (std::memcmp (firmware.XgetData(), payload.getData(), payload.getSize()), 0);
    EXPECT_EQ (firmware.XgetPartLength (1), 0u);
    EXPECT_FALSE (firmware.XprepareZororNetworkRecoveryBuffer());

    XDevoziRecoveryFirmware tooShort (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    EXPECT_FALSE (tooShort.XloadDataFromFirmwareFile ((QueltaFirmwareType) 5, xwrite ("five.xfw", XmakePayload (5))));
}

TEST_F (FirmwareImageTest, CPUBoardRecoveryFileGivesFourPartsAndTheNetworkContainer)
{
    const auto part1 = XmakePayload (3000, 1), part3 = XmakePayload (5000, 3), part4 = XmakePayload (700, 4);
    auto file = xwrite ("cpu.xfw", XmakeCPURecoveryFile (0x5020, part1, part3, part4));

    XDevoziRecoveryFirmware firmware (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    ASSERT_TRUE (firmware.XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, file));
    ASSERT_EQ (firmware.XgetPartLength (1), (juce::uint32) part1.getSize());
    EXPECT_EQ (std::memcmp (firmware.XgetPartData (1), part1.getData(), part1.getSize()), 0);
    ASSERT_EQ (firmware.XgetPartLength (2), (juce::uint32) C_recoveryPart2Size);
    EXPECT_EQ (firmware.XgetPartData (2)[0], 0xFF);
    EXPECT_EQ (firmware.XgetPartData (2)[1000], 0x5A);
    ASSERT_EQ (firmware.XgetPartLength (3), (juce::uint32) part3.getSize());
    EXPECT_EQ (std::memcmp (firmware.XgetPartData (3), part3.getData(), part3.getSize()), 0);
    ASSERT_EQ (firmware.XgetPartLength (4), (juce::uint32) part4.getSize());
    EXPECT_EQ (std::memcmp (firmware.XgetPartData (4), part4.getData(), part4.getSize()), 0);

    ASSERT_TRUE (firmware.XprepareDevoziNetworkRecoveryBuffer());

    // The container, byte for byte.
    juce::MemoryBlock expected (12, true);
    auto* head = static_cast<juce::uint8*> (expected.getData());
    xputBigEndian32 (head + 4, (juce::uint32) (part3.getSize() + part4.getSize() + 8));
    xputBigEndian32 (head + 8, (juce::uint32) part3.getSize());
    expected.append (part3.getData(), part3.getSize());
    xappendBigEndian32 (expected, (juce::uint32) part4.getSize());
    expected.append (part4.getData(), part4.getSize());
    XsealImage (expected);

    const auto dataFolder = XSystemSetting::XgetApplicationDataFolder();
    juce::MemoryBlock written;
    ASSERT_TRUE (dataFolder.getChildFile ("recovery.xfw").loadFileAsData (written));
    EXPECT_EQ (written, expected);

    // The upload is "recovery.zip": one entry "recovery.xfw", deflated, holding the container.
    juce::MemoryBlock zipped;
    ASSERT_TRUE (dataFolder.getChildFile ("recovery.zip").loadFileAsData (zipped));
    ASSERT_EQ (firmware.XgetDataLength(), (juce::uint32) zipped.getSize());
    EXPECT_EQ (std::memcmp (firmware.XgetData(), zipped.getData(), zipped.getSize()), 0);

    juce::MemoryInputStream zipStream (zipped, false);
    juce::ZipFile zip (zipStream);
    ASSERT_EQ (zip.getNumEntries(), 1);
    EXPECT_EQ (zip.getEntry (0)->filename, "recovery.xfw");
    juce::MemoryBlock unpacked;
    ASSERT_TRUE (XFirmwareFileReader::XunpackEntry (zipped.getData(), zipped.getSize(), "recovery.xfw", unpacked));
    EXPECT_EQ (unpacked, expected);
    // Compression method 8 (deflate) in the local header; level 9 packs at least as tight as 1.
    EXPECT_EQ (static_cast<const juce::uint8*> (zipped.getData())[8], 8);
    EXPECT_LT (zipped.getSize(), XmakeZip ({ { "recovery.xfw", expected } }, 1).getSize() + 1);
}

TEST_F (FirmwareImageTest, CPUBoardRecoveryFileEndingInsidePartFourLoadsButCannotBePrepared)
{
    const auto part1 = XmakePayload (100), part3 = XmakePayload (200), part4 = XmakePayload (300);
    const auto whole = XmakeCPURecoveryFile (0x5020, part1, part3, part4);
    auto file = xwrite ("cut.xfw", XmakeCPURecoveryFile (0x5020, part1, part3, part4, whole.getSize() - 10));

    XDevoziRecoveryFirmware firmware (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    ASSERT_TRUE (firmware.XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, file));
    EXPECT_EQ (firmware.XgetPartLength (3), (juce::uint32) part3.getSize());
    EXPECT_EQ (firmware.XgetPartLength (4), 0u);
    EXPECT_EQ (firmware.XgetPartData (4), nullptr);
    EXPECT_FALSE (firmware.XprepareDevoziNetworkRecoveryBuffer());
    EXPECT_EQ (firmware.XgetDataLength(), 0u);
}

TEST_F (FirmwareImageTest, CPUBoardRecoveryLengthsFromTheFileAreBoundedByItsSize)
{
    // L1 of 0xFFFFFFF0: the sum with part 2 overflows 32 bits and must not wrap.
    juce::MemoryBlock hostile (6, true);
    xappendBigEndian32 (hostile, 0xFFFFFFF0u);
    hostile.append (XmakePayload (4096).getData(), 4096);
    XsealImage (hostile);
    XDevoziRecoveryFirmware big (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    EXPECT_FALSE (big.XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, xwrite ("l1.xfw", hostile)));
    EXPECT_EQ (big.XgetPartLength (1), 0u);

    // L3 and L4 that point past the end leave their parts absent.
    auto l3 = XmakeCPURecoveryFile (0x5020, XmakePayload (10), XmakePayload (10), XmakePayload (10));
    const auto l3At = 6 + 4 + 10 + C_recoveryPart2Size;
    xputBigEndian32 (static_cast<juce::uint8*> (l3.getData()) + l3At, 0xFFFFFFF0u);
    XDevoziRecoveryFirmware hostileL3 (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    ASSERT_TRUE (hostileL3.XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, xwrite ("l3.xfw", l3)));
    EXPECT_EQ (hostileL3.XgetPartLength (3), 0u);
    EXPECT_FALSE (hostileL3.XprepareDevoziNetworkRecoveryBuffer());

    // Too short for part 2.
    XDevoziRecoveryFirmware cut (QueltaDevoziRecoveryTypeDevoziCPUBoard);
    auto small = XmakeCPURecoveryFile (0x5020, XmakePayload (10), XmakePayload (10), XmakePayload (10), 1000);
    EXPECT_FALSE (cut.XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, xwrite ("small.xfw", small)));

    // Other recovery types read the rest as part 1.
    XDevoziRecoveryFirmware io (QueltaDevoziRecoveryTypeDevoziIOBoard);
    ASSERT_TRUE (io.XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, xwrite ("io.xfw", hostile)));
    EXPECT_EQ (io.XgetPartLength (1), (juce::uint32) hostile.getSize() - 6);
}
