#include "model/identities/device/XDevoziDeviceID.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include <map>
#include <mutex>
#include "model/support/XLogCapture.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "foundation/XSystemSetting.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "network/support/XTestProxyRelease.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
    constexpr juce::uint64 C_deviceID = 0x0200DE000142ull;

    juce::String xvalueOf (juce::uint64 deviceID, const juce::String& target);

    /** A compiled project for the device: a netlist with one parameter record, a schematic
        with group IDs, presets with values and no 3rd-party configuration. */
    struct XProject
    {
        XProject (juce::Array<juce::uint64> groups = { 7 }, std::initializer_list<int> presetNumbers = { 0, 7 })
        {
            netlist->XinitializeNetlistHeader (C_deviceID, 1);
            netlist->XwriteParameterTarget ("/D_1/Gain", "5");
            netlist->XupdateNetlistSize();
            netlist->XgenerateHash();
            const juce::String text ("<SCHEMATIC NAME=\"Hall\"/>");
            std::memcpy (schematic->XcreateSchematicBuffer ((juce::uint32) text.length()), text.toRawUTF8(), (size_t) text.length());
            schematic->XsetDeviceID (C_deviceID, "Project 1", 0);
            schematic->XsetProjectGroupID (groups);
            schematic->XgenerateHash();
            presets->XinitializePresetHeader (C_deviceID);
            for (int n : presetNumbers)
            {
                presets->XenablePreset ((juce::uint16) n, "P" + juce::String (n), false);
                presets->XwriteNextPresetValue ((juce::uint16) n, "/D_1/Gain", n + 1);
            }
            presets->XgenerateAllHash();
        }

        bool XuploadTo (XDevoziDSPDeviceProxy& proxy, bool force)
        {
            return proxy.XperformRemoteCommand (force ? XProxyCommandForceLoadDSPImages : XProxyCommandLoadDSPImages,
                                                juce::var (netlist.get()), juce::var (schematic.get()), juce::var (presets.get()),
                                                juce::var (configuration.get()), juce::var (false), juce::var ("Hall DSP"), juce::var());
        }

        XDSPDevoziNetlist::Ptr netlist { new XDSPDevoziNetlist() };
        XDSPQueltaSchematic::Ptr schematic { new XDSPQueltaSchematic() };
        XDSPDevoziPreset::Ptr presets { new XDSPDevoziPreset() };
        XDSPDevozi3rdPartyControlConfig::Ptr configuration { new XDSPDevozi3rdPartyControlConfig() };
    };

    /** A proxy sleeping on a clock that only counts. */
    struct XCountingClock : XProxyClock
    {
        void XsleepMilliseconds (int milliseconds) const override   { sleeps.push_back (milliseconds); }
        mutable std::vector<int> sleeps;
    };

    struct XDevoziDSPProxyFixture : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_NO_FATAL_FAILURE (link.XstartLink ("10.77.0.142", 60000, 3000, 10));
            device = link.device.get();
            auto* identity = new XDevoziDeviceID();
            link.XfillIdentity (*identity, C_deviceID);
            identity->name = "Hall DSP";
            proxy = new XDevoziDSPDeviceProxy (identity);
            proxy->XsetClock (&clock);
        }

        void TearDown() override
        {
            if (HasFailure())
                std::cout << log.XgetText().getLastCharacters (6000) << std::endl;
            HVTest::XreleaseTestProxy (proxy);      // while the link its commands use is up
            link.XstopLink();
        }

        XSimulatedDevoziStore& store()   { return link.store(); }

        /** The device's identity for a second proxy: as read from its information (with the
            control port) or as a heartbeat alone makes it (without). */
        XDevoziDeviceID* xsecondIdentity (bool withControlPort) const
        {
            auto* identity = new XDevoziDeviceID();
            identity->deviceID = C_deviceID;
            identity->ipText = "10.77.0.142";
            identity->controlPort = withControlPort ? (juce::uint32) device->XgetControlPort() : 0;
            return identity;
        }

        HVTest::XLogCapture log { "devozi-dsp-proxy", XLogLevelWarning };
        HVTest::XSimulatedDevoziLink link;
        XSimulatedDevoziDevice* device = nullptr;
        XCountingClock clock;
        juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> proxy;      // counted: pooled commands hold it too
    };
}

TEST_F (XDevoziDSPProxyFixture, UploadSendsTheProjectVerifiesItAndAnIdenticalOneSkipsTheNetlist)
{
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, false));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);

    // The device holds the compiled images; preset 0 went to "/Dev/Preset/1".
    const auto netlist = store().XgetImage ("/Dev/Netlist");
    EXPECT_EQ (netlist.getSize(), (size_t) project.netlist->netlistSize);
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store().XgetImage ("/Dev/Schematic")), project.schematic->hash);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Preset/1"), 1);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Preset/8"), 1);
    EXPECT_EQ (store().XgetImage ("/Dev/3rdPartyConfig"), juce::MemoryBlock ("\0\0", 2));     // two zero bytes for none
    EXPECT_EQ (store().XgetGroupIDs(), juce::Array<juce::uint64> ({ 7 }));
    EXPECT_TRUE (store().XisNetlistRunning());
    EXPECT_EQ (store().XgetConfig ("/Dev/Netlist/Hash"), project.netlist->hash);
    EXPECT_EQ (proxy->XgetNetlistImage().hash, project.netlist->hash);
    EXPECT_EQ (proxy->XgetPresetImage().XgetHash (7), project.presets->XgetHash (7));

    // The same project again: no netlist, schematic or run; the 3rd-party data and group list still go.
    store().XclearLog();
    XProject again;
    ASSERT_TRUE (again.XuploadTo (*proxy, false));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Schematic"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandRun, "/Dev/NetlistRun"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Preset/"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/3rdPartyConfig"), 1);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandProjectGroup), 1);

    // A bank without preset 7 removes preset 7 only.
    store().XclearLog();
    XProject without ({ 7 }, { 0 });
    ASSERT_TRUE (without.XuploadTo (*proxy, false));
    EXPECT_TRUE (store().XgetPreset (7).isEmpty());
    EXPECT_FALSE (store().XgetPreset (0).isEmpty());
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandSet, "/Dev/PresetDelete"), 1);
}

