#include "network/proxy/XVirentolProxyRig.h"

#include "foundation/XSystemSetting.h"
#include "model/compiler/XDeviceImageCacheFile.h"
#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/support/XLogCapture.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "foundation/XUtility.h"
#include "network/virentol/XVirentolCPUCommand.h"

#include <thread>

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

    /** A processor proxy that counts its periodic reads instead of queueing them. */
    class XCountingDSPProxy : public XVirentolDSPDeviceProxy
    {
    public:
        using XVirentolDSPDeviceProxy::XVirentolDSPDeviceProxy;
        std::atomic<int> queued { 0 };

    protected:
        bool xqueuePeriodicRead() override
        {
            ++queued;
            return true;
        }
    };

    /** The images a compile would hand over: a netlist of `parameters` parameters whose program
        carries `seed`, a schematic text, presets 0 to `presetCount` - 1 and a configuration of
        `records` records. */
    struct XImages
    {
        XDSPVirentolNetlist::Ptr netlist { new XDSPVirentolNetlist() };
        XDSPQueltaSchematic::Ptr schematic { new XDSPQueltaSchematic() };
        XDSPVirentolPreset::Ptr presets { new XDSPVirentolPreset() };
        XDSPVirentol3rdPartyControlConfig::Ptr configuration { new XDSPVirentol3rdPartyControlConfig() };

        XImages (juce::uint64 deviceID, int seed, int parameters, int presetCount, int records, int presetSeed = 0)
        {
            netlist->XinitializeNetlistHeader (deviceID, 1);
            for (int w = 0; w < 40; ++w)
                netlist->XwriteBinaryDataArray (0, (juce::uint16) (seed * 100 + w));
            for (int i = 0; i < parameters; ++i)
            {
                xputU16 (netlist->moduleNumberSection + 2 * i, (juce::uint16) (10 + i / 4));
                netlist->paramNumberSection[2 * i + 1] = (juce::uint8) (i % 4);
                netlist->modTypeSection[i] = 1;
            }
            netlist->XupdateNetlistSize();
            netlist->XgenerateHash();

            const auto text = "<SCHEMATIC seed=\"" + juce::String (seed) + "\"/>";
            schematic->XsetDeviceID (deviceID, {}, 1000);
            std::memcpy (schematic->XcreateSchematicBuffer ((juce::uint32) text.getNumBytesAsUTF8()), text.toRawUTF8(), text.getNumBytesAsUTF8());
            schematic->XgenerateHash();

            presets->XinitializePresetHeader (deviceID);
            for (int n = 0; n < presetCount; ++n)
            {
                presets->XenablePreset ((juce::uint16) n, "P" + juce::String (n), false);
                for (int v = 0; v < parameters; ++v)
                    presets->XwriteNextPresetValue ((juce::uint16) n, presetSeed * 1000 + n * 10 + v);
            }
            presets->XgenerateAllHash();

            configuration->XsetDeviceID (deviceID);
            for (int r = 0; r < records; ++r)
            {
                juce::uint8 record[64];
                std::memset (record, r + 1, sizeof (record));
                configuration->XwriteVirentolNextConfigValue (record, sizeof (record));
            }
        }

        juce::Array<juce::var> XasArguments (const juce::String& name) const
        {
            return { juce::var (netlist.get()), juce::var (schematic.get()), juce::var (presets.get()), juce::var (configuration.get()),
                     juce::var (name) };
        }
    };

    /** A schematic information answer reporting size (and a hash of f digits). */
    juce::MemoryBlock xschematicInfoReply (const juce::uint8* request, juce::uint32 size)
    {
        juce::MemoryBlock block (62, true);
        auto* b = static_cast<juce::uint8*> (block.getData());
        std::memcpy (b, request, 25);
        std::memcpy (b + 5, request + 11, 6);
        std::memcpy (b + 11, request + 5, 6);
        b[1] = 0;
        b[2] = 60;
        b[17] = 1;
        b[18] = 0;
        b[19] |= 0x80;
        xputU32 (b + 25, size);
        std::memset (b + 29, 'f', 32);
        b[61] = 0x05;
        b[3] = XVirentolMessage::XcalculateChecksum (b, 60);
        return block;
    }

    class VirentolDSPProxy : public XVirentolProxyRig
    {
    protected:
        VirentolDSPProxy() : XVirentolProxyRig ("10.77.0.172", 0x72) {}

        void SetUp() override
        {
            XVirentolProxyRig::SetUp();
            XSystemSetting::C_Singleton.DSP_PERIODIC_READ = 0;
        }

        template <typename P = XVirentolDSPDeviceProxy>
        P* xprocessor()
        {
            auto* proxy = XmakeProxy<P> ("VIRENTOL-A0808");
            proxy->XsetDeviceDefinitionCache (nullptr);
            return proxy;
        }

        bool xupload (XVirentolDSPDeviceProxy& proxy, const XImages& images, bool force, const juce::String& name = "Rack")
        {
            const auto a = images.XasArguments (name);
            return proxy.XperformRemoteCommand (force ? XProxyCommandForceLoadDSPImages : XProxyCommandLoadDSPImages, a[0], a[1], a[2], a[3], a[4]);
        }

        /** Preset reads of numbered presets (not the current-value block, slot 70). */
        int xpresetReads() const
        {
            int n = 0;
            for (const auto& r : device->XgetRequests())
            {
                auto* b = static_cast<const juce::uint8*> (r.getData());
                if (r.getSize() >= 23 && ((b[19] << 8) | b[20]) == XVirentolCPUPresetReadBegin && ((b[21] << 8) | b[22]) != 70)
                    ++n;
            }
            return n;
        }

        XVirentolDeviceID& xidentity (XVirentolDSPDeviceProxy& proxy)
        {
            return *dynamic_cast<XVirentolDeviceID*> (proxy.XgetDeviceID());
        }

        /** The rig's processor as discovery makes it: announced to the manager, which creates its proxy. */
        XVirentolDSPDeviceProxy* xannounce (XVirentolDeviceProxyManager& manager)
        {
            auto identity = XmakeVirentol (XdeviceID(), "VIRENTOL-A0808");
            juce::uint8 ip[4] = {};
            XUtility::XconvertStringToIPAddress (rigAddress, ip);
            identity->XsetDeviceIP (ip);
            manager.XDeviceInfoReceived (XdeviceID(), identity.get(), false);
            return dynamic_cast<XVirentolDSPDeviceProxy*> (manager.XgetDeviceProxy (XdeviceID()).get());
        }
    };
}

