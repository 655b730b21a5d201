#include "network/proxy/XVirentolProxyRig.h"

#include "foundation/XSystemSetting.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XVirentolMiniDeviceProxy.h"
#include "network/proxy/XVirentolPanelDeviceProxy.h"
#include "network/proxy/XVirentolSMDeviceProxy.h"
#include "network/virentol/XVirentolCPUCommand.h"

using namespace HVTest;

namespace
{
    void xputU16 (juce::uint8* at, juce::uint32 value)
    {
        at[0] = (juce::uint8) (value >> 8);
        at[1] = (juce::uint8) value;
    }

    void xputU32 (juce::uint8* at, juce::uint32 value)
    {
        xputU16 (at, value >> 16);
        xputU16 (at + 2, value & 0xFFFF);
    }

    juce::MemoryBlock xbytes (int size, int seed)
    {
        juce::MemoryBlock block ((size_t) size);
        for (int i = 0; i < size; ++i)
            static_cast<juce::uint8*> (block.getData())[i] = (juce::uint8) (i * 13 + seed);
        return block;
    }

    juce::String xmd5 (const juce::MemoryBlock& block)
    {
        return juce::MD5 (block.getData(), block.getSize()).toHexString();
    }

    class VirentolPanelProxies : public XVirentolProxyRig
    {
    protected:
        VirentolPanelProxies() : XVirentolProxyRig ("10.77.0.173", 0x73) {}

        XVirentolPanelImageConfig::Ptr ximages (std::initializer_list<int> sizes)
        {
            XVirentolPanelImageConfig::Ptr images (new XVirentolPanelImageConfig());
            int seed = 0;
            for (auto size : sizes)
                images->XsetNextImage (xbytes (size, ++seed));
            return images;
        }
    };
}

//==============================================================================
TEST_F (VirentolPanelProxies, MiniConfigurationsGoOutInWholeKilobytes)
{
    const struct { int length; juce::uint32 sent; } cases[] = { { 1, 1024 }, { 1025, 2048 }, { 15360, 15360 } };

    for (const auto& c : cases)
    {
        auto* proxy = XmakeProxy<XVirentolMiniDeviceProxy> ("VIRPANEL-K1");
        XVirentolMiniPanelConfig::Ptr configuration (new XVirentolMiniPanelConfig());
        configuration->deviceID = XdeviceID();
        std::memset (configuration->image, 0x11, (size_t) c.length);
        configuration->length = c.length;
        configuration->XgenerateHash();
        XDSPQueltaSchematic::Ptr schematic (new XDSPQueltaSchematic());
        schematic->XsetDeviceID (XdeviceID(), {}, 1000);
        std::memcpy (schematic->XcreateSchematicBuffer (3), "abc", 3);
        schematic->XgenerateHash();

        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadMiniPanelConfig, juce::var (configuration.get()),
                                                   juce::var (schematic.get()), juce::var ("Mini"), juce::var (true)))
            << c.length << log->XgetText();
        EXPECT_EQ (device->store.XgetMiniConfig().getSize(), c.sent) << c.length;
        auto* id = dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID());
        EXPECT_EQ (id->netlistSize, c.sent);
        EXPECT_EQ (id->netlistHash, juce::MD5 (configuration->image, c.sent).toHexString());
        EXPECT_EQ (id->schematicHash, schematic->hash);
        EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
        EXPECT_EQ (device->store.XgetName(), "Mini");

        // Not forced and identical: nothing sent, not even the name.
        const int loads = device->store.XgetImageLoads();
        const int names = device->store.XgetCount (XVirentolCPUSetDeviceName);
        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadMiniPanelConfig, juce::var (configuration.get()),
                                                   juce::var (schematic.get()), juce::var ("Mini"), juce::var (false)));
        EXPECT_EQ (device->store.XgetImageLoads(), loads);
        EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetDeviceName), names);
        proxies.removeObject (proxy);
    }
}