TEST_F (XDevoziDSPProxyFixture, UploadInputsAreCheckedBeforeAnythingIsSent)
{
    juce::Array<juce::uint64> tooMany;
    for (juce::uint64 i = 1; i <= 257; ++i)
        tooMany.add (i);

    for (const auto& groups : { juce::Array<juce::uint64>(), tooMany })
    {
        store().XclearLog();
        XProject project (groups);
        EXPECT_FALSE (project.XuploadTo (*proxy, true));
        // Afterwards the device is only asked what it holds.
        for (const auto& line : store().XgetLog())
            EXPECT_TRUE (line.startsWith ("GetStr ")) << store().XgetLog().joinIntoString (", ");
        EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & XDevoziDSPDeviceProxy::C_uploadFailed, XDevoziDSPDeviceProxy::C_uploadFailed);
    }
}

TEST_F (XDevoziDSPProxyFixture, AWrongReadBackByteFailsTheUploadAndKeepsTheVerifiedState)
{
    XProject project;
    store().XaddFault (XSimulatedDevoziStore::XFault::corrupt, QueltaDevoziCommandDownload, "/Dev/Schematic", 1, 1);
    EXPECT_FALSE (project.XuploadTo (*proxy, true));
    EXPECT_NE (proxy->XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_TRUE (dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID())->schematicHash.isEmpty());
}

TEST_F (XDevoziDSPProxyFixture, AfterAFailedLoadTheReadyStatusSaysWhatTheDeviceHolds)
{
    // The push marks the device "no configuration data" while its load runs; a failed load
    // leaves the status to what the device holds: a design it took but that was not read back
    // intact is no "No Data", an empty device is, and a connection that failed is said as such.
    using Fault = XSimulatedDevoziStore::XFault;
    const struct { const char* name; std::function<void (XSimulatedDevoziStore&)> fault; int expected; } cases[] =
    {
        { "holds the design, one wrong read-back byte",
          [] (XSimulatedDevoziStore& s) { s.XaddFault (Fault::corrupt, QueltaDevoziCommandDownload, "/Dev/Schematic", 1, 1); },
          QueltaDeviceReadyUnknown },
        { "connection dropped at the netlist upload",
          [] (XSimulatedDevoziStore& s) { s.XaddFault (Fault::drop, QueltaDevoziCommandUpload, "/Dev/Netlist", 1, 1); },
          QueltaDeviceReadyCommunicationError },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        store().XclearFaults();
        c.fault (store());
        proxy->XbeginLoad();
        proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
        XProject project;
        EXPECT_FALSE (project.XuploadTo (*proxy, true));
        EXPECT_EQ (proxy->XgetReadyStatus(), c.expected);
        EXPECT_NE (proxy->XgetDeviceID()->localStatusFlags & XDeviceID::C_localLoadErrorFlag, 0u);
    }

    // A project refused before anything is sent: the device, asked, holds nothing.
    store().XclearFaults();
    store().XclearLog();
    proxy->XsetReadyStatus (QueltaDeviceReadyUnknown);
    ASSERT_TRUE (XDevoziService::XsetDeviceConfigInfo (proxy->XgetDeviceID(), {}, "                                ", 0,
                                                        "                                ", 0));
    store().XclearLog();
    XProject refused (juce::Array<juce::uint64> {});
    EXPECT_FALSE (refused.XuploadTo (*proxy, true));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
}

TEST_F (XDevoziDSPProxyFixture, AFailedUploadKeepsItsFirstReasonAndEndsItsProgress)
{
    using Fault = XSimulatedDevoziStore::XFault;
    const struct { const char* reason; std::function<void (XSimulatedDevoziStore&)> fault; bool timedOut; } cases[] =
    {
        // Each read-back of the schematic carries one wrong byte: the read-back differs.
        { "Netlist verification error",
          [] (XSimulatedDevoziStore& s) { s.XaddFault (Fault::corrupt, QueltaDevoziCommandDownload, "/Dev/Schematic", 1, -1); }, false },
        // The device gives up the connection at the netlist upload, each time it is tried, and
        // answers nothing (without the network tick its side closes only later): the reason
        // says what happened to the device, not only which step failed.
        { "error updating device Netlist/Schematic! (the device stopped answering)",
          [] (XSimulatedDevoziStore& s) { s.XaddFault (Fault::drop, QueltaDevoziCommandUpload, "/Dev/Netlist", 1, -1); }, true },
        // The last steps after a verified load: the device stops answering when told to run the
        // new netlist. The reason names that step, and the transfer still ends here (no bar left
        // standing for a load that stopped).
        { "error issuing netlist run command to device! (the device stopped answering)",
          [] (XSimulatedDevoziStore& s) { s.XaddFault (Fault::drop, QueltaDevoziCommandRun, "/Dev/NetlistRun", 1, -1); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reason);
        store().XclearFaults();
        c.fault (store());
        proxy->XbeginLoad();
        XProject project;
        // The request's own lines (connection, service, proxy); a busy machine's timer line is not one.
        auto errors = [this] { return log.Xcount ("*ERROR  * XTCPDevozi") + log.Xcount ("*ERROR  * XDevozi"); };
        const int errorsBefore = errors();
        EXPECT_FALSE (project.XuploadTo (*proxy, true));
        EXPECT_EQ (proxy->XgetLoadFailure(), c.reason);
        EXPECT_EQ (errors() - errorsBefore, 1) << "one ERROR line for one failure:\n" << log.XgetText().getLastCharacters (1500);
        // The exchange's own detail line says the time ran out only when it did, with the cause.
        EXPECT_EQ (log.XcontainsLine ("Timeout on Read. Abort Read! "), c.timedOut);
        const auto flags = proxy->XgetDeviceID()->localStatusFlags;
        EXPECT_EQ (flags & XDeviceID::C_localLoadErrorFlag, XDeviceID::C_localLoadErrorFlag);
        EXPECT_EQ (flags & XDeviceID::C_localProgressFlag, 0u) << "no stale transfer bar";
    }

    store().XclearFaults();
    proxy->XbeginLoad();
    XProject project;
    EXPECT_TRUE (project.XuploadTo (*proxy, true));
    EXPECT_TRUE (proxy->XgetLoadFailure().isEmpty());
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & XDeviceID::C_localLoadErrorFlag, 0u);
}