TEST_F (VirentolDSPProxy, AListedDeviceWithoutCachesSaysSoOnceAndAWrongCacheIsStillAnError)
{
    // Without any cache file (a device listed but never read here) one information line, and
    // the hashes are cleared as before; a cache that does not match is still reported.
    for (const bool withSchematicCache : { false, true })
    {
        XLogCapture log ("virentol-dsp-cache", XLogLevelInfo);
        auto* proxy = XmakeProxy<XVirentolDSPDeviceProxy> ("VIRENTOL-A0808", [] (XVirentolDeviceID& id)
        {
            id.netlistHash = "N";
            id.schematicHash = "S";
        });

        if (withSchematicCache)
            ASSERT_TRUE (XDeviceImageCacheFile::XgetCacheFile (proxy->XgetDeviceIDValue(), XDSPQueltaSchematic::C_cacheFileSuffix)
                             .replaceWithText ("<not a schematic/>"));

        proxy->XsetDeviceDefinitionCache (nullptr);
        auto* id = dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID());
        ASSERT_NE (id, nullptr);
        EXPECT_TRUE (id->netlistHash.isEmpty());
        EXPECT_TRUE (id->schematicHash.isEmpty());

        EXPECT_EQ (log.Xcount ("no local cache of device"), withSchematicCache ? 0 : 1) << log.XgetText();
        EXPECT_EQ (log.Xcount ("schematic local cache and hash mismatch"), withSchematicCache ? 1 : 0) << log.XgetText();
        EXPECT_EQ (log.Xcount ("Error loading preset local cache"), withSchematicCache ? 1 : 0) << log.XgetText();
        EXPECT_EQ (log.Xcount ("File Not Found"), 0) << log.XgetText();
    }
}

