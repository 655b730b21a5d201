#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "model/identities/panel/XVirentolMiniPanelConfig.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"
#include "model/support/XLogCapture.h"
#include "support/TestEnvironment.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
    const char* const C_emptyMD5 = "d41d8cd98f00b204e9800998ecf8427e";

    /** A data folder of its own (the log capture also points the settings at one). */
    class PanelCache : public ::testing::Test
    {
    protected:
        HVTest::XLogCapture log { "panelcache" };

        juce::File folder() const { return XSystemSetting::XgetApplicationDataFolder(); }
    };
}

TEST_F (PanelCache, NewMiniImageHashesNothingAndWritesAnEmptyFile)
{
    XVirentolMiniPanelConfig::Ptr config = new XVirentolMiniPanelConfig();
    EXPECT_EQ (config->XgenerateHash(), C_emptyMD5);
    EXPECT_EQ (config->hash, C_emptyMD5);

    config->deviceID = 1234;
    ASSERT_TRUE (config->XwriteToCacheFile());
    const auto file = folder().getChildFile ("1234_MiniPanel.dat");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);
}

TEST_F (PanelCache, MiniImageIsUsedInWholeKilobytes)
{
    XVirentolMiniPanelConfig config;
    config.deviceID = 77;

    const std::pair<int, int> sizes[] = { { 0, 0 }, { 1, 1024 }, { 128, 1024 }, { 1024, 1024 }, { 1025, 2048 },
                                          { 15360, 15360 }, { 99999, 15360 }, { -5, 0 } };

    for (auto& s : sizes)
    {
        config.length = s.first;
        EXPECT_EQ (config.XgetUsedImageSize(), s.second) << s.first;
    }

    // Two records of 64 bytes: 1024 bytes hashed and written, the rest still 0xFF.
    config.length = config.writePosition = 128;
    std::fill (config.image, config.image + 128, (juce::uint8) 0x11);
    const auto expectedHash = juce::MD5 (config.image, 1024).toHexString();
    EXPECT_EQ (config.XgenerateHash(), expectedHash);

    ASSERT_TRUE (config.XwriteToCacheFile());
    const auto bytes = HVTest::XreadBytes (config.XgetCacheFile());
    ASSERT_EQ (bytes.size(), 1024u);
    EXPECT_EQ ((juce::uint8) bytes[127], 0x11);
    EXPECT_EQ ((juce::uint8) bytes[128], 0xFF);
    EXPECT_EQ ((juce::uint8) bytes[1023], 0xFF);

    // Read back into a fresh image, the hash is the same.
    XVirentolMiniPanelConfig loaded;
    loaded.deviceID = 77;
    ASSERT_TRUE (loaded.XloadFromCacheFile());
    EXPECT_EQ (loaded.length, 1024);
    EXPECT_EQ (loaded.XgenerateHash(), expectedHash);
}

TEST_F (PanelCache, FullSizeCacheLoadsAndOneByteMoreFails)
{
    XVirentolMiniPanelConfig config;
    config.deviceID = 9;
    const auto file = config.XgetCacheFile();

    juce::MemoryBlock full (15360);
    full.fillWith (0x42);
    ASSERT_TRUE (file.replaceWithData (full.getData(), full.getSize()));
    ASSERT_TRUE (config.XloadFromCacheFile());
    EXPECT_EQ (config.length, 15360);
    EXPECT_EQ (config.image[15359], 0x42);

    config.length = 15360;
    ASSERT_TRUE (config.XwriteToCacheFile());
    EXPECT_EQ (file.getSize(), 15360);

    // Too large: nothing stale stays behind to be hashed as if it had been loaded.
    juce::MemoryBlock tooLarge (15361);
    tooLarge.fillWith (0x42);
    ASSERT_TRUE (file.replaceWithData (tooLarge.getData(), tooLarge.getSize()));
    EXPECT_FALSE (config.XloadFromCacheFile());
    EXPECT_EQ (config.length, 0);
    EXPECT_EQ (config.image[0], 0xFF);
    EXPECT_EQ (config.XgenerateHash(), C_emptyMD5);
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMiniPanelConfig->XloadFromCacheFile: cache file size too large"));
}

