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
#include "model/firmware/XQueltaFirmware.h"
#include "network/proxy/XDevoziControlDeviceProxy.h"
#include "support/XFirmwareFixtures.h"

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

// A device that holds no design answers 0xFFFFFFFF as a size: the read-back reads nothing and marks
// the panel empty (ready status 3); an upload whose read-back finds that fails.
TEST_F (VirentolPanelProxies, AMiniPanelWithoutADesignReadsBackAsEmpty)
{
    auto* proxy = XmakeProxy<XVirentolMiniDeviceProxy> ("VIRPANEL-K1");
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    ASSERT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);

    // A fresh device: no configuration and no schematic.
    EXPECT_FALSE (proxy->xcheckMiniDeviceOnlineAction());
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_TRUE (log->XcontainsLine ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: Empty Config and Schematic"));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUPanelMiniReadBegin), 0);

    // An upload whose read-back finds the configuration gone fails there; the command then reports
    // its end as the other panels do (ready status 2).
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    XVirentolMiniPanelConfig::Ptr configuration (new XVirentolMiniPanelConfig());
    configuration->deviceID = XdeviceID();
    std::memset (configuration->image, 0x22, 10);
    configuration->length = 10;
    configuration->XgenerateHash();
    XDSPQueltaSchematic::Ptr schematic (new XDSPQueltaSchematic());
    schematic->XsetDeviceID (XdeviceID(), {}, 1000);
    std::memcpy (schematic->XcreateSchematicBuffer (3), "abc", 3);
    schematic->XgenerateHash();
    device->store.XreportNetlistSize (0xFFFFFFFFu);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadMiniPanelConfig, juce::var (configuration.get()),
                                                juce::var (schematic.get()), juce::var ("Mini"), juce::var (true)));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolMiniDeviceProxy::xloadDeviceMiniPanelConfig: error reading device Panel Config!"));
    EXPECT_EQ (log->Xcount ("XVirentolMiniDeviceProxy::xcheckMiniDeviceOnlineAction: Empty Config and Schematic"), 2);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUPanelMiniReadBegin), 0);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyCommunicationError);
    EXPECT_FALSE (proxy->transferInProgress.load());
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetDeviceName), 0);
}

// Each step of a mini-panel upload that the device refuses fails the upload with that step's line,
// ends the transfer and sends nothing of the steps after it.
TEST_F (VirentolPanelProxies, AMiniPanelUploadStopsAtTheStepTheDeviceRefuses)
{
    const struct { juce::uint16 command; bool corrupt; const char* line; int names, resets; } cases[] = {
        { XVirentolCPULoadNetlistInfo, false, "error updating device Panel Config!", 0, 0 },
        { XVirentolCPUPanelMiniLoadBegin, false, "error updating device Panel Config!", 0, 0 },
        { XVirentolCPUSchematicLoadBegin, false, "error updating device Panel Config!", 0, 0 },
        { XVirentolCPUPanelMiniReadData, true, "error reading device Panel Config!", 0, 0 },
        { XVirentolCPUSetDeviceName, false, "error setting device name!", 1, 0 },
        { XVirentolCPURemoteReset, false, "error remote reset device!", 1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line + juce::String (" at command ") + juce::String (c.command));
        device->store.XclearFaults();
        auto* proxy = XmakeProxy<XVirentolMiniDeviceProxy> ("VIRPANEL-K1");
        XVirentolMiniPanelConfig::Ptr configuration (new XVirentolMiniPanelConfig());
        configuration->deviceID = XdeviceID();
        std::memset (configuration->image, 0x33, 700);
        configuration->length = 700;
        configuration->XgenerateHash();
        XDSPQueltaSchematic::Ptr schematic (new XDSPQueltaSchematic());
        schematic->XsetDeviceID (XdeviceID(), {}, 1000);
        std::memcpy (schematic->XcreateSchematicBuffer (4), "abcd", 4);
        schematic->XgenerateHash();

        const int names = device->store.XgetCount (XVirentolCPUSetDeviceName);
        const int resets = device->store.XgetCount (XVirentolCPURemoteReset);
        if (c.corrupt)
            device->store.XcorruptRead (c.command);
        else
            device->store.XfailCommand (c.command);

        const int linesBefore = log->Xcount (c.line);
        EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadMiniPanelConfig, juce::var (configuration.get()),
                                                    juce::var (schematic.get()), juce::var ("Mini"), juce::var (true)));
        EXPECT_EQ (log->Xcount (c.line), linesBefore + 1) << log->XgetText().getLastCharacters (3000);
        EXPECT_FALSE (proxy->transferInProgress.load());
        EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetDeviceName) - names, c.names);
        EXPECT_EQ (device->store.XgetCount (XVirentolCPURemoteReset) - resets, c.resets);
        proxies.removeObject (proxy);
    }

    device->store.XclearFaults();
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