TEST_F (VirentolDSPProxy, AnUploadLoadsVerifiesCachesAndReadsTheValues)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 1, 6, 3, 2);
    device->store.XsetCurrentValue (0, -5);
    device->store.XsetCurrentValue (5, 123456);

    ASSERT_TRUE (xupload (*proxy, images, false)) << log->XgetText();
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_EQ (device->store.XgetNetlistHash(), images.netlist->hash);
    EXPECT_EQ (device->store.XgetSchematicHash(), images.schematic->hash);
    EXPECT_EQ (device->store.XgetName(), "Rack");
    EXPECT_EQ (device->store.XgetCount (XVirentolCPURunNetlist), 1);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUInitialize), 1);

    // Identity and caches hold the verified images.
    EXPECT_EQ (xidentity (*proxy).netlistHash, images.netlist->hash);
    EXPECT_EQ (xidentity (*proxy).netlistSize, 4096u);
    EXPECT_EQ (xidentity (*proxy).schematicHash, images.schematic->hash);
    EXPECT_EQ (xidentity (*proxy).presetHashes[(juce::int16) 2], images.presets->XgetHash (2));
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    for (auto* suffix : { "_Netlist.dat", "_Schematic.xml", "_Preset.dat", "_3rdParty.dat" })
        EXPECT_TRUE (folder.getChildFile (juce::String (XdeviceID()) + suffix).existsAsFile()) << suffix;

    // The 3rd-party image, made only for this upload, holds what was read back and is cached
    // under this device.
    EXPECT_EQ (proxy->XgetConfigImage().XgetDeviceID(), XdeviceID());
    EXPECT_EQ (proxy->XgetConfigImage().XgetNumOfConfig(), 2);
    juce::MemoryBlock cached;
    ASSERT_TRUE (folder.getChildFile (juce::String (XdeviceID()) + "_3rdParty.dat").loadFileAsData (cached));
    ASSERT_EQ (cached.getSize(), (size_t) images.configuration->XgetImageSize());
    EXPECT_EQ (std::memcmp (cached.getData(), images.configuration->XgetBuffer(), cached.getSize()), 0);

    // Values at 4,608 + 4 x index of the block reach the parameter proxies of the registry.
    juce::uint32 index = 5;
    XDSPQueltaParameterID parameter;
    ASSERT_TRUE (proxy->XgetNetlistImage().XobtainParamIDFromIndex (index, parameter));
    parameter.XsetDSPType (QueltaDSPTypeVirentol);
    parameter.XregenerateProxyKey();
    auto* value = XDSPProxyManager::XgetInstance().XgetDSPProxy (XdeviceID(), parameter);
    ASSERT_NE (value, nullptr);
    EXPECT_EQ ((int) value->XgetCurrentValue(), 123456);
    EXPECT_TRUE (value->XisOnline());
    EXPECT_EQ (proxy->XgetNumListedDSPProxies(), 6);
    EXPECT_FALSE (proxy->transferInProgress.load());
}

