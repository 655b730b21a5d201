#include <gtest/gtest.h>

#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/support/XLogCapture.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>

using HVTest::XLogCapture;

namespace
{
    constexpr juce::uint64 C_device = 4242;

    juce::File xcacheFile (juce::uint64 device = C_device)
    {
        return XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (device) + "_Netlist.dat");
    }

    int xcountBytes (const juce::uint8* from, size_t count, juce::uint8 value)
    {
        return (int) std::count (from, from + count, value);
    }

    void xwriteU16 (juce::uint8* at, int value)   { XDeviceImageBytes::XwriteBigEndianShort (at, (juce::uint16) value); }
}

//==============================================================================
// Layout of a fresh image
//==============================================================================

TEST (DSPNetlistImage, FreshVirentolImageIsZeroHeaderThenErasedBytes)
{
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);

    ASSERT_EQ (image->bufferSize, 65536u);
    EXPECT_EQ (image->netlistSize, 65536u);
    EXPECT_EQ (image->programAreaSize, 4096u);
    EXPECT_EQ (image->maxNumOfModulePerCore, 512u);
    EXPECT_EQ (xcountBytes (image->XgetBuffer(), 24, 0), 24);
    EXPECT_EQ (xcountBytes (image->XgetBuffer() + 24, 65536 - 24, 0xFF), 65536 - 24);
    EXPECT_EQ (image->XgetNetlistPos (0), 24);

    image->XupdateNetlistSize();
    const juce::uint8 sizeWord[] = { 0x00, 0x18, 0x00, 0x00 };
    EXPECT_EQ (std::memcmp (image->XgetBuffer() + 4092, sizeWord, 4), 0);
}

TEST (DSPNetlistImage, TwoCoreDevoziImageLayout)
{
    XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
    image->XinitializeNetlistHeader (C_device, 2);

    EXPECT_EQ (image->bufferSize, 16384u + 1073152u);
    EXPECT_EQ (image->netlistSize, 40960u);
    EXPECT_EQ (image->coreHeader[1], image->XgetBuffer() + 8192);
    EXPECT_EQ (image->coreSizeWord[1], image->XgetBuffer() + 16380);
    EXPECT_EQ (image->permIDSection, image->XgetBuffer() + 16384);
    EXPECT_EQ (image->parameterSection, image->XgetBuffer() + 16384 + 24576);

    image->XwriteBinaryDataArray (1, 0xABCD);
    image->XupdateNetlistSize();
    const juce::uint8 core1[] = { 0xAB, 0xCD };
    const juce::uint8 sizeWord[] = { 0x00, 0x1A, 0x00, 0x00 };
    EXPECT_EQ (std::memcmp (image->XgetBuffer() + 8192 + 24, core1, 2), 0);
    EXPECT_EQ (std::memcmp (image->XgetBuffer() + 16380, sizeWord, 4), 0);
}

