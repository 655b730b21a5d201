#include "foundation/XUtility.h"
#include "model/compiler/XDeviceImageCacheFile.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/services/XDevoziDeviceServiceListener.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "network/support/XTestProxyRelease.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace HVDevoziDSPOnlineCheck
{
    constexpr juce::uint64 C_deviceID = 0x0200DE000146ull;
    constexpr juce::uint32 C_clockDiffers = XDevoziDSPDeviceProxy::C_clockNotSynchronized;
    constexpr juce::uint32 C_clockAhead = XDevoziDSPDeviceProxy::C_clockAhead;

    /** A compiled project for the device: a netlist with one record, a schematic with one group
        and two presets. */
    struct XSmallProject
    {
        XSmallProject()
        {
            netlist->XinitializeNetlistHeader (C_deviceID, 1);
            netlist->XwriteParameterTarget ("/D_1/Gain", "5");
            netlist->XupdateNetlistSize();
            netlist->XgenerateHash();
            const juce::String text ("<SCHEMATIC NAME=\"Stage\"/>");
            std::memcpy (schematic->XcreateSchematicBuffer ((juce::uint32) text.length()), text.toRawUTF8(), (size_t) text.length());
            schematic->XsetDeviceID (C_deviceID, "Project 2", 0);
            schematic->XsetProjectGroupID ({ 9 });
            schematic->XgenerateHash();
            presets->XinitializePresetHeader (C_deviceID);
            for (int n : { 0, 7 })
            {
                presets->XenablePreset ((juce::uint16) n, "P" + juce::String (n), false);
                presets->XwriteNextPresetValue ((juce::uint16) n, "/D_1/Gain", n + 1);
            }
            presets->XgenerateAllHash();
        }

        bool XuploadTo (XDevoziDSPDeviceProxy& proxy)
        {
            return proxy.XperformRemoteCommand (XProxyCommandForceLoadDSPImages, juce::var (netlist.get()), juce::var (schematic.get()),
                                                juce::var (presets.get()), juce::var (configuration.get()), juce::var (false),
                                                juce::var ("Stage DSP"), juce::var());
        }

        XDSPDevoziNetlist::Ptr netlist { new XDSPDevoziNetlist() };
        XDSPQueltaSchematic::Ptr schematic { new XDSPQueltaSchematic() };
        XDSPDevoziPreset::Ptr presets { new XDSPDevoziPreset() };
        XDSPDevozi3rdPartyControlConfig::Ptr configuration { new XDSPDevozi3rdPartyControlConfig() };
    };

    /** The computer's clock as the test sets it; pauses pass at once. */
    struct XSetClock : XProxyClock
    {
        juce::int64 XgetMilliseconds() const override               { return now; }
        void XsleepMilliseconds (int) const override                {}
        juce::int64 now = juce::Time (2026, 2, 10, 12, 0, 0).toMilliseconds();
    };

    /** Counts the action texts a proxy posts. */
    struct XActionCount : juce::ActionListener
    {
        explicit XActionCount (XBaseProxy& p) : proxy (p)   { proxy.addActionListener (this); }
        ~XActionCount() override                            { proxy.removeActionListener (this); }
        void actionListenerCallback (const juce::String& text) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            texts.add (text);
        }
        int XcountOf (const juce::String& text)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            const std::lock_guard<std::mutex> guard (mutex);
            int n = 0;
            for (const auto& t : texts)
                n += t == text ? 1 : 0;
            return n;
        }
        XBaseProxy& proxy;
        std::mutex mutex;
        juce::StringArray texts;
    };

    struct DevoziDSPOnlineCheck : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_NO_FATAL_FAILURE (link.XstartLink ("10.77.0.146", 60000, 10000, 10));
            device = link.device.get();
            proxy = xmakeProxy();
        }

        void TearDown() override
        {
            if (HasFailure())
                std::cout << log.XgetText().getLastCharacters (6000) << std::endl;
            HVTest::XreleaseTestProxy (proxy);      // while the link its commands use is up
            link.XstopLink();
        }

        /** A proxy of the device; identity changes go in through adjust. */
        XDevoziDSPDeviceProxy* xmakeProxy (const std::function<void (XDevoziDeviceID&)>& adjust = {})
        {
            auto* identity = new XDevoziDeviceID();
            link.XfillIdentity (*identity, C_deviceID);
            identity->name = "Stage DSP";
            if (adjust)
                adjust (*identity);
            auto* made = new XDevoziDSPDeviceProxy (identity);
            made->XsetClock (&clock);
            return made;
        }

        XDevoziDeviceID& xidentity (XDevoziDSPDeviceProxy& p)   { return *dynamic_cast<XDevoziDeviceID*> (p.XgetDeviceID()); }
        XSimulatedDevoziStore& store()                           { return link.store(); }

        /** Frames of one command the device received. */
        std::vector<std::string> xrequestsOf (const std::string& command) const
        {
            std::vector<std::string> found;
            for (const auto& r : device->XgetRequests())
                if (r.rfind ("\x1b" + command + " ", 0) == 0)
                    found.push_back (r);
            return found;
        }

        HVTest::XLogCapture log { "devozi-dsp-online-check", XLogLevelInfo };
        HVTest::XSimulatedDevoziLink link;
        XSimulatedDevoziDevice* device = nullptr;
        XSetClock clock;
        juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> proxy;      // counted: pooled commands hold it too
    };