TEST_F (VirentolDSPProxy, ValuesLandOnProxiesControlsMadeBeforeAndOnNewOnesEachAtItsIndex)
{
    // Parameters of this device filed by earlier uploads go first: only the control's is there.
    XDSPProxyManager::XgetInstance().XremoveDeviceProxies (XdeviceID());
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 5, 6, 0, 0);
    for (int i = 0; i < 6; ++i)
        device->store.XsetCurrentValue (i, 100 + i);

    // A control already holds the proxy of parameter 2; the processor does not list it as its own.
    auto parameterAt = [] (juce::uint32 index, XDSPVirentolNetlist& netlist, XDSPQueltaParameterID& parameter)
    {
        EXPECT_TRUE (netlist.XobtainParamIDFromIndex (index, parameter)) << index;
        parameter.XsetDSPType (QueltaDSPTypeVirentol);
        parameter.XregenerateProxyKey();
    };
    XDSPQueltaParameterID held;
    parameterAt (2, *images.netlist, held);
    auto control = XDSPProxyManager::XgetInstance().XgetOrCreateProxy (XdeviceID(), &held);
    ASSERT_NE (control, nullptr);

    ASSERT_TRUE (xupload (*proxy, images, false)) << log->XgetText();

    for (juce::uint32 index = 0; index < 6; ++index)
    {
        XDSPQueltaParameterID parameter;
        parameterAt (index, proxy->XgetNetlistImage(), parameter);
        auto value = XDSPProxyManager::XgetInstance().XfindProxy (XdeviceID(), parameter.XgetCachedProxyKey());
        ASSERT_NE (value, nullptr) << index;
        EXPECT_EQ ((int) value->XgetCurrentValue(), 100 + (int) index) << index;
    }
    EXPECT_EQ ((int) control->XgetCurrentValue(), 102);
    EXPECT_EQ (proxy->XgetNumListedDSPProxies(), 5);
}

TEST_F (VirentolDSPProxy, Command13OnAnIdenticalDeviceSendsNoImageAndNoRunCommand14SendsBoth)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 2, 4, 2, 0);
    ASSERT_TRUE (xupload (*proxy, images, false));
    const int loads = device->store.XgetImageLoads();
    const int runs = device->store.XgetCount (XVirentolCPURunNetlist);

    ASSERT_TRUE (xupload (*proxy, images, false));
    EXPECT_EQ (device->store.XgetImageLoads(), loads);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPURunNetlist), runs);
    EXPECT_TRUE (log->XcontainsLine ("No need to load same netlist to device. Return."));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUPresetEnableMask), 2);

    ASSERT_TRUE (xupload (*proxy, images, true));
    EXPECT_EQ (device->store.XgetImageLoads(), loads + 2);      // netlist and schematic, presets unchanged
    EXPECT_EQ (device->store.XgetCount (XVirentolCPURunNetlist), runs + 1);
}

TEST_F (VirentolDSPProxy, TheStepCountAddsConfigurationPresetsAndImages)
{
    auto* proxy = xprocessor();
    XImages first (XdeviceID(), 3, 4, 2, 0);
    ASSERT_TRUE (xupload (*proxy, first, false));

    // The same netlist and schematic, two presets with other values, a configuration.
    XImages second (XdeviceID(), 3, 4, 2, 1, 7);
    std::atomic<int> seen { -1 };
    device->cpuHandler = [&] (const juce::uint8* frame, juce::uint32, juce::MemoryBlock&)
    {
        if (((frame[19] << 8) | frame[20]) == XVirentolCPUPresetLoadBegin && seen.load() < 0)
            seen = proxy->transferStepCount.load();
        return false;
    };

    ASSERT_TRUE (xupload (*proxy, second, false)) << log->XgetText();
    EXPECT_EQ (seen.load(), 2 + 4 + 1);
    EXPECT_EQ (device->store.XgetThirdParty().getSize(), 8192u);
}

TEST_F (VirentolDSPProxy, AKnownDeviceWithEqualHashesReadsOnlyTheDifferingPresets)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 4, 4, 3, 0);
    ASSERT_TRUE (xupload (*proxy, images, false));
    XRecordingActions actions (*proxy);

    // Unchanged: nothing is read, nothing renewed.
    const int netlistReads = device->store.XgetCount (XVirentolCPUNetlistReadBegin);
    const int schematicReads = device->store.XgetCount (XVirentolCPUSchematicReadBegin);
    const int presetReads = xpresetReads();
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    XpumpMessages (5);
    EXPECT_EQ (xpresetReads(), presetReads);
    EXPECT_EQ (actions.XcountOf ("i"), 0);

    // Preset 1 changes on the device: only it is read.
    XImages other (XdeviceID(), 4, 4, 3, 0, 9);
    device->store.XsetPreset (1, juce::MemoryBlock (other.presets->XgetFilledPresetBuffer (1, nullptr), XDSPVirentolPreset::C_blockSize));
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    XpumpMessages (5);
    EXPECT_EQ (xpresetReads(), presetReads + 1);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUNetlistReadBegin), netlistReads);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSchematicReadBegin), schematicReads);
    EXPECT_EQ (proxy->XgetPresetImage().XgetHash (1), other.presets->XgetHash (1));
    EXPECT_EQ (actions.XcountOf ("i"), 1);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
}