TEST (DSPNetlistImage, CoreCountsTheFamilyDoesNotHaveLeaveTheImageWithoutBuffer)
{
    XLogCapture log;
    XDSPVirentolNetlist::Ptr virentol (new XDSPVirentolNetlist());
    virentol->XinitializeNetlistHeader (C_device, 2);
    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (C_device, 3);

    EXPECT_EQ (virentol->XgetBuffer(), nullptr);
    EXPECT_EQ (devozi->XgetBuffer(), nullptr);
    EXPECT_EQ (virentol->deviceID, 0u);
    EXPECT_TRUE (log.XcontainsLine ("XDSPVirentolNetlist::XinitializeNetlistHeader: number of core must be 1"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPDevoziNetlist::XinitializeNetlistHeader: exceed max number of core"));
}

//==============================================================================
// Program words and core headers
//==============================================================================

TEST (DSPNetlistImage, WordsStopAtTheProgramAreaAndPinThePosition)
{
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);

    for (int i = 0; i < 2035; ++i)
        image->XwriteBinaryDataArray (0, 0x1234);

    EXPECT_EQ (image->XgetNetlistPos (0), 4094);
    image->XwriteBinaryDataArray (0, 0x5678);
    EXPECT_EQ (image->XgetNetlistPos (0), 4096);
    EXPECT_EQ (image->XgetBuffer()[4094], 0xFF);

    image->XwriteBinaryDataArray (0, 0x5678);
    EXPECT_EQ (image->XgetNetlistPos (0), 4096);
    EXPECT_EQ (image->XgetBuffer()[4092], 0x12);
}

TEST (DSPNetlistImage, ZeroCoresWriteNothingAndLogNothing)
{
    XLogCapture log;
    XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
    image->XinitializeNetlistHeader (C_device, 0);
    image->XwriteBinaryDataArray (0, 1);

    EXPECT_EQ (image->programAreaSize, 0u);
    EXPECT_EQ (image->XgetBuffer()[0], 0xFF);
    EXPECT_EQ (log.XgetText(), juce::String());
}

TEST (DSPNetlistImage, HeaderFieldsInTheirWidthsAndBadCoresLogged)
{
    XLogCapture log;
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);

    image->XsetHeaderNumOfModule (0, 0x0102);
    image->XsetHeaderNumOfAudioIOBuffer (0, 0x0304);
    image->XsetHeaderNumOfLogicIOBuffer (0, 0x0506);
    image->XsetHeaderNumOfIOPin (0, 0x0708);
    image->XsetHeaderNumOfEQ (0, 0x090A);
    image->XsetHeaderNumOfBand (0, 0x0B0C);
    image->XsetHeaderNumOfInterCoreAudioBuffer (0, 0x0D0E);
    image->XsetHeaderNumOfIIR (0, 0x0F10);
    image->XsetHeaderNumOfFIR (0, 0x11121314);
    image->XsetHeaderSamplingRate (0, 2);

    const juce::uint8 expected[24] = { 0x01, 0x02, 0x03, 0x04, 0x07, 0x08, 0x0F, 0x10, 0x09, 0x0A, 0x0B, 0x0C,
                                       0, 0, 0x0D, 0x0E, 0x11, 0x12, 0x13, 0x14, 0x05, 0x06, 0, 2 };
    EXPECT_EQ (std::memcmp (image->XgetBuffer(), expected, 24), 0);

    image->XsetHeaderNumOfEQ (1, 7);
    EXPECT_EQ (image->XgetNetlistPos (1), 0);
    image->XwriteBinaryDataArray (1, 7);
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist::XsetHeaderNumOfEQ: Invalid core number :1"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist::XgetNetlistPos: Invalid core number :1"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist::XwriteBinaryDataArray: Invalid core number :1"));
}

TEST (DSPNetlistImage, HashCoversTheProgramAreaOnly)
{
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);
    const auto fresh = image->XgenerateHash();

    EXPECT_EQ (fresh.length(), 32);
    EXPECT_EQ (fresh, juce::MD5 (image->XgetBuffer(), 4096).toHexString());

    image->moduleNumberSection[0] = 0;
    EXPECT_EQ (image->XgenerateHash(), fresh);

    image->XwriteBinaryDataArray (0, 1);
    EXPECT_NE (image->XgenerateHash(), fresh);
    EXPECT_EQ (image->hash, image->XgenerateHash());
}

//==============================================================================
// Parameter identities from a read-back image
//==============================================================================

namespace
{
    // One module (perm ID 7, dynamic ID 42, "GEQ31") with one parameter entry at index.
    void xfillVirentolEntry (XDSPVirentolNetlist& image, int index)
    {
        image.XsetHeaderNumOfModule (0, 1);
        xwriteU16 (image.moduleNumberSection + 2 * index, 7);
        xwriteU16 (image.channelNumberSection + 2 * index, 3);
        xwriteU16 (image.auxNumberSection + 2 * index, 2);
        xwriteU16 (image.paramNumberSection + 2 * index, 1);
        image.modTypeSection[index] = 9;
        xwriteU16 (image.permIDSection, 7);
        xwriteU16 (image.dynamicIDSection, 42);
        std::memcpy (image.moduleNameSection, "GEQ31\0\0\0", 8);
    }
}

TEST (DSPNetlistImage, VirentolIndexTablesGiveTheParameterIdentity)
{
    XLogCapture log;
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);
    xfillVirentolEntry (*image, 4093);
    image->XUpdateCacheFromBuffer (65536);

    XDSPQueltaParameterID id;
    juce::uint32 index = 4093;
    ASSERT_TRUE (image->XobtainParamIDFromIndex (index, id));
    EXPECT_EQ (id.XgetDevicePhysicalID(), C_device);
    EXPECT_EQ (id.XgetModulePermID(), 7);
    EXPECT_EQ (id.XgetDSPModType(), 9);
    EXPECT_EQ (id.XgetDSPChannelID(), 3);
    EXPECT_EQ (id.XgetDSPAuxID(), 2);
    EXPECT_EQ (id.XgetDSPParamID(), 1);
    EXPECT_EQ (id.XgetModuleDefinitionName(), "GEQ31");
    EXPECT_EQ (image->dynamicIDByPermID[7], 42);

    index = 4094;
    EXPECT_FALSE (image->XobtainParamIDFromIndex (index, id));
    EXPECT_TRUE (log.XcontainsLine ("XDSPVirentolNetlist->XobtainParamIDFromIndex: Index out of range. Max number of module:1 index:4094"));

    XDSPQueltaParameterID untouched;
    index = 12;
    EXPECT_FALSE (image->XobtainParamIDFromIndex (index, untouched));
    EXPECT_EQ (untouched.XgetModulePermID(), 0);
    EXPECT_EQ (log.Xcount ("XobtainParamIDFromIndex"), 1);
}