TEST_F (DevoziDSPOnlineCheck, TheFullReadSetsBothClockFlagsFromTheDeviceClock)
{
    // Device time against the computer's; a null text: the clock read fails.
    struct Case { const char* name; int offsetSeconds; bool readFails; bool differs, ahead; };
    const Case cases[] = { { "same time", 0, false, false, false }, { "29 s ahead", 29, false, false, false },
                           { "29 s behind", -29, false, false, false }, { "a minute ahead", 60, false, true, true },
                           { "a minute behind", -60, false, true, false }, { "no clock", 0, true, true, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        store().XclearFaults();

        if (c.readFails)
            store().XaddFault (XSimulatedDevoziStore::XFault::fail, QueltaDevoziCommandGetStr, "/Sys/Clock");
        else
            store().XreportConfig ("/Sys/Clock", juce::Time (clock.now + c.offsetSeconds * 1000).formatted ("%Y-%m-%d %H:%M:%S"));

        // Each flag starts the other way round, so both setting and clearing show.
        xidentity (*proxy).localStatusFlags = (c.differs ? 0u : C_clockDiffers) | (c.ahead ? 0u : C_clockAhead);
        XActionCount actions (*proxy);
        proxy->xcheckDSPDeviceOnlineAction (false, false, false);

        const auto flags = xidentity (*proxy).localStatusFlags;
        EXPECT_EQ ((flags & C_clockDiffers) != 0, c.differs);
        EXPECT_EQ ((flags & C_clockAhead) != 0, c.ahead);
        EXPECT_EQ (actions.XcountOf ("f"), 2) << actions.texts.joinIntoString (" ");
    }
}

TEST_F (DevoziDSPOnlineCheck, AFullReadStartedWhileAnotherRunsAnswersTrueAndReadsNothing)
{
    // The first full read is held at its clock read until the second has been tried.
    juce::WaitableEvent entered, release;
    std::atomic<bool> holding { true };
    device->requestHandler = [&] (QueltaDevoziCommandID command, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments,
                                  juce::MemoryBlock&)
    {
        if (command == QueltaDevoziCommandGetStr && ! segments.empty() && segments.front().first == "/Sys/Clock" && holding.exchange (false))
        {
            entered.signal();
            release.wait (8000);
        }
        return false;
    };

    std::thread first ([this] { proxy->xcheckDSPDeviceOnlineAction (false, false, false); });
    ASSERT_TRUE (entered.wait (5000));

    const auto requestsBefore = device->XgetRequests().size();
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (proxy->xcheckDSPDeviceOnlineAction (false, true, true));
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 2000u);
    EXPECT_EQ (device->XgetRequests().size(), requestsBefore) << "the second read sent requests";
    EXPECT_EQ (log.Xcount ("Online checking already in progress! Skip this one."), 2);

    release.signal();
    first.join();

    // Once the first has ended, a full read reads again.
    const auto clockReads = xrequestsOf ("GetStr").size();
    proxy->xcheckDSPDeviceOnlineAction (false, false, false);
    EXPECT_GT (xrequestsOf ("GetStr").size(), clockReads);
    EXPECT_EQ (log.Xcount ("Online checking already in progress! Skip this one."), 2);
    device->requestHandler = nullptr;     // it refers to this test's locals
}