TEST_F (VirentolPanelProxies, MiniSizesBeyondTheImageAreRefused)
{
    auto* proxy = XmakeProxy<XVirentolMiniDeviceProxy> ("VIRPANEL-K1");
    XVirentolMiniPanelConfig::Ptr configuration (new XVirentolMiniPanelConfig());
    configuration->length = 15361;
    XDSPQueltaSchematic::Ptr schematic (new XDSPQueltaSchematic());
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadMiniPanelConfig, juce::var (configuration.get()),
                                                juce::var (schematic.get()), juce::var ("Mini"), juce::var (true)));
    EXPECT_EQ (device->store.XgetImageLoads(), 0);

    // Reported by the device: refused before anything is read.
    device->cpuHandler = [] (const juce::uint8* frame, juce::uint32, juce::MemoryBlock& reply)
    {
        const int command = (frame[19] << 8) | frame[20];
        if (command != XVirentolCPUReadNetlistInfo && command != XVirentolCPUReadSchematicInfo)
            return false;
        juce::MemoryBlock block (62, true);
        auto* b = static_cast<juce::uint8*> (block.getData());
        std::memcpy (b, frame, 25);
        std::memcpy (b + 5, frame + 11, 6);
        std::memcpy (b + 11, frame + 5, 6);
        b[2] = 60;
        b[17] = 1;
        b[19] |= 0x80;
        xputU32 (b + 25, command == XVirentolCPUReadNetlistInfo ? 16384u : 3u);
        b[61] = 0x05;
        b[3] = XVirentolMessage::XcalculateChecksum (b, 60);
        reply = block;
        return true;
    };
    EXPECT_FALSE (proxy->xcheckMiniDeviceOnlineAction());
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUPanelMiniReadBegin), 0);
    EXPECT_TRUE (log->XcontainsLine ("configuration size 16384 reported by the device is larger than 15360 bytes; not read"));
}

TEST_F (VirentolPanelProxies, MiniCacheFilesOfExactlyTheImageSizeLoadLargerOnesNot)
{
    const struct { int size; bool loaded; } cases[] = { { 15360, true }, { 15361, false } };

    for (const auto& c : cases)
    {
        const auto bytes = xbytes (c.size, 3);
        XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (XdeviceID()) + "_MiniPanel.dat").replaceWithData (bytes.getData(), bytes.getSize());
        auto* proxy = XmakeProxy<XVirentolMiniDeviceProxy> ("VIRPANEL-K1");
        EXPECT_EQ (proxy->XgetConfiguration().length, c.loaded ? c.size : 0) << c.size;
        proxies.removeObject (proxy);
    }
}

//==============================================================================
TEST_F (VirentolPanelProxies, PCAndTouchPanelsTakeTheirFileAndNumberedImages)
{
    const struct { bool touch; const char* file; } cases[] = { { false, "PCPanel.xml" }, { true, "TouchPanel.xml" } };

    for (const auto& c : cases)
    {
        XDeviceProxy* proxy = c.touch ? (XDeviceProxy*) XmakeProxy<XVirentolTouchDeviceProxy> ("VIRPANEL-T7")
                                      : (XDeviceProxy*) XmakeProxy<XVirentolPCDeviceProxy> ("VIRPANEL-PC");
        XVirentolPanelConfig::Ptr configuration (new XVirentolPanelConfig());
        configuration->deviceID = XdeviceID();
        std::memcpy (configuration->XcreatePanelConfigBuffer (5), "<P/>\n", 5);
        auto images = ximages ({ 100, 0, 300 });

        std::atomic<int> steps { -1 };
        device->cpuHandler = [&] (const juce::uint8*, juce::uint32, juce::MemoryBlock&)
        {
            if (steps.load() < 0)
                steps = proxy->transferStepCount.load();
            return false;
        };
        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadPanelConfig, juce::var (configuration.get()), juce::var (images.get()),
                                                   juce::var ("Panel"))) << log->XgetText();
        EXPECT_EQ (steps.load(), 4);
        EXPECT_EQ (device->store.XgetFile (c.file).getSize(), 5u) << c.file;
        EXPECT_EQ (device->store.XgetFile ("PanelImage_1").getSize(), 100u);
        EXPECT_EQ (device->store.XgetFile ("PanelImage_2").getSize(), 0u);
        EXPECT_EQ (device->store.XgetFile ("PanelImage_3").getSize(), 300u);
        EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
        EXPECT_EQ (device->store.XgetCount (XVirentolCPURemoteReset), c.touch ? 2 : 1);
        device->cpuHandler = nullptr;
    }
}

TEST_F (VirentolPanelProxies, AFailedImageStopsBeforeTheNextAndLeavesNameAndResetUnsent)
{
    auto* proxy = XmakeProxy<XVirentolPCDeviceProxy> ("VIRPANEL-PC");
    XVirentolPanelConfig::Ptr configuration (new XVirentolPanelConfig());
    configuration->deviceID = XdeviceID();
    std::memcpy (configuration->XcreatePanelConfigBuffer (2), "<>", 2);
    auto images = ximages ({ 10, 20, 30 });
    device->store.XfailCommand (XVirentolCPUPCImageLoad, 2);

    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadPanelConfig, juce::var (configuration.get()), juce::var (images.get()),
                                                juce::var ("Panel")));
    EXPECT_EQ (device->store.XgetFile ("PanelImage_3").getSize(), 0u);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetDeviceName), 0);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPURemoteReset), 0);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyCommunicationError);
    EXPECT_TRUE (log->XcontainsLine ("XVirentolPCDeviceProxy->xloadDevicePanelConfig: error loading image to device!"));

    // Another class of configuration: refused, nothing touched.
    proxy->XsetReadyStatus (QueltaDeviceReady);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadPanelConfig, juce::var (images.get()), juce::var (images.get()),
                                                juce::var ("Panel")));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
}