TEST_F (XDevoziDSPProxyFixture, AFailedReadBackLeavesNothingTheNextGoingOnlineTrusts)
{
    using Fault = XSimulatedDevoziStore::XFault;
    auto identity = [this] { return dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()); };

    // The device takes the images and their hashes; one read-back of the schematic is wrong.
    XProject project;
    store().XaddFault (Fault::corrupt, QueltaDevoziCommandDownload, "/Dev/Schematic", 1, 1);
    ASSERT_FALSE (project.XuploadTo (*proxy, true));
    EXPECT_EQ (proxy->XgetLoadFailure(), "Netlist verification error");
    ASSERT_EQ (store().XgetConfig ("/Dev/Netlist/Hash"), project.netlist->hash) << "the device reports what was written";
    EXPECT_TRUE (proxy->XholdsUnverifiedImages());
    EXPECT_TRUE (identity()->netlistHash.isEmpty());
    EXPECT_TRUE (identity()->schematicHash.isEmpty());

    // Asked before the go-online dialog, the device reports the written hashes: they are not
    // taken, so the compile lists the design as to be loaded.
    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRecheckDSPDevice));
    EXPECT_TRUE (identity()->netlistHash.isEmpty());
    EXPECT_TRUE (identity()->schematicHash.isEmpty());

    // The retry as the dialog leaves it unticked (command 13): loaded and read back again.
    store().XclearLog();
    proxy->XbeginLoad();
    ASSERT_TRUE (project.XuploadTo (*proxy, false)) << log.XgetText().getLastCharacters (2000);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 1);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Schematic"), 1);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandRun, "/Dev/NetlistRun"), 1);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_FALSE (proxy->XholdsUnverifiedImages());
    EXPECT_EQ (identity()->netlistHash, project.netlist->hash);
    EXPECT_EQ (identity()->schematicHash, project.schematic->hash);

    // Verified, the device's hashes are taken again and the same project is not sent twice.
    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRecheckDSPDevice));
    EXPECT_EQ (identity()->schematicHash, project.schematic->hash);
    store().XclearLog();
    ASSERT_TRUE (project.XuploadTo (*proxy, false));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 0);
}

TEST_F (XDevoziDSPProxyFixture, FullReadDownloadsOnlyWhatDiffers)
{
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, true));

    // A second proxy (a new start) reads everything once, then only the information.
    XDevoziDSPDeviceProxy fresh (xsecondIdentity (true));
    fresh.XsetClock (&clock);

    store().XclearLog();
    ASSERT_TRUE (fresh.XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (fresh.XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Netlist"), 1);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Schematic"), 1);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Preset/"), 2);
    EXPECT_EQ (fresh.XgetSchematicImage().hash, project.schematic->hash);

    store().XclearLog();
    ASSERT_TRUE (fresh.XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Netlist"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Schematic"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Preset/"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/PresetInfo"), 1);
}

TEST_F (XDevoziDSPProxyFixture, AProxyKnownFromItsHeartbeatWaitsForTheControlPortInsteadOfConnectingToPortZero)
{
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, true));

    // A heartbeat names the address but not the control port; the device's information,
    // with the port, arrives while the going-online pause runs.
    XDevoziDSPDeviceProxy fresh (xsecondIdentity (false));

    struct XRecordDuringPause : XProxyClock
    {
        std::function<void()> onPause;
        mutable int pauses = 0;
        void XsleepMilliseconds (int) const override   { ++pauses; onPause(); }
    } pauseClock;
    pauseClock.onPause = [this, &fresh]
    {
        XDevoziDeviceID record;
        link.XfillIdentity (record, C_deviceID);
        fresh.XcheckAndUpdateDeviceID (&record);
    };
    fresh.XsetClock (&pauseClock);

    ASSERT_TRUE (fresh.XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (pauseClock.pauses, 1);
    EXPECT_EQ (fresh.XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_TRUE (log.XcontainsLine ("control port not known yet"));
    EXPECT_FALSE (log.XcontainsLine ("Cannot form connection"));
    EXPECT_FALSE (log.XcontainsLine ("10.77.0.142:0"));
}

TEST_F (XDevoziDSPProxyFixture, AnEmptyDeviceClearsThePresetsAndFailsAfterThreeAttempts)
{
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, true));
    store().XreportConfig ("/Dev/Netlist/Size", "0");
    clock.sleeps.clear();

    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_TRUE (proxy->XgetPresetImage().XgetHash (7).isEmpty());
    EXPECT_EQ (clock.sleeps, std::vector<int> ({ 5000, 5000, 5000 }));
}

TEST_F (XDevoziDSPProxyFixture, AClosingNetworkEndsTheGoingOnlineRetriesAtOnce)
{
    // On the computer's clock the three failing attempts pause 5 s each; the program's close
    // sets the closing flag while the first pause runs.
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, true));
    store().XreportConfig ("/Dev/Netlist/Size", "0");
    proxy->XsetClock (nullptr);

    struct XClearAfter
    {
        ~XClearAfter()  { XNetworkStop::XclearStop(); }
    } clearAfter;
    std::thread closing ([] { juce::Thread::sleep (300); XNetworkStop::XrequestStop(); });

    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    const auto took = juce::Time::getMillisecondCounter() - started;
    closing.join();

    EXPECT_LT (took, 4000u) << "the retries sat out their pauses";
    std::cerr << "gave up " << took << " ms after the start (the flag came at 300 ms)\n";
}

TEST_F (XDevoziDSPProxyFixture, ReportedSizesAreBoundedBeforeUse)
{
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, true));
    dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID())->schematicHash = {};

    // A schematic of 4 GiB - 16 is refused before anything is allocated; an unknown size is a communication error.
    store().XreportConfig ("/Dev/Schematic/Size", "4294967280");
    EXPECT_FALSE (proxy->xcheckDSPDeviceOnlineAction (false, false, true));
    store().XreportConfig ("/Dev/Netlist/Size", "4294967295");
    EXPECT_FALSE (proxy->xcheckDSPDeviceOnlineAction (false, false, true));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyCommunicationError);
}