TEST_F (VirentolDSPProxy, AnEmptyDeviceIsTriedThreeTimesFiveSecondsApart)
{
    auto* proxy = xprocessor();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_EQ (clock.XgetSleeps(), (std::vector<int> { 5000, 5000, 5000 }));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUReadNetlistInfo), 3);
    EXPECT_TRUE (log->XcontainsLine ("Online Full Read action failed after all retry."));
    EXPECT_EQ (log->Xcount ("Empty Netlist and Schematic"), 3);
}

TEST_F (VirentolDSPProxy, PeriodicReadsComeEveryPeriodPlusTwoTicksWhileOnline)
{
    const struct { int period; int expected; } cases[] = { { 10, 5 }, { 0, 0 } };

    for (const auto& c : cases)
    {
        XSystemSetting::C_Singleton.DSP_PERIODIC_READ = c.period;
        auto* proxy = xprocessor<XCountingDSPProxy>();
        proxy->XsetHeartbeatCountdown (100000);

        // Past the random start phase, then five whole periods.
        int ticks = 0;
        while (proxy->queued.load() == 0 && ticks < 30)
        {
            proxy->XtimerCallback();
            ++ticks;
        }

        const int start = proxy->queued.load();
        for (int t = 0; t < 5 * (c.period + 2); ++t)
            proxy->XtimerCallback();

        EXPECT_EQ (proxy->queued.load() - start, c.expected) << c.period;
    }
}

TEST_F (VirentolDSPProxy, InjectedFaultsEndWithFalseTheirLineAndNoHalfWrittenCache)
{
    const struct
    {
        const char* what;
        std::function<void (XSimulatedVirentolDevice&)> inject;
        const char* line;
        int readyStatus;
    } cases[] = {
        // The ready status after the failure says what the device holds: the design it took
        // (not verified: 0), or nothing known once the connection failed (2); the "no
        // configuration data" the load started with does not stay.
        { "wrong read-back byte", [] (XSimulatedVirentolDevice& d) { d.store.XcorruptRead (XVirentolCPUNetlistReadData); },
          "Netlist verification error", 0 },
        // The same, on a processor that then reports no netlist: it holds nothing (3).
        { "wrong read-back byte, then reported empty",
          [] (XSimulatedVirentolDevice& d) { d.store.XcorruptRead (XVirentolCPUNetlistReadData); d.store.XreportNetlistSize (0xFFFFFFFFu); },
          "Netlist verification error", 3 },
        // The device stops answering: the reason says so. (It answers nothing more: the cases
        // after it fail at the connection too.)
        { "dropped mid-sequence", [] (XSimulatedVirentolDevice& d) { d.store.XdropAt (XVirentolCPUNetlistLoadData, 3); },
          "error updating device Netlist/Schematic! (the device stopped answering)", 2 },
        { "a step fails", [] (XSimulatedVirentolDevice& d) { d.store.XfailCommand (XVirentolCPUSchematicLoadEnd); },
          "error updating device Netlist/Schematic!", 2 },
        // Last: the client keeps away from a device that stayed busy for a while.
        { "busy twice", [] (XSimulatedVirentolDevice& d) { d.busyReplies = 2; }, "error reading Netlist or Schematic info!", 2 },
    };

    int seed = 10;
    for (const auto& c : cases)
    {
        auto* proxy = xprocessor();
        proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
        device->store.XclearFaults();
        c.inject (*device);
        proxy->XbeginLoad();
        XImages images (XdeviceID(), ++seed, 4, 1, 0);
        const auto cache = XSystemSetting::XgetApplicationDataFolder().getChildFile (juce::String (XdeviceID()) + "_Netlist.dat");
        cache.deleteFile();

        // The request's own lines (connection, service, proxy); a busy machine's timer line is not one.
        auto errors = [this] { return log->Xcount ("*ERROR  * XTCPClient") + log->Xcount ("*ERROR  * XVirentol"); };
        const int errorsBefore = errors();
        EXPECT_FALSE (xupload (*proxy, images, false)) << c.what;
        if (juce::String (c.what) == "wrong read-back byte" || juce::String (c.what) == "dropped mid-sequence")
            EXPECT_EQ (errors() - errorsBefore, 1) << c.what << ": one ERROR line for one failure:\n"
                                                                     << log->XgetText().getLastCharacters (1500);
        EXPECT_TRUE (log->XcontainsLine (c.line)) << c.what << log->XgetText().getLastCharacters (1200);
        EXPECT_EQ (proxy->XgetReadyStatus(), c.readyStatus) << c.what;
        EXPECT_FALSE (proxy->transferInProgress.load()) << c.what;
        EXPECT_FALSE (cache.existsAsFile()) << c.what;
        EXPECT_NE (xidentity (*proxy).netlistHash, images.netlist->hash) << c.what;
        // What the going-online cover shows: the load's first error (the read-back and the
        // dropped connection fail at their own step), and no transfer bar left.
        const auto reason = proxy->XgetLoadFailure();
        EXPECT_TRUE (reason.isNotEmpty() && log->XcontainsLine (reason)) << c.what << ": " << reason;
        if (juce::String (c.what) == "wrong read-back byte" || juce::String (c.what) == "dropped mid-sequence")
            EXPECT_EQ (reason, c.line) << c.what;
        EXPECT_EQ (xidentity (*proxy).localStatusFlags & XDeviceID::C_localProgressFlag, 0u) << c.what;
        device->busyReplies = 0;
    }
}