// The Devozi control device takes its configuration as the panel file "ControlPanelConfig.xml",
// then its name, then a reset; the first step it refuses ends the command (ready status 2).
TEST_F (VirentolPanelProxies, TheDevoziControlDeviceTakesItsPanelFileThenItsNameThenAReset)
{
    XVirentolPanelConfig::Ptr configuration (new XVirentolPanelConfig());
    configuration->deviceID = XdeviceID();
    std::memcpy (configuration->XcreatePanelConfigBuffer (9), "<CONTROL>", 9);

    auto* proxy = XmakeProxy<XDevoziControlDeviceProxy> ("DEVOZI-CONTROL-");
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                               juce::var ("Control Room"))) << log->XgetText();
    EXPECT_EQ (device->store.XgetFile ("ControlPanelConfig.xml"), juce::MemoryBlock ("<CONTROL>", 9));
    EXPECT_EQ (device->store.XgetName(), "Control Room");
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
    std::vector<juce::uint16> order;
    for (auto command : XcommandsReceived())
        if (command == XVirentolCPUPCPanelConfigLoad || command == XVirentolCPUSetDeviceName || command == XVirentolCPURemoteReset)
            order.push_back (command);
    EXPECT_EQ (order, (std::vector<juce::uint16> { XVirentolCPUPCPanelConfigLoad, XVirentolCPUSetDeviceName, XVirentolCPURemoteReset }));

    const struct { juce::uint16 command; const char* line; int names, resets; } cases[] = {
        { XVirentolCPUPCPanelConfigLoad, "XDevoziControlDeviceProxy::xloadDevicePanelConfig: error updating device Panel Config!", 0, 0 },
        { XVirentolCPUSetDeviceName, "XDevoziControlDeviceProxy::xloadDevicePanelConfig: error setting device name!", 1, 0 },
        { XVirentolCPURemoteReset, "XDevoziControlDeviceProxy::xloadDevicePanelConfig: error remote reset device!", 1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        device->store.XclearFaults();
        proxy->XsetReadyStatus (QueltaDeviceReady);
        const int names = device->store.XgetCount (XVirentolCPUSetDeviceName);
        const int resets = device->store.XgetCount (XVirentolCPURemoteReset);
        device->store.XfailCommand (c.command);
        EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadControlDeviceConfig, juce::var (configuration.get()),
                                                    juce::var ("Control Room")));
        EXPECT_TRUE (log->XcontainsLine (c.line));
        EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyCommunicationError);
        EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetDeviceName) - names, c.names);
        EXPECT_EQ (device->store.XgetCount (XVirentolCPURemoteReset) - resets, c.resets);
    }

    device->store.XclearFaults();
}

// An Android package goes to a Virentol touch panel whole, in one extended PC-data frame (command
// 0x8204) as "AndroidApp.zip", and marks the device as upgrading; a package the device refuses
// leaves the flag clear.
TEST_F (VirentolPanelProxies, AnAndroidPackageGoesToTheTouchPanelAsOneFileAndMarksItUpgrading)
{
    auto* proxy = XmakeProxy<XVirentolTouchDeviceProxy> ("VIRPANEL-T7");
    const auto package = HVFirmwareFixtures::XmakeZip ({ { "app.apk", HVFirmwareFixtures::XmakePayload (5000) } });
    auto file = XmakeScratchFolder ("android-package").getChildFile ("panel.zip");
    ASSERT_TRUE (file.replaceWithData (package.getData(), package.getSize()));
    XQueltaFirmware::Ptr firmware (new XQueltaFirmware());
    juce::String error;
    ASSERT_TRUE (firmware->XloadFirmwareFile (QueltaFirmwareTypeAndroidZip, file, error)) << error;

    auto upgrading = [proxy]
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* id = dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID());
        return id != nullptr && id->upgrading;
    };

    device->store.XfailCommand (XVirentolCPUAndroidFirmwareLoad);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware.get())));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolService->XloadAndroidFirmwareToDevice: Error sending Android Firmware upgrade Request to device!"));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDeviceProxy::xloadAndroidDeviceFirmware: error loading Android device firmware!"));
    EXPECT_FALSE (upgrading());

    device->store.XclearFaults();
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware.get()))) << log->XgetText();
    EXPECT_EQ (device->store.XgetFile ("AndroidApp.zip"), package);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUAndroidFirmwareLoad), 2);
    EXPECT_TRUE (upgrading());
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