TEST_F (XDevoziDSPProxyFixture, DeviceFilesAreCopiedWholeOrNotAtAll)
{
    const auto folder = juce::File::createTempFile ("devozi-copies");
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("report.txt");
    ASSERT_TRUE (target.replaceWithText ("old"));

    store().XsetFile ("/root/report", juce::MemoryBlock ("diagnostics", 11));
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadDiagnosticReport, juce::var (target.getFullPathName())));
    EXPECT_EQ (target.loadFileAsString(), "diagnostics");

    // A dropped connection keeps the old file.
    store().XaddFault (XSimulatedDevoziStore::XFault::drop, QueltaDevoziCommandDownloadFile, "/root/report", 1, 1);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandReadDiagnosticReport, juce::var (target.getFullPathName())));
    EXPECT_EQ (target.loadFileAsString(), "diagnostics");

    // An archive of two entries is refused as a project backup.
    juce::ZipFile::Builder builder;
    juce::MemoryBlock one ("a", 1), two ("b", 1);
    const juce::Time stamp (2024, 4, 1, 12, 0);     // a date the archive can hold
    builder.addEntry (new juce::MemoryInputStream (one, false), 0, "a.xml", stamp);
    builder.addEntry (new juce::MemoryInputStream (two, false), 0, "b.xml", stamp);
    juce::MemoryOutputStream zipped;
    ASSERT_TRUE (builder.writeToStream (zipped, nullptr));
    store().XsetFile (XDevoziDSPDeviceProxy::C_projectBackupFileName, zipped.getMemoryBlock());
    const auto backup = folder.getChildFile ("backup.xml");
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandReadProjectBackup, juce::var (backup.getFullPathName())));
    EXPECT_FALSE (backup.exists());
    folder.deleteRecursively();
}

//==============================================================================
namespace
{
    /** A proxy without a network: the parser and the tick only. */
    struct XOfflineDSPProxy : XDevoziDSPDeviceProxy
    {
        explicit XOfflineDSPProxy (juce::uint64 id) : XDevoziDSPDeviceProxy (xidentity (id)) {}

        static XDeviceID* xidentity (juce::uint64 id)
        {
            auto* identity = new XDevoziDeviceID();
            identity->deviceID = id;
            return identity;
        }

        bool xqueuePeriodicRead() override   { ++queued; return true; }
        int queued = 0;
    };

    juce::String xvalueOf (juce::uint64 deviceID, const juce::String& target)
    {
        auto proxy = XDSPProxyManager::XgetInstance().XfindProxy (deviceID, target.hashCode64());
        return proxy != nullptr ? proxy->XgetCurrentValue().toString() : juce::String ("<none>");
    }
}

TEST (XDevoziDSPCurrentValues, RecordsAreParsedUpToTheirEndAndABrokenRecordEndsTheParse)
{
    struct Case { const char* name; std::string buffer; std::vector<std::pair<const char*, const char*>> values; };
    const Case cases[] =
    {
        // The ';' inside the text value does not start a record: the next record is the DSP one.
        { "text value keeps its ';'", std::string ("/CTL/AND/7/9/255/0/1:a;b") + '\0' + ";/DSP/B/2/2/1/0/3:12\r",
          { { "/CTL/AND/7/9/255/0/1", "*" }, { "/DSP/B/2/2/1/0/3", "12" } } },
        { "second record without '/'", "/DSP/B/2/2/1/0/4:5;junk:7;/DSP/B/2/2/1/0/5:9\r",
          { { "/DSP/B/2/2/1/0/4", "5" }, { "/DSP/B/2/2/1/0/5", "<none>" } } },
        { "cut in the last record", "/DSP/B/2/2/1/0/6:8;/DSP/B/2/2/1/0/7:1",
          { { "/DSP/B/2/2/1/0/6", "8" }, { "/DSP/B/2/2/1/0/7", "<none>" } } },
        { "cut text value stays inside the buffer", "/CTL/AND/7/9/255/0/2:abc",
          { { "/CTL/AND/7/9/255/0/2", "*" } } },
    };

    juce::uint64 id = 0x0200DE000500ull;

    for (const auto& c : cases)
    {
        XOfflineDSPProxy proxy (++id);
        EXPECT_TRUE (proxy.xapplyDeviceCurrentValueToDSPProxy (reinterpret_cast<const juce::uint8*> (c.buffer.data()),
                                                                (juce::uint32) c.buffer.size())) << c.name;

        for (const auto& [target, value] : c.values)
        {
            if (juce::String (value) == "*")
                EXPECT_NE (xvalueOf (id, target), "<none>") << c.name << ": " << target;
            else
                EXPECT_EQ (xvalueOf (id, target), value) << c.name << ": " << target;
        }

        // Values for parameters no control uses are held by the device proxy.
        EXPECT_EQ (proxy.XgetNumHeldDSPProxies(), XDSPProxyManager::XgetInstance().XgetNumProxies (id)) << c.name;
    }
}

TEST (XDevoziDSPCurrentValues, PeriodicReadsFollowTheSettingAndTheHeartbeat)
{
    XSystemSetting::XensureInitialized();
    const auto saved = XSystemSetting::C_Singleton.DSP_PERIODIC_READ;

    struct Case { int setting; int countdown; int ticks; int expected; };
    const Case cases[] = { { 5, 1000, 7 * 4 + 20, 4 }, { 0, 1000, 100, 0 }, { 5, -5, 100, 0 } };

    for (const auto& c : cases)
    {
        XSystemSetting::C_Singleton.DSP_PERIODIC_READ = 0;        // start phase 0
        XOfflineDSPProxy proxy (0x0200DE000600ull);
        XSystemSetting::C_Singleton.DSP_PERIODIC_READ = c.setting;
        std::vector<int> at;

        for (int tick = 1; tick <= c.ticks; ++tick)
        {
            proxy.XsetHeartbeatCountdown (c.countdown);
            const int before = proxy.queued;
            proxy.XtimerCallback();
            if (proxy.queued != before)
                at.push_back (tick);
        }

        if (c.expected == 0)
        {
            EXPECT_TRUE (at.empty()) << c.setting << " " << c.countdown;
            continue;
        }

        ASSERT_GE ((int) at.size(), c.expected);
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_EQ (at[i] - at[i - 1], c.setting + 2);
    }

    XSystemSetting::C_Singleton.DSP_PERIODIC_READ = saved;
}