TEST_F (DevoziDSPOnlineCheck, TheDefinitionCacheLoadsTheCachedImagesAndClearsEachHashThatDoesNotMatch)
{
    XSmallProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy));
    struct { juce::String netlistHash, schematicHash; juce::uint32 netlistSize, schematicSize; } known
        { xidentity (*proxy).netlistHash, xidentity (*proxy).schematicHash, xidentity (*proxy).netlistSize, xidentity (*proxy).schematicSize };
    ASSERT_EQ (known.netlistHash, project.netlist->hash);
    ASSERT_EQ (known.schematicHash, project.schematic->hash);

    const auto netlistCache = XDeviceImageCacheFile::XgetCacheFile (C_deviceID, XDSPQueltaNetlist::C_cacheFileSuffix);
    const auto schematicCache = XDeviceImageCacheFile::XgetCacheFile (C_deviceID, XDSPQueltaSchematic::C_cacheFileSuffix);
    juce::MemoryBlock netlistBytes, schematicBytes;
    ASSERT_TRUE (netlistCache.loadFileAsData (netlistBytes));
    ASSERT_TRUE (schematicCache.loadFileAsData (schematicBytes));

    struct Case
    {
        const char* name;
        std::function<void (XDevoziDeviceID&)> identity;
        std::function<void()> files;
        bool netlistCleared, schematicCleared;
    };
    const Case cases[] =
    {
        { "caches match", {}, {}, false, false },
        { "netlist hash of another project", [] (XDevoziDeviceID& id) { id.netlistHash = juce::String::repeatedString ("0", 32); }, {},
          true, false },
        { "no netlist cache", {}, [&] { netlistCache.deleteFile(); }, true, false },
        { "schematic of another size", [] (XDevoziDeviceID& id) { id.schematicSize += 1; }, {}, false, true },
        { "damaged schematic cache", {}, [&] { schematicCache.replaceWithText ("<SCHEMATIC NAME=\"Other\"/>"); }, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (netlistCache.replaceWithData (netlistBytes.getData(), netlistBytes.getSize()));
        ASSERT_TRUE (schematicCache.replaceWithData (schematicBytes.getData(), schematicBytes.getSize()));

        if (c.files)
            c.files();

        juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> fresh (xmakeProxy ([&] (XDevoziDeviceID& id)
        {
            id.netlistHash = known.netlistHash;
            id.netlistSize = known.netlistSize;
            id.schematicHash = known.schematicHash;
            id.schematicSize = known.schematicSize;
            if (c.identity)
                c.identity (id);
        }));

        // (A capture of its own would move the data folder, and the caches with it.)
        const auto before = log.XgetText().length();
        fresh->XsetDeviceDefinitionCache (nullptr);
        const auto cacheLog = log.XgetText().substring (before);
        auto count = [&cacheLog] (const char* text)
        {
            int n = 0;
            for (int i = cacheLog.indexOf (text); i >= 0; i = cacheLog.indexOf (i + 1, text))
                ++n;
            return n;
        };
        auto& id = xidentity (*fresh);
        EXPECT_EQ (id.netlistHash.isEmpty(), c.netlistCleared);
        EXPECT_EQ (id.schematicHash.isEmpty(), c.schematicCleared);
        EXPECT_EQ (count ("netlist local cache and hash mismatch. Device : Stage DSP"), c.netlistCleared ? 1 : 0);
        EXPECT_EQ (count ("clearing device ID netlist hash value"), c.netlistCleared ? 1 : 0);
        EXPECT_EQ (count ("schematic local cache and hash mismatch. Device : Stage DSP"), c.schematicCleared ? 1 : 0);
        EXPECT_EQ (count ("clearing device ID schematic hash value"), c.schematicCleared ? 1 : 0);

        // What matched is loaded; the presets always are.
        if (! c.netlistCleared)
            EXPECT_EQ (fresh->XgetNetlistImage().hash, project.netlist->hash);
        if (! c.schematicCleared)
            EXPECT_EQ (fresh->XgetSchematicImage().hash, project.schematic->hash);
        EXPECT_EQ (fresh->XgetPresetImage().XgetHash (7), project.presets->XgetHash (7));
        EXPECT_EQ (count ("Error loading preset local cache"), 0);

        // The next full read fetches exactly what was cleared.
        store().XclearLog();
        ASSERT_TRUE (fresh->XperformRemoteCommand (XProxyCommandOnlineAction));
        EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Netlist"), c.netlistCleared ? 1 : 0);
        EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Schematic"), c.schematicCleared ? 1 : 0);
        EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Preset/"), 0);
    }
}

