#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "model/compiler/XDeviceImageCacheFile.h"
#include "support/TestEnvironment.h"

#include <thread>

namespace
{
    constexpr juce::uint64 C_device = 4242;
    constexpr const char* C_netlist = "_Netlist.dat";
    constexpr const char* C_preset = "_Preset.dat";
    constexpr const char* C_schematic = "_Schematic.xml";

    /** A data folder of its own for one test. */
    class CacheFileLookup : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            folder = HVTest::XmakeScratchFolder ("cachefiles");
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
        }

        void TearDown() override
        {
            XSystemSetting::C_Singleton.applicationDataFolder = {};
            folder.deleteRecursively();
        }

        juce::File xcache (const char* suffix) const
        {
            return XDeviceImageCacheFile::XgetCacheFile (C_device, suffix);
        }

        juce::File folder;
    };
}

// The same answers with and without a listing: a file counts, a folder in a cache's place and a
// missing file do not.
TEST_F (CacheFileLookup, AListingAnswersAsTheFileSystemDoes)
{
    ASSERT_TRUE (xcache (C_netlist).replaceWithText ("netlist"));
    ASSERT_TRUE (xcache (C_schematic).createDirectory());

    for (const bool listed : { false, true })
    {
        std::unique_ptr<XDeviceImageCacheFile::XScopedFolderListing> listing;

        if (listed)
            listing = std::make_unique<XDeviceImageCacheFile::XScopedFolderListing>();

        SCOPED_TRACE (listed ? "listed" : "asked one by one");
        EXPECT_TRUE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));
        EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_schematic));
        EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_preset));
        EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device + 1, C_netlist));
        EXPECT_EQ (XDeviceImageCacheFile::XopenCacheFile (C_device, C_netlist, "test") != nullptr, true);
        EXPECT_EQ (XDeviceImageCacheFile::XopenCacheFile (C_device, C_preset, "test"), nullptr);
    }
}

// A cache written through the class while the listing is in force is found at once; the
// listing ends with its scope, and a file made behind its back is seen from then on.
TEST_F (CacheFileLookup, ACacheWrittenMeanwhileJoinsTheListingAndTheListingEndsWithItsScope)
{
    {
        const XDeviceImageCacheFile::XScopedFolderListing listing;
        const char bytes[] = "preset";
        ASSERT_TRUE (XDeviceImageCacheFile::XwriteCacheFile (xcache (C_preset), bytes, sizeof (bytes), "test", "cannot replace "));
        EXPECT_TRUE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_preset));

        // Made outside the class: the listing was read before it.
        ASSERT_TRUE (xcache (C_netlist).replaceWithText ("netlist"));
        EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));

        // An inner listing changes nothing, also when it ends.
        {
            const XDeviceImageCacheFile::XScopedFolderListing inner;
            EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));
        }

        EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));
    }

    EXPECT_TRUE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));
}

// The listing serves the thread that made it only.
TEST_F (CacheFileLookup, AnotherThreadStillAsksTheFileSystem)
{
    const XDeviceImageCacheFile::XScopedFolderListing listing;
    ASSERT_TRUE (xcache (C_netlist).replaceWithText ("netlist"));

    bool seenElsewhere = false;
    std::thread other ([&] { seenElsewhere = XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist); });
    other.join();

    EXPECT_TRUE (seenElsewhere);
    EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));
}

// Where the data folder is not there, the listing is empty and nothing is found.
TEST_F (CacheFileLookup, AMissingDataFolderListsNothing)
{
    XSystemSetting::C_Singleton.applicationDataFolder = folder.getChildFile ("gone").getFullPathName();
    const XDeviceImageCacheFile::XScopedFolderListing listing;
    EXPECT_FALSE (XDeviceImageCacheFile::XcacheFileExists (C_device, C_netlist));
}