//==============================================================================
TEST (XDevoziWanQuery, ADeviceAddedByAddressIsReadOverTheControlPortAndAnnouncedOnlyUnderItsOwnID)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.143"));
    auto config = XSimulatedDevoziDevice::XquietConfig ("10.77.0.143", 30000);
    config.controlPort = XDevoziService::C_controlPort;
    config.mac[4] = 0x01;
    config.mac[5] = 0x43;
    XSimulatedDevoziDevice device (config);
    ASSERT_TRUE (device.XstartDevice());

    XDevoziDeviceID system;
    system.deviceID = 0x020000000999ull;
    const juce::uint8 mac[6] = { 0x02, 0x00, 0x00, 0x00, 0x09, 0x99 };
    std::memcpy (system.mac, mac, 6);
    auto* service = XDevoziService::XgetInstance();
    service->XsetSystemMac (mac);
    service->XprepareSystemDevice (&system);
    XTCPDevoziClient client;
    client.replyTimeoutMs = 3000;
    client.XstartClient (nullptr, 0, false);
    service->XsetControlClient (&client);

    struct XHeard : XDevoziDeviceServiceListener
    {
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID* identity, bool online, bool wan) override
        {
            calls.push_back ({ id, identity->name, online, wan });
        }
        struct Call { juce::uint64 id; juce::String name; bool online, wan; };
        std::vector<Call> calls;
    } heard;
    service->XaddDeviceServiceListener (&heard);

    auto run = [] (juce::uint64 id)
    {
        auto* identity = new XDevoziDeviceID();
        identity->deviceID = id;
        identity->ipText = "10.77.0.143";
        auto proxy = std::make_unique<XDevoziDeviceProxy> (identity);
        EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReconnectWanDevice));
        return juce::String (proxy->XgetDeviceID()->name);
    };

    // The provisional ID: the proxy takes what the device reported; nobody else hears of it.
    EXPECT_EQ (run (XDevoziDeviceProxy::C_provisionalWanID), "Simulated Devozi");
    EXPECT_TRUE (heard.calls.empty());

    // Under its own ID it is announced as a WAN device.
    run (0x0200DE000143ull);
    ASSERT_EQ (heard.calls.size(), 1u);
    EXPECT_EQ (heard.calls[0].id, 0x0200DE000143ull);
    EXPECT_TRUE (heard.calls[0].online);
    EXPECT_TRUE (heard.calls[0].wan);

    service->XremoveDeviceServiceListener (&heard);
    service->XsetControlClient (nullptr);
    client.XstopClient();
    device.XstopDevice();
}

// A device that answers the information query with garbage: logged, nobody hears of a device,
// the proxy keeps what it had.
TEST (XDevoziWanQuery, AGarbledReplyIsLoggedAndAnnouncesNothing)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.144"));
    auto config = XSimulatedDevoziDevice::XquietConfig ("10.77.0.144", 30000);
    config.controlPort = XDevoziService::C_controlPort;
    config.mac[4] = 0x01;
    config.mac[5] = 0x44;
    XSimulatedDevoziDevice device (config);
    std::atomic<int> garble { 0 };
    device.requestHandler = [&garble] (QueltaDevoziCommandID, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&,
                                       juce::MemoryBlock& reply)
    {
        switch (garble.load())
        {
            case 0:  { const std::string text = "\x1b" "Garbage without segments\r"; reply = juce::MemoryBlock (text.data(), text.size()); break; }
            case 1:  { const std::string text = "\r"; reply = juce::MemoryBlock (text.data(), text.size()); break; }
            case 2:  reply.setSize (10000); reply.fillWith (0xFF); break;
            default: { const std::string text = "\x1b" "Resp /Int/Mac:zz-zz /Int/Name:\x01\x02 /Int/IP:999.1.1.1\r"; reply = juce::MemoryBlock (text.data(), text.size()); break; }
        }
        return true;
    };
    ASSERT_TRUE (device.XstartDevice());

    XDevoziDeviceID system;
    system.deviceID = 0x020000000999ull;
    const juce::uint8 mac[6] = { 0x02, 0x00, 0x00, 0x00, 0x09, 0x99 };
    std::memcpy (system.mac, mac, 6);
    auto* service = XDevoziService::XgetInstance();
    service->XsetSystemMac (mac);
    service->XprepareSystemDevice (&system);
    XTCPDevoziClient client;
    client.replyTimeoutMs = 3000;
    client.XstartClient (nullptr, 0, false);
    service->XsetControlClient (&client);

    struct XHeard : XDevoziDeviceServiceListener
    {
        void XDeviceInfoReceived (juce::uint64, XDeviceID*, bool, bool) override { ++calls; }
        int calls = 0;
    } heard;
    service->XaddDeviceServiceListener (&heard);

    for (int c = 0; c < 4; ++c)
    {
        garble = c;
        HVTest::XLogCapture log ("wan-garbled");
        auto* identity = new XDevoziDeviceID();
        identity->deviceID = 0x0200DE000144ull;
        identity->ipText = "10.77.0.144";
        auto proxy = std::make_unique<XDevoziDeviceProxy> (identity);
        proxy->XperformRemoteCommand (XProxyCommandReconnectWanDevice);
        EXPECT_EQ (heard.calls, 0) << c;
        EXPECT_TRUE (proxy->XgetDeviceID()->name.isEmpty()) << c;
        EXPECT_EQ (juce::String (proxy->XgetDeviceID()->ipText), "10.77.0.144") << c;
        EXPECT_TRUE (log.XcontainsLine ("XDevoziService::XsendWanDeviceInfoQueryRequest: Error getting device info from device"))
            << c << ": " << log.XgetText();
    }

    service->XremoveDeviceServiceListener (&heard);
    service->XsetControlClient (nullptr);
    client.XstopClient();
    device.XstopDevice();
}

//==============================================================================
TEST (XDevoziDSPExport, TheReadBackDesignIsSavedAsASchematicFileOrNothingIsWritten)
{
    const auto folder = juce::File::createTempFile ("devozi-export");
    ASSERT_TRUE (folder.createDirectory());
    auto target = folder.getChildFile ("Design.xml");
    ASSERT_TRUE (target.replaceWithText ("old"));

    XBaseProxy::Ptr proxy (new XOfflineDSPProxy (0x0200DE000700ull));
    auto& dsp = dynamic_cast<XDevoziDSPDeviceProxy&> (*proxy);
    XDevoziDSPPhysicalDevice physical (&dsp);

    // Nothing read back yet: refused, the old file kept.
    EXPECT_FALSE (physical.XexportDeviceSchamaticAndPresetToFile (target));
    EXPECT_EQ (target.loadFileAsString(), "old");

    // A schematic as the device holds it (one saved by the program), and a preset whose first
    // record cannot be decoded: skipped, the file still written.
    XSchematicContainer original;
    const auto saved = folder.getChildFile ("Original.xml");
    ASSERT_TRUE (original.XsaveSchematicXML (saved, true));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (saved.loadFileAsData (bytes));
    auto& image = dsp.XgetSchematicImage();
    std::memcpy (image.XcreateSchematicBuffer ((juce::uint32) bytes.getSize()), bytes.getData(), bytes.getSize());
    image.bufferSize = (juce::uint32) bytes.getSize();
    dsp.XgetPresetImage().XenablePreset (3, "P3", false);
    dsp.XgetPresetImage().XwriteNextPresetValue (3, "/NOT/A/TARGET", 1);

    ASSERT_TRUE (physical.XexportDeviceSchamaticAndPresetToFile (target));
    juce::MemoryBlock written;
    ASSERT_TRUE (target.loadFileAsData (written));
    XSchematicContainer reopened;
    EXPECT_TRUE (reopened.XloadContainerXMLFromDataBuffer (static_cast<unsigned char*> (written.getData()), (unsigned int) written.getSize()));
    folder.deleteRecursively();
}