//==============================================================================
TEST_F (VirentolPanelProxies, TheSiteManagerSendsOnlyWhatDiffersThenReloads)
{
    auto* proxy = XmakeProxy<XVirentolSMDeviceProxy> ("VIRSM-1");
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    XVirentolWebFileListConfig::Ptr files (new XVirentolWebFileListConfig());
    for (int i = 0; i < 3; ++i)
    {
        const auto file = folder.getChildFile ("site" + juce::String (i) + ".html");
        file.replaceWithText ("<html>" + juce::String (i) + "</html>");
        files->filePaths.add (file.getFullPathName());
    }
    files->fileTargets.add ("web/a.html");
    files->fileTargets.add ("web/b.html");      // three paths, two names: two files
    files->XaddResourceNameToList ("Dial1X.png", "web/styles/Dial1X.png");
    auto images = ximages ({ 50, 0, 70 });

    std::atomic<int> steps { -1 };
    device->cpuHandler = [&] (const juce::uint8* frame, juce::uint32, juce::MemoryBlock&)
    {
        if (((frame[19] << 8) | frame[20]) == XVirentolCPUSiteClearConfig)
            steps = proxy->transferStepCount.load();
        return false;
    };

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadSiteManagerFiles, juce::var (files.get()), juce::var (images.get()),
                                               juce::var ("Site"))) << log->XgetText();
    EXPECT_EQ (steps.load(), 3 + 1 + 3);
    EXPECT_EQ (device->store.XgetFile ("web/a.html").toString(), "<html>0</html>");
    EXPECT_EQ (device->store.XgetFile ("web/b.html").toString(), "<html>1</html>");
    EXPECT_GT (device->store.XgetFile ("web/styles/Dial1X.png").getSize(), 0u);
    EXPECT_EQ (xmd5 (device->store.XgetFile ("images/PanelImage_3")), xmd5 (*images->XgetImage (2)));
    EXPECT_EQ (device->store.XgetFile ("images/PanelImage_2").getSize(), 0u);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSiteReloadConfig), 1);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);

    // Again without change: only information, clear, name and reload.
    const int loads = device->store.XgetImageLoads();
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadSiteManagerFiles, juce::var (files.get()), juce::var (images.get()),
                                               juce::var ("Site")));
    EXPECT_EQ (device->store.XgetImageLoads(), loads);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSiteReloadConfig), 2);
}

TEST_F (VirentolPanelProxies, AnUnreadableSiteFileFailsTheUploadWithoutAReload)
{
    auto* proxy = XmakeProxy<XVirentolSMDeviceProxy> ("VIRSM-1");
    XVirentolWebFileListConfig::Ptr files (new XVirentolWebFileListConfig());
    files->XaddFileNameToList (XSystemSetting::XgetApplicationDataFolder().getChildFile ("missing.html").getFullPathName(), "web/m.html");
    auto images = ximages ({});

    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadSiteManagerFiles, juce::var (files.get()), juce::var (images.get()),
                                                juce::var ("Site")));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSiteReloadConfig), 0);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyCommunicationError);
    EXPECT_TRUE (log->XcontainsLine ("missing.html"));
}

TEST_F (VirentolPanelProxies, GoingOnlineChecksTheSiteManagerClockOnlyWhenItsModelAsks)
{
    auto* proxy = XmakeProxy<XVirentolSMDeviceProxy> ("VIRSM-1");
    device->store.XsetClockText (juce::Time (juce::Time::currentTimeMillis() + 3600000).formatted ("%Y-%m-%d %H:%M:%S"));
    clock.now = juce::Time::currentTimeMillis();

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUReadRTC), 0);     // no definition: no check
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);

    XDevoziDeviceDefinition definition;
    definition.checkClock = true;
    proxy->XsetDeviceDefinitionCache (&definition);
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUReadRTC), 1);
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & 0x12u, 0x12u);
    proxy->XsetDeviceDefinitionCache (nullptr);
}