TEST_F (VirentolDSPProxy, AFailedReadBackIsLoadedAndCheckedAgainByTheNextGoingOnline)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 40, 4, 1, 0);

    // The processor takes the images and their hashes; the read-back of the netlist is wrong once.
    device->store.XcorruptRead (XVirentolCPUNetlistReadData);
    proxy->XbeginLoad();
    ASSERT_FALSE (xupload (*proxy, images, false));
    EXPECT_EQ (proxy->XgetLoadFailure(), "Netlist verification error");
    ASSERT_EQ (device->store.XgetNetlistHash(), images.netlist->hash) << "the processor reports what was written";
    EXPECT_TRUE (proxy->XholdsUnverifiedImages());
    EXPECT_TRUE (xidentity (*proxy).netlistHash.isEmpty());
    EXPECT_TRUE (xidentity (*proxy).schematicHash.isEmpty());

    // Asked before the go-online dialog, the written hashes are not taken.
    ASSERT_TRUE (proxy->XrefreshReportedImageHashes());
    EXPECT_TRUE (xidentity (*proxy).netlistHash.isEmpty());

    // The retry (command 13) loads, reads back, runs and ends ready.
    const int loads = device->store.XgetImageLoads();
    const int reads = device->store.XgetCount (XVirentolCPUNetlistReadBegin);
    const int runs = device->store.XgetCount (XVirentolCPURunNetlist);
    proxy->XbeginLoad();
    ASSERT_TRUE (xupload (*proxy, images, false)) << log->XgetText().getLastCharacters (2000);
    EXPECT_EQ (device->store.XgetImageLoads(), loads + 2);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUNetlistReadBegin), reads + 1);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPURunNetlist), runs + 1);
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_FALSE (proxy->XholdsUnverifiedImages());
    EXPECT_EQ (xidentity (*proxy).netlistHash, images.netlist->hash);

    // Verified, the same images are not sent again.
    ASSERT_TRUE (proxy->XrefreshReportedImageHashes());
    EXPECT_EQ (xidentity (*proxy).schematicHash, images.schematic->hash);
    ASSERT_TRUE (xupload (*proxy, images, false));
    EXPECT_EQ (device->store.XgetImageLoads(), loads + 2);

    // Other images whose read-back fails: neither hash of the verified ones is kept.
    XImages others (XdeviceID(), 42, 4, 1, 0);
    device->store.XcorruptRead (XVirentolCPUNetlistReadData);
    proxy->XbeginLoad();
    ASSERT_FALSE (xupload (*proxy, others, false));
    EXPECT_TRUE (xidentity (*proxy).netlistHash.isEmpty());
    EXPECT_TRUE (xidentity (*proxy).schematicHash.isEmpty());
}

