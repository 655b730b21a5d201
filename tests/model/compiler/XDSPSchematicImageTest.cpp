#include <gtest/gtest.h>

#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/support/XLogCapture.h"

#include <juce_cryptography/juce_cryptography.h>

using HVTest::XLogCapture;

namespace
{
    constexpr juce::uint64 C_device = 8080;

    juce::File xdataFile (const char* suffix)
    {
        return XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (C_device) + suffix);
    }
}

//==============================================================================
// 3rd-party control configuration
//==============================================================================

TEST (DSP3rdPartyConfigImage, FreshDevoziImageHasATwoByteCount)
{
    XDSPDevozi3rdPartyControlConfig::Ptr image (new XDSPDevozi3rdPartyControlConfig());
    EXPECT_EQ (image->XgetImageSize(), 131072);
    EXPECT_EQ (image->XgetMaxNumOfConfig(), 1000);
    EXPECT_EQ (image->XgetNumOfConfig(), 0);

    const auto* buffer = image->XgetBuffer();
    EXPECT_EQ (buffer[0], 0);
    EXPECT_EQ (buffer[1], 0);
    EXPECT_EQ (std::count (buffer + 2, buffer + 131072, (juce::uint8) 0xFF), 131070);

    const_cast<juce::uint8*> (buffer)[0] = 0x01;
    const_cast<juce::uint8*> (buffer)[1] = 0x02;
    EXPECT_EQ (image->XgetNumOfConfig(), 258);
}