TEST_F (PanelCache, FailuresAreReportedAndLogged)
{
    XVirentolMiniPanelConfig mini;
    EXPECT_FALSE (mini.XwriteToCacheFile());
    EXPECT_FALSE (mini.XloadFromCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMiniPanelConfig->XwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMiniPanelConfig->XloadFromCacheFile: Cannot load, device ID 0"));

    mini.deviceID = 55;
    mini.length = 64;
    mini.image[0] = 1;
    EXPECT_FALSE (mini.XloadFromCacheFile());
    EXPECT_EQ (mini.length, 0);
    EXPECT_EQ (mini.image[0], 0xFF);
    EXPECT_TRUE (log.XcontainsLine ("XVirentolMiniPanelConfig->XloadFromCacheFile: File Not Found"
                                    + folder().getChildFile ("55_MiniPanel.dat").getFullPathName()));

    // A folder where the file belongs: neither removed nor written over.
    folder().getChildFile ("56_Panel.xml").createDirectory();
    XVirentolPanelConfig panel;
    panel.deviceID = 56;
    EXPECT_FALSE (panel.XwriteToCacheFile());

    XVirentolPanelConfig noDevice;
    EXPECT_FALSE (noDevice.XwriteToCacheFile());
    EXPECT_TRUE (log.XcontainsLine ("XVirentolPanelConfig->XwriteToCacheFile: Cannot read, device ID 0"));
}

TEST_F (PanelCache, PanelConfigurationHashesAndCachesItsBuffer)
{
    XVirentolPanelConfig::Ptr config = new XVirentolPanelConfig();
    EXPECT_EQ (config->XgenerateHash(), C_emptyMD5);

    const juce::String text ("<PANEL/>");
    auto* buffer = config->XcreatePanelConfigBuffer ((juce::uint32) text.getNumBytesAsUTF8());
    std::memcpy (buffer, text.toRawUTF8(), text.getNumBytesAsUTF8());
    auto* protocol = config->XcreatePanelGenericProtocolBuffer (3);
    protocol[0] = 1;

    EXPECT_EQ (config->XgenerateHash(), juce::MD5 (text.toUTF8()).toHexString());
    EXPECT_EQ (config->XgetPanelGenericProtocolLength(), 3u);

    config->deviceID = 1234;
    ASSERT_TRUE (config->XwriteToCacheFile());
    EXPECT_EQ (folder().getChildFile ("1234_Panel.xml").loadFileAsString(), text);
}

TEST (PanelImages, ImagesAreNamedByTheirNumber)
{
    juce::MemoryBlock a, b, c ("xyz", 3);
    XVirentolPanelImageConfig::Ptr images = new XVirentolPanelImageConfig();
    EXPECT_EQ (images->XsetNextImage (a), "PanelImage_1");
    EXPECT_EQ (images->XsetNextImage (b), "PanelImage_2");
    EXPECT_EQ (images->XsetNextImage (c), "PanelImage_3");

    // A copy: editing the panel's block afterwards does not reach the upload.
    c.fillWith (0);
    ASSERT_NE (images->XgetImage (2), nullptr);
    EXPECT_EQ (images->XgetImage (2)->toString(), "xyz");
    EXPECT_EQ (images->XgetImage (9), nullptr);

    XVirentolWebFileListConfig files;
    files.XaddFileNameToList ("/tmp/project.conf", "../conf/project.conf");
    files.XaddResourceNameToList ("index_html", "/www/index.html");
    EXPECT_EQ (files.fileTargets[0], "../conf/project.conf");
    EXPECT_EQ (files.resourceNames[0], "index_html");
    files.XclearArrays();
    EXPECT_TRUE (files.filePaths.isEmpty() && files.fileTargets.isEmpty()
                 && files.resourceNames.isEmpty() && files.resourceTargets.isEmpty());
}