TEST_F (VirentolDSPProxy, AProcessorFoundEmptyIsNoLongerTakenForHoldingItsLastImages)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 41, 4, 1, 0);
    ASSERT_TRUE (xupload (*proxy, images, false));
    ASSERT_EQ (xidentity (*proxy).netlistHash, images.netlist->hash);

    // Restarted empty: the refresh says so; asked again once it holds the images, it follows.
    device->store.XreportNetlistSize (0xFFFFFFFFu);
    ASSERT_TRUE (proxy->XrefreshReportedImageHashes());
    EXPECT_TRUE (xidentity (*proxy).netlistHash.isEmpty());
    EXPECT_TRUE (xidentity (*proxy).schematicHash.isEmpty());
    device->store.XclearFaults();
    ASSERT_TRUE (proxy->XrefreshReportedImageHashes());
    EXPECT_EQ (xidentity (*proxy).netlistHash, images.netlist->hash);
    EXPECT_EQ (xidentity (*proxy).schematicHash, images.schematic->hash);

    // Not answered: the hashes of the last check stand.
    device->store.XfailCommand (XVirentolCPUReadNetlistInfo);
    EXPECT_FALSE (proxy->XrefreshReportedImageHashes());
    EXPECT_EQ (xidentity (*proxy).netlistHash, images.netlist->hash);
}

TEST_F (VirentolDSPProxy, ReportedSizesAreCheckedBeforeAnythingIsRead)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 20, 4, 1, 0);
    ASSERT_TRUE (xupload (*proxy, images, false));

    // 4 GiB reported: empty device, ready status 3.
    device->store.XreportNetlistSize (0xFFFFFFFFu);
    EXPECT_FALSE (proxy->xcheckDSPDeviceOnlineAction (true, false, false));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_TRUE (log->XcontainsLine ("Empty Netlist and Schematic"));
    device->store.XclearFaults();

    // A schematic over the limit is not read.
    juce::MemoryBlock small ("x", 1);
    device->store.XsetSchematic (small, "ffffffffffffffffffffffffffffffff");
    device->cpuHandler = [] (const juce::uint8* frame, juce::uint32, juce::MemoryBlock& reply)
    {
        if (((frame[19] << 8) | frame[20]) != XVirentolCPUReadSchematicInfo)
            return false;
        reply = xschematicInfoReply (frame, 40u * 1024u * 1024u);
        return true;
    };
    const int reads = device->store.XgetCount (XVirentolCPUSchematicReadBegin);
    EXPECT_FALSE (proxy->xcheckDSPDeviceOnlineAction (false, false, true));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSchematicReadBegin), reads);
    EXPECT_TRUE (log->XcontainsLine ("reported by the device is larger than 16777216 bytes; not read"));
}

TEST_F (VirentolDSPProxy, AnUploadsReadBackWaitsForAnotherCheckInsteadOfSkippingIt)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 30, 4, 1, 0);
    {
        const juce::ScopedLock scope (proxy->deviceLock);
        proxy->onlineCheckInProgress = true;
    }

    std::thread release ([proxy]
    {
        juce::Thread::sleep (300);
        const juce::ScopedLock scope (proxy->deviceLock);
        proxy->onlineCheckInProgress = false;
    });
    const bool loaded = xupload (*proxy, images, false);
    release.join();

    // The images were read back after the other check had ended.
    EXPECT_TRUE (loaded) << log->XgetText();
    EXPECT_EQ (proxy->XgetNetlistImage().hash, images.netlist->hash);
    EXPECT_GE (device->store.XgetCount (XVirentolCPUNetlistReadBegin), 1);
}