TEST_F (DevoziDSPOnlineCheck, TheDeviceInformationIsAskedForWhenStatusBit0x100Clears)
{
    // The request names no addressee (the connection is the device's); the reply reaches the
    // service's listeners.
    juce::uint8 mac[6] = {};
    ASSERT_TRUE (XUtility::XconvertStringToMacAddress (device->XgetMacText(), mac));
    std::memcpy (xidentity (*proxy).mac, mac, 6);
    juce::uint64 macID = 0;
    for (auto byte : mac)
        macID = (macID << 8) | byte;

    struct XHeard : XDevoziDeviceServiceListener
    {
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID*, bool, bool) override   { ids.push_back (id); }
        std::vector<juce::uint64> ids;
    } heard;
    auto* service = XDevoziService::XgetInstance();
    service->XaddDeviceServiceListener (&heard);

    struct Step { juce::uint32 flags; bool answer; bool asks; };
    const Step steps[] = { { 0x100, true, false }, { 0x101, true, false }, { 0x001, true, true }, { 0x001, false, false },
                           { 0x100, true, false }, { 0x000, true, true } };
    int asked = 0;

    for (const auto& s : steps)
    {
        SCOPED_TRACE (juce::String::toHexString ((int) s.flags).toStdString());
        EXPECT_EQ (proxy->XsetDeviceIDStatusFlag (s.flags), s.answer);
        asked += s.asks ? 1 : 0;
        const auto requests = xrequestsOf ("DevInfo");
        ASSERT_EQ ((int) requests.size(), asked);
        if (s.asks)
            EXPECT_NE (requests.back().find ("/Int/DestMac:00-00-00-00-00-00"), std::string::npos) << requests.back();
    }

    service->XremoveDeviceServiceListener (&heard);
    EXPECT_EQ (heard.ids, std::vector<juce::uint64> ({ macID, macID }));
    EXPECT_EQ (log.Xcount ("Error getting device info from device"), 0);
}