TEST_F (XDevoziDSPProxyFixture, ACutCurrentValueBufferAppliesTheRecordsBeforeTheCut)
{
    device->XsetValue ("/DSP/B/2/2/1/0/3", "12");
    device->XsetValue ("/DSP/B/2/2/1/0/4", "345");
    const auto whole = device->XbuildCurrentValues();
    store().XcutCurrentValues ((int) whole.getSize() - 3);      // inside the second value, its terminator gone

    // A control uses the first parameter, so the values are read.
    XDSPQueltaParameterID used;
    used.XsetDSPType (QueltaDSPTypeDevozi);
    used.XsetDevicePhysicalID (C_deviceID);
    ASSERT_TRUE (used.XdecodeParameterFromControlString ("/DSP/B/2/2/1/0/3"));
    used.XregenerateProxyKey();
    auto control = XDSPProxyManager::XgetInstance().XgetOrCreateProxy (C_deviceID, &used);
    ASSERT_NE (control, nullptr);
    ++control->useCount;

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadAllDSPValues));
    EXPECT_EQ (xvalueOf (C_deviceID, "/DSP/B/2/2/1/0/3"), "12");
    EXPECT_EQ (xvalueOf (C_deviceID, "/DSP/B/2/2/1/0/4"), "<none>");
}

TEST_F (XDevoziDSPProxyFixture, ASamplingRateChangeClearsTheProjectFirstAndStopsWhenTheDeviceRefuses)
{
    XProject project;
    ASSERT_TRUE (project.XuploadTo (*proxy, true));
    store().XaddFault (XSimulatedDevoziStore::XFault::fail, QueltaDevoziCommandRun, "/Dev/ClearData");

    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetSamplingRate, juce::var (2)));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_TRUE (proxy->XgetPresetImage().XgetHash (7).isNotEmpty());      // kept
    EXPECT_TRUE (store().XgetConfig ("/Dev/SamplingRate").isEmpty());

    store().XclearFaults();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetSamplingRate, juce::var (2)));
    EXPECT_TRUE (proxy->XgetPresetImage().XgetHash (7).isEmpty());
    EXPECT_EQ (store().XgetNumPresets(), 0);
    EXPECT_EQ (clock.sleeps.back(), 3000);
}

// The resource usage lands in the identity in its own order (data memory before program memory),
// not in the order the targets are asked for; the temperature is one of them.
TEST_F (XDevoziDSPProxyFixture, TheResourceUsageIsStoredInTheIdentitysOrder)
{
    const std::pair<const char*, const char*> reported[] =
    {
        { "/CPU/PMDA/Used/1", "11" }, { "/CPU/PMDA/Used/2", "12" }, { "/CPU/DMDA/Used/1", "21" }, { "/CPU/DMDA/Used/2", "22" },
        { "/CPU/ExtMem/Used/1", "31" }, { "/CPU/ExtMem/Used/2", "32" }, { "/CPU/Temperature", "-5" }, { "/CPU/DspErr/Write", "7" },
    };

    for (const auto& [target, value] : reported)
        device->XsetValue (target, value);

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadResourceInfo)) << log.XgetText();
    const juce::int32 expected[] = { 21, 22, 11, 12, 31, 32, -5, 7 };
    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    auto* identity = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
    ASSERT_NE (identity, nullptr);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (identity->resourceFigures[i], expected[i]) << i;
}

// Firmware without a temperature sensor leaves "/CPU/Temperature" out of its reply: the read still
// succeeds, the temperature becomes 0 (not the figure of the previous read) and the other seven
// figures are the new ones.
TEST_F (XDevoziDSPProxyFixture, AResourceReplyWithoutTheTemperatureStoresZeroForIt)
{
    auto readFigures = [this] (std::vector<juce::int32>& figures)
    {
        figures.clear();
        if (! proxy->XperformRemoteCommand (XProxyCommandReadResourceInfo))
            return false;
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* identity = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
        if (identity == nullptr)
            return false;
        figures.assign (identity->resourceFigures, identity->resourceFigures + 8);
        return true;
    };

    const char* const targets[] = { "/CPU/DMDA/Used/1", "/CPU/DMDA/Used/2", "/CPU/PMDA/Used/1", "/CPU/PMDA/Used/2",
                                    "/CPU/ExtMem/Used/1", "/CPU/ExtMem/Used/2", "/CPU/Temperature", "/CPU/DspErr/Write" };
    for (int i = 0; i < 8; ++i)
        device->XsetValue (targets[i], juce::String (40 + i));

    std::vector<juce::int32> figures;
    ASSERT_TRUE (readFigures (figures)) << log.XgetText();
    ASSERT_EQ (figures[6], 46);

    store().XleaveOutOfReplies ("/CPU/Temperature");
    for (int i = 0; i < 8; ++i)
        device->XsetValue (targets[i], juce::String (60 + i));

    ASSERT_TRUE (readFigures (figures)) << log.XgetText();
    EXPECT_EQ (figures, (std::vector<juce::int32> { 60, 61, 62, 63, 64, 65, 0, 67 }));
}

