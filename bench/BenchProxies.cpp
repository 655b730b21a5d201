#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/XNetworkClassRegistry.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "XBenchDeviceList.h"

namespace
{
    constexpr int C_numDevices = 1000;

    /** The catalogue, the factory and a scratch data folder; the network tick is ticked by hand. */
    struct XBenchNetwork
    {
        XBenchNetwork()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_proxies");
            XSystemSetting::C_Singleton.OFFLINE_TORANCE = 3;
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            loaded = XDefinitionLibraryManager::XloadEmbeddedLibraries();
            XProxyTickSource::XsetDefault (&tick);
        }

        ~XBenchNetwork()
        {
            XProxyTickSource::XsetDefault (nullptr);
            folder.deleteRecursively();
        }

        static XBenchNetwork& XgetInstance()
        {
            static XBenchNetwork C_instance;
            return C_instance;
        }

        juce::File folder;
        XProxyTickSource tick;
        bool loaded = false;
    };

    std::vector<std::unique_ptr<XVirentolDeviceID>> xmakeIdentities()
    {
        std::vector<std::unique_ptr<XVirentolDeviceID>> identities;

        for (int i = 0; i < C_numDevices; ++i)
        {
            auto identity = std::make_unique<XVirentolDeviceID>();
            identity->deviceID = 0x001A2B000000ull + (juce::uint64) i;
            identity->modelName = "VIRENTOL-A0808";
            identity->name = "Bench-" + juce::String (i);
            identities.push_back (std::move (identity));
        }

        return identities;
    }

    /** The registry as the manager's listener, with or without the device list rewrites. */
    void xattachRegistry (XVirentolDeviceProxyManager& manager, bool writeList)
    {
        auto& registry = XPhysicalDeviceManager::XgetInstance();
        registry.XsetWriteDeviceList (writeList);
        manager.XaddProxyAddedListener (&registry);
        manager.XaddProxyRemovedListener (&registry);
    }

    /** 1,000 devices announced, registered, then gone offline and removed; time per device.
        Argument: 0 manager alone, 1 with the registry, 2 with the registry rewriting "Devices.xml". */
    void BM_ProxyCreateAndRemove1000 (benchmark::State& state)
    {
        auto& bench = XBenchNetwork::XgetInstance();

        if (! bench.loaded)
        {
            state.SkipWithError ("catalogue did not load");
            return;
        }

        const auto identities = xmakeIdentities();

        for (auto _ : state)
        {
            XVirentolDeviceProxyManager manager;

            if (state.range (0) > 0)
                xattachRegistry (manager, state.range (0) > 1);

            for (auto& identity : identities)
                manager.XDeviceInfoReceived (identity->deviceID, identity.get(), true);

            for (int i = 0; i < 4; ++i)
                bench.tick.XtickNow();

            // The writes the message loop would do: one after the burst of additions ...
            XPhysicalDeviceManager::XgetInstance().XflushDeviceList();

            for (auto& identity : identities)
                manager.XremoveOfflineProxy (identity->deviceID);

            // ... and one after the removals.
            XPhysicalDeviceManager::XgetInstance().XflushDeviceList();
            benchmark::DoNotOptimize (manager.XgetNumProxies());
        }

        XPhysicalDeviceManager::XdeleteInstance();
        XProxyProcessorPool::XdeleteInstance();
        state.SetItemsProcessed (state.iterations() * C_numDevices);
    }

    /** One round of heartbeats from 1,000 online devices and one network tick; time per heartbeat. */
    void BM_ProxyHeartbeat1000 (benchmark::State& state)
    {
        auto& bench = XBenchNetwork::XgetInstance();

        if (! bench.loaded)
        {
            state.SkipWithError ("catalogue did not load");
            return;
        }

        const auto identities = xmakeIdentities();

        {
            XVirentolDeviceProxyManager manager;
            xattachRegistry (manager, false);

            for (auto& identity : identities)
                manager.XDeviceInfoReceived (identity->deviceID, identity.get(), true);

            juce::uint16 status = 0;

            for (auto _ : state)
            {
                status = (juce::uint16) ((status + 2) & 0xFE);      // a changing status word, bit 0 clear

                for (auto& identity : identities)
                    manager.XDeviceHeartBeatReceived (identity->deviceID, status);

                bench.tick.XtickNow();
            }

            // Torn down as the program does: the registry unhooked and deleted while the
            // proxies its devices listen to still live, then the manager.
            manager.XremoveProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());
            manager.XremoveProxyRemovedListener (&XPhysicalDeviceManager::XgetInstance());
            XPhysicalDeviceManager::XdeleteInstance();
        }

        // The online proxies handed work to the processor pool: its threads end here, not while
        // the process exits and its statics are being destroyed under them.
        XProxyProcessorPool::XdeleteInstance();
        state.SetItemsProcessed (state.iterations() * C_numDevices);
    }

    /** The start-up's replay of a "Devices.xml" of 1,000 devices (half Devozi processors, half
        Virentol amplifiers, none with image caches, as after a first discovery): the list read
        (argument 0; with 1 it is read before the timing, as the start-up reads it ahead on a
        thread of its own), every proxy made with its images and registered, and every line the
        replay logs written to the log file. */
    void BM_DeviceListReplay1000 (benchmark::State& state)
    {
        auto& bench = XBenchNetwork::XgetInstance();

        if (! bench.loaded)
        {
            state.SkipWithError ("catalogue did not load");
            return;
        }

        const auto list = bench.folder.getChildFile ("Replayed.xml");
        XBenchDeviceList::xwriteDeviceList (list, C_numDevices);
        XSystemSetting::C_Singleton.LOG_TO_FILE = true;
        XLogger::XresetForTesting();
        int replayed = 0;
        const bool readAhead = state.range (0) == 1;
        const auto records = readAhead ? XDeviceListFile::XreadDeviceList (list) : decltype (XDeviceListFile::XreadDeviceList (list)) {};

        for (auto _ : state)
        {
            auto virentol = std::make_unique<XVirentolDeviceProxyManager>();
            auto devozi = std::make_unique<XDevoziDeviceProxyManager>();
            auto& registry = XPhysicalDeviceManager::XgetInstance();
            registry.XsetWriteDeviceList (false);

            for (XDeviceProxyManagerBase* manager : { (XDeviceProxyManagerBase*) virentol.get(), (XDeviceProxyManagerBase*) devozi.get() })
            {
                manager->XaddProxyAddedListener (&registry);
                manager->XaddProxyRemovedListener (&registry);
            }

            replayed = readAhead ? XDeviceListReplay::XreplayDeviceRecords (records, virentol.get(), devozi.get(), nullptr)
                                 : XDeviceListReplay::XreplayDeviceList (list, virentol.get(), devozi.get(), nullptr, nullptr);

            // Torn down as the program does: the registry unhooked and deleted, then the managers.
            state.PauseTiming();

            for (XDeviceProxyManagerBase* manager : { (XDeviceProxyManagerBase*) virentol.get(), (XDeviceProxyManagerBase*) devozi.get() })
            {
                manager->XremoveProxyAddedListener (&registry);
                manager->XremoveProxyRemovedListener (&registry);
            }

            XPhysicalDeviceManager::XdeleteInstance();
            virentol.reset();
            devozi.reset();
            state.ResumeTiming();
        }

        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        XLogger::XresetForTesting();
        state.counters["replayed"] = replayed;
    }
}

BENCHMARK (BM_ProxyCreateAndRemove1000)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ProxyHeartbeat1000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DeviceListReplay1000)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