TEST (DSPNetlistImage, RebuildKeepsTheFirstEntryOfAPermIDAndReadsThreeBeyondTheCount)
{
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);
    image->XsetHeaderNumOfModule (0, 1);

    const int perm[] = { 7, 7, 8, 9, 10 };
    for (int k = 0; k < 5; ++k)
    {
        xwriteU16 (image->permIDSection + 2 * k, perm[k]);
        xwriteU16 (image->dynamicIDSection + 2 * k, 100 + k);
        std::memcpy (image->moduleNameSection + 8 * k, k == 0 ? "FIRST" : "SECOND", k == 0 ? 5 : 6);
    }

    image->XUpdateCacheFromBuffer (65536);

    EXPECT_EQ (image->dynamicIDByPermID[7], 100);
    EXPECT_EQ (image->moduleNameByPermID[7], "FIRST");
    EXPECT_TRUE (image->dynamicIDByPermID.contains (9));     // entry 3: module count 1 + 2
    EXPECT_FALSE (image->dynamicIDByPermID.contains (10));   // entry 4: beyond
}

TEST (DSPNetlistImage, HostileModuleCountsStayWithinTheImage)
{
    // Header counts from a device may say anything: the rebuild is bounded by cores × 1,024.
    XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
    image->XinitializeNetlistHeader (C_device, 2);
    image->XsetHeaderNumOfModule (0, 0xFFFF);
    image->XsetHeaderNumOfModule (1, 0xFFFF);
    image->XUpdateCacheFromBuffer (0xFFFFFFFFu);

    EXPECT_EQ (image->netlistSize, image->bufferSize);
    EXPECT_EQ (image->dynamicIDByPermID.size(), 1);   // every entry is 0xFFFF
}

//==============================================================================
// Cache file
//==============================================================================

TEST (DSPNetlistImage, CacheRoundTripsBothFamilies)
{
    XLogCapture log;

    XDSPVirentolNetlist::Ptr virentol (new XDSPVirentolNetlist());
    virentol->XinitializeNetlistHeader (C_device, 1);
    xfillVirentolEntry (*virentol, 5);
    virentol->XwriteBinaryDataArray (0, 0xBEEF);
    virentol->XupdateNetlistSize();
    ASSERT_TRUE (virentol->XwriteToCacheFile());
    EXPECT_EQ (xcacheFile().getSize(), 65536);

    XDSPVirentolNetlist::Ptr readBack (new XDSPVirentolNetlist());
    readBack->XinitializeNetlistHeader (C_device, 1);
    ASSERT_TRUE (readBack->XloadFromCacheFile());
    EXPECT_EQ (std::memcmp (readBack->XgetBuffer(), virentol->XgetBuffer(), 65536), 0);
    EXPECT_EQ (readBack->XgenerateHash(), virentol->XgenerateHash());
    EXPECT_EQ (readBack->moduleNameByPermID[7], "GEQ31");

    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (C_device + 1, 2);
    devozi->XwriteBinaryDataArray (1, 0x0102);
    ASSERT_TRUE (devozi->XwriteParameterTarget ("/CTL/1", "on"));
    ASSERT_TRUE (devozi->XwriteToCacheFile());
    EXPECT_EQ (xcacheFile (C_device + 1).getSize(), (juce::int64) devozi->netlistSize);

    XDSPDevoziNetlist::Ptr devoziBack (new XDSPDevoziNetlist());
    devoziBack->XinitializeNetlistHeader (C_device + 1, 2);
    ASSERT_TRUE (devoziBack->XloadFromCacheFile());
    EXPECT_EQ (devoziBack->netlistSize, devozi->netlistSize);
    EXPECT_EQ (std::memcmp (devoziBack->XgetBuffer(), devozi->XgetBuffer(), devozi->netlistSize), 0);
}

TEST (DSPNetlistImage, CacheFileOfExactlyTheProgramAreaKeepsTheRest)
{
    XLogCapture log;
    juce::MemoryBlock data (8192);
    data.fillWith (0x11);
    ASSERT_TRUE (xcacheFile().replaceWithData (data.getData(), data.getSize()));

    XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
    image->XinitializeNetlistHeader (C_device, 1);
    ASSERT_TRUE (image->XloadFromCacheFile());
    EXPECT_EQ (image->netlistSize, 8192u);
    EXPECT_EQ (image->XgetBuffer()[8191], 0x11);
    EXPECT_EQ (image->XgetBuffer()[8192], 0xFF);
}