TEST (DSP3rdPartyConfigImage, HashCoversTheWholeBufferAndTheCacheIsTheBuffer)
{
    XLogCapture log;
    XDSPVirentol3rdPartyControlConfig::Ptr a (new XDSPVirentol3rdPartyControlConfig());
    XDSPVirentol3rdPartyControlConfig::Ptr b (new XDSPVirentol3rdPartyControlConfig());
    EXPECT_EQ (a->XgenerateHash(), b->XgenerateHash());
    EXPECT_EQ (a->XgenerateHash(), juce::MD5 (a->XgetBuffer(), 8192).toHexString());

    const_cast<juce::uint8*> (a->XgetBuffer())[8191] = 0;
    EXPECT_NE (a->XgenerateHash(), b->XgenerateHash());

    a->XsetDeviceID (C_device);
    ASSERT_TRUE (a->XwriteToCacheFile());
    const auto file = HVTest::XreadBytes (xdataFile ("_3rdParty.dat"));
    ASSERT_EQ (file.size(), 8192u);
    EXPECT_EQ (std::memcmp (file.data(), a->XgetBuffer(), 8192), 0);

    // Re-initialising forgets the device: the cache is refused until it is set again.
    a->XinitializeBuffer();
    EXPECT_EQ (a->XgetDeviceID(), 0u);
    EXPECT_FALSE (a->XwriteToCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQuelta3rdPartyControlConfig->XwriteToCacheFile: Cannot read, device ID 0"));

    ASSERT_TRUE (xdataFile ("_3rdParty.dat").deleteFile() && xdataFile ("_3rdParty.dat").createDirectory());
    a->XsetDeviceID (C_device);
    EXPECT_FALSE (a->XwriteToCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQuelta3rdPartyControlConfig->XwriteToCacheFile: error removing old 3rd Party Config File:"));
}

//==============================================================================
// Schematic image
//==============================================================================

TEST (DSPSchematicImage, FieldsBeforeAndAfterTheCompileSetsThem)
{
    XDSPQueltaSchematic::Ptr image (new XDSPQueltaSchematic());
    EXPECT_EQ (image->powerOnPreset, 1000);
    EXPECT_EQ (image->deviceID, 0u);

    image->XsetDeviceID (C_device, "PRJ-1", 3);
    EXPECT_EQ (image->projectID, "PRJ-1");
    EXPECT_EQ (image->powerOnPreset, 3);

    image->XsetProjectGroupID ({ 1ull, 0xFFFFFFFFFFull });
    EXPECT_EQ (image->projectGroupIDs.size(), 2);
    image->XsetProjectGroupID (image->projectGroupIDs);
    EXPECT_EQ (image->projectGroupIDs.size(), 2);
    image->XsetProjectGroupID ({});
    EXPECT_TRUE (image->projectGroupIDs.isEmpty());
}

TEST (DSPSchematicImage, CacheIsTheSchematicFileByteForByte)
{
    XLogCapture log;
    const juce::String xml ("<?xml version=\"1.0\"?>\r\n<QUELTA><QUELTA_HEADER/><SCHEMATIC DSP_TYPE=\"1\"/></QUELTA>\n");
    const auto schematicFile = XSystemSetting::XgetApplicationDataFolder().getChildFile ("schematic.xml");
    ASSERT_TRUE (schematicFile.replaceWithText (xml, false, false, nullptr));

    XDSPQueltaSchematic::Ptr image (new XDSPQueltaSchematic());
    image->XsetDeviceID (C_device, {}, 1000);
    const auto size = (juce::uint32) schematicFile.getSize();
    juce::FileInputStream (schematicFile).read (image->XcreateSchematicBuffer (size), (int) size);
    const auto compiled = image->XgenerateHash();
    EXPECT_EQ (compiled, juce::MD5 (schematicFile).toHexString());

    ASSERT_TRUE (image->XwriteToCacheFile());
    EXPECT_EQ (HVTest::XreadBytes (xdataFile ("_Schematic.xml")), HVTest::XreadBytes (schematicFile));

    XDSPQueltaSchematic::Ptr readBack (new XDSPQueltaSchematic());
    readBack->XsetDeviceID (C_device, {}, 1000);
    ASSERT_TRUE (readBack->XloadFromCacheFile());
    EXPECT_EQ (readBack->bufferSize, size);
    EXPECT_EQ (readBack->hash, juce::String());
    EXPECT_EQ (readBack->XgenerateHash(), compiled);
}

TEST (DSPSchematicImage, EmptyCacheLoadsAsAnEmptyBuffer)
{
    XLogCapture log;
    xdataFile ("_Schematic.xml").create();

    XDSPQueltaSchematic::Ptr image (new XDSPQueltaSchematic());
    image->XsetDeviceID (C_device, {}, 1000);
    std::memset (image->XcreateSchematicBuffer (10), 'x', 10);
    ASSERT_TRUE (image->XloadFromCacheFile());
    EXPECT_EQ (image->bufferSize, 0u);
    EXPECT_EQ (image->XgenerateHash(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST (DSPSchematicImage, CacheFailuresAreLoggedAndKeepTheImage)
{
    XLogCapture log;
    XDSPQueltaSchematic::Ptr image (new XDSPQueltaSchematic());
    std::memcpy (image->XcreateSchematicBuffer (3), "abc", 3);

    EXPECT_FALSE (image->XwriteToCacheFile());
    EXPECT_FALSE (image->XloadFromCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaSchematic->XwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaSchematic->XloadFromCacheFile: Cannot load, device ID 0"));

    image->XsetDeviceID (C_device, {}, 1000);
    EXPECT_FALSE (image->XloadFromCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaSchematic->XloadFromCacheFile: File Not Found" + xdataFile ("_Schematic.xml").getFullPathName()));

    // A stream that ends before its announced length, or one larger than any schematic.
    juce::MemoryInputStream shortStream ("abcdef", 6, false);
    EXPECT_FALSE (image->xloadFromStream (shortStream, 10, "stream"));
    EXPECT_FALSE (image->xloadFromStream (shortStream, (juce::int64) 1 << 40, "stream"));
    EXPECT_EQ (image->bufferSize, 3u);
    EXPECT_EQ (std::memcmp (image->buffer.get(), "abc", 3), 0);

    ASSERT_TRUE (xdataFile ("_Schematic.xml").createDirectory());
    EXPECT_FALSE (image->XwriteToCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XDSPQueltaSchematic->XwriteToCacheFile: error removing old netlist File:"));
}

TEST (DSPSchematicImage, TheControlListPropertyNamesAreTheDevicesOwn)
{
    // The Marvessa DSP's control list and the AW design import both read these names.
    using S = XDSPQueltaSchematic;
    struct Case { const juce::String& name; const char* text; };
    const Case cases[] { { S::C_modNameTag, "mod_name" }, { S::C_classIDTag, "classID" }, { S::C_IDTag, "ID" },
                         { S::C_ctrlListTag, "ctrlList" }, { S::C_ctrlNameTag, "ctrl_name" },
                         { S::C_ctrlHandleTag, "handle" }, { S::C_ctrlMaskTag, "mask" }, { S::C_ctrlSizeTag, "size" } };

    for (const auto& c : cases)
        EXPECT_EQ (c.name, c.text);
}