// The going-online read brings the local presets in line with the device: a preset the device no
// longer holds is cleared, and so is one it holds with an empty hash; an untouched preset stays.
// Neither cleared preset keeps a hash in the identity.
TEST_F (DevoziDSPOnlineCheck, PresetsTheDeviceDroppedOrHoldsWithoutAHashAreClearedLocally)
{
    XSmallProject project;
    project.presets->XenablePreset (3, "P3", false);
    project.presets->XwriteNextPresetValue (3, "/D_1/Gain", 4);
    project.presets->XgenerateAllHash();
    ASSERT_TRUE (project.XuploadTo (*proxy)) << log.XgetText();
    auto& local = proxy->XgetPresetImage();
    ASSERT_TRUE (local.XhasPreset (0) && local.XhasPreset (3) && local.XhasPreset (7));
    const auto keptHash = local.XgetHash (3);

    store().XsetPreset (7, {});                                              // gone from the device
    auto held = store().XgetPreset (0);
    ASSERT_GT (held.getSize(), (size_t) XSimulatedDevoziStore::C_presetHeaderSize);
    std::memset (static_cast<juce::uint8*> (held.getData()) + 39, 0, 32);   // held without a hash
    store().XsetPreset (0, held);

    proxy->xcheckDSPDeviceOnlineAction (false, false, false);
    EXPECT_FALSE (local.XhasPreset (7));
    EXPECT_FALSE (local.XhasPreset (0));
    EXPECT_TRUE (local.XhasPreset (3));
    EXPECT_EQ (local.XgetHash (3), keptHash);

    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    auto& id = xidentity (*proxy);
    EXPECT_FALSE (id.presetHashes.contains (0));
    EXPECT_FALSE (id.presetHashes.contains (7));
    EXPECT_TRUE (id.presetHashes.contains (3));
}

// The going-online read takes the scheduler's and the controller's state from the device (enable
// value and the hash of its file), and which device files it looks for depends on the proxy mode:
// the diagnostic report in every mode but 0, the log file and the project backup only in mode 1,
// the touch-panel configuration always.
TEST_F (DevoziDSPOnlineCheck, SchedulerControllerAndDeviceFilesAreReadAsTheModeSays)
{
    const auto savedMode = XDevoziDeviceProxy::C_devoziDeviceProxyMode.load();
    struct XRestoreMode { juce::uint8 mode; ~XRestoreMode() { XDevoziDeviceProxy::C_devoziDeviceProxyMode = mode; } } restore { savedMode };

    const juce::MemoryBlock schedule ("every day", 9);
    store().XsetConfig ("/Dev/Scheduler/Enable", "1");
    store().XsetFile ("/root/data/scheduler.conf", schedule);
    store().XsetConfig ("/Dev/Controller/Enable", "0");
    store().XsetFile ("/root/data/ProjectControlSchematic.xml", juce::MemoryBlock ("<C/>", 4));
    for (auto* path : { XDevoziDSPDeviceProxy::C_diagnosticFileName, XDevoziDeviceProxy::C_logfileFileName,
                        XDevoziDSPDeviceProxy::C_projectBackupFileName, XDevoziDSPDeviceProxy::C_tactraConfigFileName })
        store().XsetFile (path, juce::MemoryBlock ("data", 4));

    const struct { juce::uint8 mode; bool diagnostic, logFile, backup; } cases[] = {
        { 0, false, false, false }, { 1, true, true, true }, { 2, true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + juce::String (c.mode));
        XDevoziDeviceProxy::C_devoziDeviceProxyMode = c.mode;
        proxy->xcheckDSPDeviceOnlineAction (false, false, false);
        EXPECT_EQ (proxy->XhasDiagnosticFile(), c.diagnostic);
        EXPECT_EQ (proxy->logFileFlag.load(), c.logFile);
        EXPECT_EQ (proxy->XhasProjectBackup(), c.backup);
        EXPECT_TRUE (proxy->XhasTactraConfig());

        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto& id = xidentity (*proxy);
        EXPECT_TRUE (id.scheduler);
        EXPECT_EQ (id.schedulerHash, XSimulatedDevoziStore::Xmd5 (schedule));
        EXPECT_FALSE (id.controller);
        EXPECT_TRUE (id.controllerHash.isEmpty());
    }
}

} // namespace HVDevoziDSPOnlineCheck