TEST (DSPNetlistImage, BadCacheFilesAreRefusedAndTheImageKept)
{
    XLogCapture log;
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (C_device, 1);
    image->XwriteBinaryDataArray (0, 0xAAAA);
    const auto before = image->XgenerateHash();

    EXPECT_FALSE (image->XloadFromCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist->XloadFromCacheFile: File Not Found" + xcacheFile().getFullPathName()));

    for (const size_t size : { (size_t) 0, (size_t) 4095, (size_t) 65537, (size_t) 1000000 })
    {
        juce::MemoryBlock garbage (size);

        if (size > 0)   // an empty block has no data to fill (memset on null)
            garbage.fillWith (0x5A);

        xcacheFile().replaceWithData (garbage.getData(), garbage.getSize());
        xcacheFile().create();    // an empty block deletes the file
        EXPECT_FALSE (image->XloadFromCacheFile()) << size;
        EXPECT_EQ (image->XgenerateHash(), before) << size;
    }

    EXPECT_EQ (log.Xcount ("File data less than netlist size or larger than buffer. Invalid netlist file"), 4);

    // A truncated stream (shorter than it claims) is refused before anything is copied.
    juce::MemoryInputStream shortStream (juce::MemoryBlock (5000), true);
    EXPECT_FALSE (image->xloadFromStream (shortStream, 6000, "stream"));
    EXPECT_EQ (image->XgenerateHash(), before);

    XDSPVirentolNetlist::Ptr uninitialised (new XDSPVirentolNetlist());
    uninitialised->deviceID = C_device;
    EXPECT_FALSE (uninitialised->XloadFromCacheFile());
}

TEST (DSPNetlistImage, CacheNeedsADeviceAndAWritablePlace)
{
    XLogCapture log;
    XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
    image->XinitializeNetlistHeader (0, 1);

    EXPECT_FALSE (image->XwriteToCacheFile());
    EXPECT_FALSE (image->XloadFromCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist->XwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist->XloadFromCacheFile: Cannot load, device ID 0"));

    image->deviceID = C_device;
    ASSERT_TRUE (xcacheFile().createDirectory());
    EXPECT_FALSE (image->XwriteToCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaNetlist->XwriteToCacheFile: error removing old netlist File:"));
    EXPECT_FALSE (image->XloadFromCacheFile());
    xcacheFile().deleteRecursively();

    // A rewrite replaces the old cache and leaves no temporary file behind.
    ASSERT_TRUE (image->XwriteToCacheFile());
    image->XwriteBinaryDataArray (0, 0x0101);
    ASSERT_TRUE (image->XwriteToCacheFile());
    EXPECT_EQ ((juce::uint8) HVTest::XreadBytes (xcacheFile())[24], 0x01);
    EXPECT_FALSE (xcacheFile().getSiblingFile ("temp_" + xcacheFile().getFileName()).exists());
}

//==============================================================================
// Debug dump
//==============================================================================

TEST (DSPNetlistImage, DebugDumpsNameEverySectionWithCrLfLines)
{
    XLogCapture log;
    const auto dump = XSystemSetting::XgetApplicationDataFolder().getChildFile ("DSP_paramDebug.txt");

    XDSPVirentolNetlist::Ptr virentol (new XDSPVirentolNetlist());
    virentol->XinitializeNetlistHeader (C_device, 1);
    xfillVirentolEntry (*virentol, 0);
    XDeviceImageBytes::XwriteBigEndianInt (virentol->defaultValueSection, (juce::uint32) -5);
    virentol->XdumpParamSection();

    auto text = dump.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("******** Module Number Section *********** \r\n000000: 00 07 ff ff"));
    EXPECT_TRUE (text.contains ("\r\n\r\n******** Dynamic ID Section *********** \r\n"));
    EXPECT_TRUE (text.contains ("(        -5,         -1,         -1,         -1)\r\n"));
    EXPECT_TRUE (text.contains ("     (GEQ31...")) << text.substring (0, 200);
    EXPECT_EQ (text.indexOf ("\n\n"), -1);

    XDSPDevoziNetlist::Ptr devozi (new XDSPDevoziNetlist());
    devozi->XinitializeNetlistHeader (C_device, 1);
    devozi->XwriteParameterTarget ("/CTL/1", "5");
    devozi->XwriteParameterTarget ("/D_B/2", "");
    devozi->XdumpParamSection();

    text = dump.loadFileAsString();
    EXPECT_TRUE (text.contains ("******** Action Trigger section *********** \r\n     * Channel : 0\r\n        ff ff"));
    EXPECT_TRUE (text.contains ("******** Parameter section *********** \r\n/CTL/1 : 5\r\n/D_B/2 : Null Data\r\n"));
}