// A device that stops answering the resource read must not go on showing its last figures: a
// refused read or one left without an answer stores zeros, and the setup screen is told ("e") so that it shows them.
TEST_F (XDevoziDSPProxyFixture, AFailedResourceReadStoresZerosAndSaysSo)
{
    struct XResourceTexts : juce::ActionListener
    {
        explicit XResourceTexts (XBaseProxy& p) : proxy (p)    { proxy.addActionListener (this); }
        ~XResourceTexts() override                             { proxy.removeActionListener (this); }
        void actionListenerCallback (const juce::String& text) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            count += text == "e" ? 1 : 0;
        }
        int XcountDelivered()
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            const std::lock_guard<std::mutex> guard (mutex);
            return count;
        }
        XBaseProxy& proxy;
        std::mutex mutex;
        int count = 0;
    };

    auto figures = [this]
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* identity = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
        return identity == nullptr ? std::vector<juce::int32>() : std::vector<juce::int32> (identity->resourceFigures, identity->resourceFigures + 8);
    };

    const char* const targets[] = { "/CPU/PMDA/Used/1", "/CPU/PMDA/Used/2", "/CPU/DMDA/Used/1", "/CPU/DMDA/Used/2",
                                    "/CPU/ExtMem/Used/1", "/CPU/ExtMem/Used/2", "/CPU/Temperature", "/CPU/DspErr/Write" };

    for (auto fault : { XSimulatedDevoziStore::XFault::fail, XSimulatedDevoziStore::XFault::drop })
    {
        SCOPED_TRACE ((int) fault);
        store().XclearFaults();
        for (auto* target : targets)
            device->XsetValue (target, "9");
        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadResourceInfo)) << log.XgetText();
        ASSERT_EQ (figures(), std::vector<juce::int32> (8, 9));

        XResourceTexts texts (*proxy);
        store().XaddFault (fault, QueltaDevoziCommandGet, "/CPU/");
        EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandReadResourceInfo));
        EXPECT_EQ (figures(), std::vector<juce::int32> (8, 0));
        EXPECT_EQ (texts.XcountDelivered(), 1);
        EXPECT_TRUE (log.XcontainsLine ("XDevoziDSPDeviceProxy->XperformRemoteCommand: Error reading device usage info"));
    }
}

// What the device's options call for goes with the upload: the scheduler file and the project
// backup with the schedule option; the controller file, the user-protocol definition (or its
// deletion) and the cached driver files with the controller option; the touch-panel file when the
// upload says a touch panel is attached. Each enable value follows its option; without an option
// its files are not sent, and the backup and touch-panel files the device holds are deleted.
TEST_F (XDevoziDSPProxyFixture, TheUploadSendsWhatTheDevicesOptionsCallFor)
{
    const auto savedMode = XDevoziDeviceProxy::C_devoziDeviceProxyMode.load();
    struct XRestoreMode { juce::uint8 mode; ~XRestoreMode() { XDevoziDeviceProxy::C_devoziDeviceProxyMode = mode; } } restore { savedMode };
    XDevoziDeviceProxy::C_devoziDeviceProxyMode = 1;      // the project backup is looked for

    auto local = [] (const juce::String& name, const juce::String& text)
    {
        auto file = XSystemSetting::XgetApplicationDataFolder().getChildFile (name);
        file.getParentDirectory().createDirectory();
        const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return bytes;
    };
    const auto scheduler = local ("systemScheduler.conf", "every day at nine");
    const auto controller = local ("ProjectControlSchematic.xml", "<CONTROL/>");
    const auto backup = local ("TempProjectXML.zip", "zipped project");
    const auto tactra = local (juce::String (C_deviceID) + "temp_TactraConfig.xml", "<TACTRA/>");
    const juce::String driverText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE=\"15\" XML_LUA_VERSION=\"1.0.0\">"
                                   "</QUELTA_HEADER>\n<LIBRARY><DRIVER_DEF><DEFINITION ID=\"41\" NAME=\"Driver\" VERSION=\"1.0.0\"/></DRIVER_DEF>"
                                   "</LIBRARY>\n</QUELTA>");
    juce::File driverFile (XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (41));
    ASSERT_TRUE (driverFile.getParentDirectory().createDirectory());
    const juce::MemoryBlock driver (driverText.toRawUTF8(), driverText.getNumBytesAsUTF8());
    ASSERT_TRUE (driverFile.replaceWithData (driver.getData(), driver.getSize()));
    const juce::MemoryBlock protocol ("<DEFINITION/>", 13);

    const juce::String data ("/root/data/");
    const juce::String schedulerPath = data + "scheduler.conf", controllerPath = data + "ProjectControlSchematic.xml",
                       protocolPath = data + "CustomGenericProtocolConf.xml", driverPath = data + "LuaDriverCache/Lua_41.xml";
    const juce::String backupPath (XDevoziDSPDeviceProxy::C_projectBackupFileName), tactraPath (XDevoziDSPDeviceProxy::C_tactraConfigFileName);

    struct Case { const char* name; bool schedule, controller, withProtocol, touchPanel; const char* path;
                  juce::StringArray present, absent; };
    const Case cases[] = {
        { "no option", false, false, false, false, "Hall.pjxml", {},
          { schedulerPath, controllerPath, protocolPath, driverPath, backupPath, tactraPath } },
        { "schedule option and a touch panel", true, false, false, true, "Hall.pjxml", { schedulerPath, backupPath, tactraPath },
          { controllerPath, protocolPath, driverPath } },
        { "controller option with a protocol", false, true, true, false, "Hall.pjxml", { controllerPath, protocolPath, driverPath },
          { backupPath, tactraPath } },
        { "controller option without a protocol", false, true, false, false, "", {}, { protocolPath } },
    };
    const std::map<juce::String, juce::MemoryBlock> contents { { schedulerPath, scheduler }, { controllerPath, controller },
                                                               { protocolPath, protocol }, { driverPath, driver },
                                                               { backupPath, backup }, { tactraPath, tactra } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        XProject project;
        project.netlist->optionFlags[1] = c.schedule ? 1 : 0;
        project.netlist->optionFlags[2] = c.controller ? 1 : 0;
        project.netlist->XsetLuaDriverList (" 41\n");
        if (c.withProtocol)
            std::memcpy (project.netlist->XcreateGenericProtocolBuffer ((juce::uint32) protocol.getSize()), protocol.getData(), protocol.getSize());

        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandForceLoadDSPImages, juce::var (project.netlist.get()),
                                                   juce::var (project.schematic.get()), juce::var (project.presets.get()),
                                                   juce::var (project.configuration.get()), juce::var (c.touchPanel),
                                                   juce::var ("Hall DSP"), juce::var (c.path))) << log.XgetText();
        EXPECT_EQ (store().XgetConfig ("/Dev/Scheduler/Enable"), c.schedule ? "1" : "0");
        EXPECT_EQ (store().XgetConfig ("/Dev/Controller/Enable"), c.controller ? "1" : "0");

        for (const auto& path : c.present)
            EXPECT_EQ (store().XgetFile (path), contents.at (path)) << path;
        for (const auto& path : c.absent)
            EXPECT_FALSE (store().XhasFile (path)) << path;
    }
}