TEST_F (VirentolDSPProxy, DestroyingTheProxyLetsGoOfItsParameterProxies)
{
    auto* proxy = xprocessor();
    XImages images (XdeviceID(), 40, 3, 0, 0);
    ASSERT_TRUE (xupload (*proxy, images, false));
    juce::uint32 index = 0;
    XDSPQueltaParameterID parameter;
    ASSERT_TRUE (proxy->XgetNetlistImage().XobtainParamIDFromIndex (index, parameter));
    parameter.XsetDSPType (QueltaDSPTypeVirentol);
    parameter.XregenerateProxyKey();
    auto value = XDSPProxyManager::XgetInstance().XfindProxy (XdeviceID(), parameter.XgetCachedProxyKey());
    ASSERT_NE (value, nullptr);
    const int uses = value->useCount.load();

    proxies.removeObject (proxy);
    EXPECT_EQ (value->useCount.load(), juce::jmax (0, uses - 1));
}

TEST_F (VirentolDSPProxy, APresetRecalledOnTheDeviceBringsEveryNewValueToItsParameterProxy)
{
    XDSPProxyManager::XgetInstance().XremoveDeviceProxies (XdeviceID());

    // The manager makes the processor's proxy from its information, as discovery does.
    XVirentolDeviceProxyManager manager;
    auto* processor = xannounce (manager);
    ASSERT_NE (processor, nullptr);

    XImages images (XdeviceID(), 9, 4, 2, 0);
    for (int i = 0; i < 4; ++i)
        device->store.XsetCurrentValue (i, 10 + i);
    ASSERT_TRUE (xupload (*processor, images, false)) << log->XgetText();

    auto valueAt = [&] (juce::uint32 index)
    {
        XDSPQueltaParameterID parameter;
        EXPECT_TRUE (processor->XgetNetlistImage().XobtainParamIDFromIndex (index, parameter));
        parameter.XsetDSPType (QueltaDSPTypeVirentol);
        parameter.XregenerateProxyKey();
        auto* proxy = XDSPProxyManager::XgetInstance().XgetDSPProxy (XdeviceID(), parameter);
        return proxy != nullptr ? (int) proxy->XgetCurrentValue() : -1;
    };
    ASSERT_EQ (valueAt (3), 13);

    // The recalled preset changed every value; the device only says that a preset was recalled.
    for (int i = 0; i < 4; ++i)
        device->store.XsetCurrentValue (i, -200 - i);
    manager.XDevicePresetRecalled (XdeviceID());

    for (juce::uint32 index = 0; index < 4; ++index)
        EXPECT_EQ (valueAt (index), -200 - (int) index) << index;

    // Another device's recall, or one of a device the manager does not know, reads nothing.
    const auto requests = device->XgetRequests().size();
    manager.XDevicePresetRecalled (XdeviceID() + 1);
    EXPECT_EQ (device->XgetRequests().size(), requests);
}

// A processor that reports a new netlist is checked again as on going online (command 8 on a
// pooled processor): it is asked what it holds. Another device's report asks nothing.
TEST_F (VirentolDSPProxy, ARenewedNetlistMakesTheProcessorCheckedAgain)
{
    XVirentolDeviceProxyManager manager;
    auto* processor = xannounce (manager);
    ASSERT_NE (processor, nullptr);

    juce::Thread::sleep (300);
    const auto before = device->XgetRequests().size();
    manager.XDeviceNetlistRenewed (XdeviceID() + 1);
    juce::Thread::sleep (300);
    EXPECT_EQ (device->XgetRequests().size(), before);

    manager.XDeviceNetlistRenewed (XdeviceID());
    EXPECT_TRUE (XwaitFor ([&] { return device->XgetRequests().size() > before; })) << "the processor was not asked again";
}