// Status bits the device clears: 0x20 (its files changed) reads the device's files and all values
// again and keeps the control connection; 0x80 closes both connections. Going offline (command 7)
// marks the device's values offline, closes both connections and clears the status and file flags.
TEST_F (XDevoziDSPProxyFixture, ClearedStatusBitsAndGoingOfflineDoWhatTheDeviceAsks)
{
    const auto savedMode = XDevoziDeviceProxy::C_devoziDeviceProxyMode.load();
    struct XRestoreMode { juce::uint8 mode; ~XRestoreMode() { XDevoziDeviceProxy::C_devoziDeviceProxyMode = mode; } } restore { savedMode };
    XDevoziDeviceProxy::C_devoziDeviceProxyMode = 1;

    struct XTexts : juce::ActionListener
    {
        explicit XTexts (XBaseProxy& p) : proxy (p)   { proxy.addActionListener (this); }
        ~XTexts() override                            { proxy.removeActionListener (this); }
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
    } texts (*proxy);

    // A control uses one parameter of the device (one no other test reads), so its values are read.
    device->XsetValue ("/DSP/B/2/2/1/0/9", "37");
    XDSPQueltaParameterID used;
    used.XsetDSPType (QueltaDSPTypeDevozi);
    used.XsetDevicePhysicalID (C_deviceID);
    ASSERT_TRUE (used.XdecodeParameterFromControlString ("/DSP/B/2/2/1/0/9"));
    used.XregenerateProxyKey();
    auto control = XDSPProxyManager::XgetInstance().XgetOrCreateProxy (C_deviceID, &used);
    ASSERT_NE (control, nullptr);
    ++control->useCount;

    auto controlOpen = [this] { return link.client.XcheckTCPConnectionActive (C_deviceID, "10.77.0.142", device->XgetControlPort()); };
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadResourceInfo));
    ASSERT_TRUE (controlOpen());

    const juce::MemoryBlock tactra ("<TACTRA/>", 9);
    store().XsetFile (XDevoziDSPDeviceProxy::C_tactraConfigFileName, tactra);
    store().XsetFile (XDevoziDSPDeviceProxy::C_diagnosticFileName, juce::MemoryBlock ("report", 6));
    store().XsetFile (XDevoziDeviceProxy::C_logfileFileName, juce::MemoryBlock ("log", 3));

    // 0x20 clears on a device online: files and values read again, the control connection kept.
    proxy->XsetProxyOnlineStatus (true);
    ASSERT_TRUE (proxy->XsetDeviceIDStatusFlag (XDevoziDSPDeviceProxy::C_statusFilesChanged));
    ASSERT_NE (xvalueOf (C_deviceID, "/DSP/B/2/2/1/0/9"), "37");
    ASSERT_TRUE (proxy->XsetDeviceIDStatusFlag (0));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return xvalueOf (C_deviceID, "/DSP/B/2/2/1/0/9") == "37"; }, 10000))   // read on a processor thread
        << xvalueOf (C_deviceID, "/DSP/B/2/2/1/0/9");
    EXPECT_TRUE (proxy->XhasTactraConfig());
    EXPECT_TRUE (proxy->XhasDiagnosticFile());
    EXPECT_TRUE (proxy->logFileFlag.load());
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        EXPECT_EQ (dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID())->tactraConfigHash, XSimulatedDevoziStore::Xmd5 (tactra));
    }
    EXPECT_EQ (texts.XcountOf ("i"), 1);
    EXPECT_TRUE (controlOpen());

    // 0x80 clears: both connections closed.
    ASSERT_TRUE (proxy->XsetDeviceIDStatusFlag (XDevoziDSPDeviceProxy::C_statusDisconnect));
    EXPECT_TRUE (controlOpen());
    ASSERT_TRUE (proxy->XsetDeviceIDStatusFlag (0));
    EXPECT_FALSE (controlOpen());

    // Going offline.
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadResourceInfo));
    ASSERT_TRUE (controlOpen());
    ASSERT_TRUE (proxy->XsetDeviceIDStatusFlag (0x04));
    ASSERT_TRUE (control->XisProxyOnline());
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOfflineAction));
    EXPECT_FALSE (controlOpen());
    EXPECT_FALSE (control->XisProxyOnline());
    EXPECT_FALSE (proxy->XhasDiagnosticFile());
    EXPECT_FALSE (proxy->logFileFlag.load());
    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    EXPECT_EQ (proxy->XgetDeviceID()->statusFlag, 0u);
}

// A device that went offline is not read: the offline action clears the status bits, and 0x20
// cleared (its files changed) read the files of a device that no longer answered, each read
// waiting out the whole reply time on a connection of its own. (Online, the same bit still reads
// them: the test above.)
TEST_F (XDevoziDSPProxyFixture, GoingOfflineReadsNoFilesOfTheDevice)
{
    const auto savedMode = XDevoziDeviceProxy::C_devoziDeviceProxyMode.load();
    struct XRestoreMode { juce::uint8 mode; ~XRestoreMode() { XDevoziDeviceProxy::C_devoziDeviceProxyMode = mode; } } restore { savedMode };
    XDevoziDeviceProxy::C_devoziDeviceProxyMode = 1;     // every file the check knows is asked for

    std::atomic<int> fileReads { 0 };
    device->requestHandler = [&fileReads] (QueltaDevoziCommandID command, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&,
                                           juce::MemoryBlock&)
    {
        if (command == QueltaDevoziCommandGetFileInfo)
            ++fileReads;
        return false;
    };

    // As the heartbeat countdown leaves it: offline first, then the offline action.
    ASSERT_TRUE (proxy->XsetDeviceIDStatusFlag (XDevoziDSPDeviceProxy::C_statusFilesChanged));
    proxy->XsetProxyOnlineStatus (false);
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOfflineAction));
    EXPECT_EQ (fileReads.load(), 0) << "files read from a device gone offline";
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        EXPECT_EQ (proxy->XgetDeviceID()->statusFlag, 0u);
    }
    device->requestHandler = nullptr;     // it refers to this test's locals
}
