#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/services/XDevoziService.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"

#include <cstdlib>
#include <thread>

// Devozi DSP processors online, against simulated devices on loopback addresses (run inside
// scripts/isolated-net):
//   BM_DevoziUploadOf60ProcessorsTogether: command 14 (a netlist of 400 parameter records, a
//     200 kB schematic, 20 presets) to 60 processors at once, at most 50 running. Figure: the
//     time until all 60 are ready.
//   BM_DevoziFullReadOfUnchangedProcessor: the full read of a processor that matches the
//     caches (information requests only). Target: under 100 ms.

namespace
{
    constexpr int C_parameters = 400;
    constexpr int C_presets = 20;

    struct XBenchImages
    {
        XDSPDevoziNetlist::Ptr netlist { new XDSPDevoziNetlist() };
        XDSPQueltaSchematic::Ptr schematic { new XDSPQueltaSchematic() };
        XDSPDevoziPreset::Ptr presets { new XDSPDevoziPreset() };
        XDSPDevozi3rdPartyControlConfig::Ptr configuration { new XDSPDevozi3rdPartyControlConfig() };

        explicit XBenchImages (juce::uint64 deviceID)
        {
            netlist->XinitializeNetlistHeader (deviceID, 1);
            for (int i = 0; i < C_parameters; ++i)
                netlist->XwriteParameterTarget ("/DSP/Gain/" + juce::String (i) + "/0/0/0/1", juce::String (i));
            netlist->XupdateNetlistSize();
            netlist->XgenerateHash();

            juce::String text ("<SCHEMATIC>");
            for (int m = 0; m < 200; ++m)
                text << "<COMPONENT ID=\"" << m << "\">" << juce::String::repeatedString ("x", 980) << "</COMPONENT>";
            text << "</SCHEMATIC>";
            schematic->XsetDeviceID (deviceID, "Bench", 0);
            schematic->XsetProjectGroupID ({ deviceID });
            std::memcpy (schematic->XcreateSchematicBuffer ((juce::uint32) text.getNumBytesAsUTF8()), text.toRawUTF8(), text.getNumBytesAsUTF8());
            schematic->XgenerateHash();

            presets->XinitializePresetHeader (deviceID);
            for (int n = 0; n < C_presets; ++n)
            {
                presets->XenablePreset ((juce::uint16) n, "Preset " + juce::String (n), false);
                for (int v = 0; v < C_parameters; ++v)
                    presets->XwriteNextPresetValue ((juce::uint16) n, "/DSP/Gain/" + juce::String (v) + "/0/0/0/1", n + v);
            }
            presets->XgenerateAllHash();
        }

        bool XuploadTo (XDevoziDSPDeviceProxy& proxy)
        {
            return proxy.XperformRemoteCommand (XProxyCommandForceLoadDSPImages, juce::var (netlist.get()), juce::var (schematic.get()),
                                                juce::var (presets.get()), juce::var (configuration.get()), juce::var (false),
                                                juce::var ("Bench"), juce::var());
        }
    };

    /** The service singleton with a control client, the data folder in a scratch place. */
    struct XBenchRig
    {
        XBenchRig()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XSystemSetting::XensureInitialized();
            folder = juce::File::createTempFile ("devozi-bench");
            folder.createDirectory();
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.DSP_PERIODIC_READ = 0;
            client.replyTimeoutMs = 10000;
            client.XstartClient (nullptr, 0, false);
            XDevoziService::XgetInstance()->XsetControlClient (&client);
        }

        ~XBenchRig()
        {
            XDevoziService::XgetInstance()->XsetControlClient (nullptr);
            client.XstopClient();
            folder.deleteRecursively();
        }

        static std::unique_ptr<XSimulatedDevoziDevice> xdevice (const juce::String& address, int index)
        {
            auto config = XSimulatedDevoziDevice::XquietConfig (address, 600000);
            config.heartbeatMs = 600000;
            config.mac[4] = (juce::uint8) (index >> 8);
            config.mac[5] = (juce::uint8) index;
            auto device = std::make_unique<XSimulatedDevoziDevice> (config);
            return device->XstartDevice() ? std::move (device) : nullptr;
        }

        static XDevoziDSPDeviceProxy* xproxy (const XSimulatedDevoziDevice& device, const juce::String& address, juce::uint64 id)
        {
            auto* identity = new XDevoziDeviceID();
            identity->deviceID = id;
            identity->ipText = address;
            identity->controlPort = (juce::uint32) device.XgetControlPort();
            auto* proxy = new XDevoziDSPDeviceProxy (identity);
            proxy->XsetDeviceDefinitionCache (nullptr);
            return proxy;
        }

        juce::File folder;
        XTCPDevoziClient client;
    };

    void BM_DevoziUploadOf60ProcessorsTogether (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;
        const int C_devices = xbenchSize (60, 6);
        XBenchRig rig;
        std::vector<std::unique_ptr<XSimulatedDevoziDevice>> devices;
        std::vector<std::unique_ptr<XBenchImages>> images;
        juce::ReferenceCountedArray<XBaseProxy> proxies;

        for (int i = 0; i < C_devices; ++i)
        {
            const auto address = "127.0.1." + juce::String (10 + i);
            auto device = XBenchRig::xdevice (address, 10 + i);
            if (device == nullptr)
            {
                state.SkipWithError ("simulated device did not start");
                return;
            }
            const auto id = 0x0200DE010000ull + (juce::uint64) i;
            images.push_back (std::make_unique<XBenchImages> (id));
            proxies.add (XBenchRig::xproxy (*device, address, id));
            devices.push_back (std::move (device));
        }

        for (auto _ : state)
        {
            std::atomic<int> failed { 0 };
            std::vector<std::thread> threads;
            for (int i = 0; i < C_devices; ++i)
                threads.emplace_back ([&, i]
                {
                    if (! images[(size_t) i]->XuploadTo (dynamic_cast<XDevoziDSPDeviceProxy&> (*proxies[i])))
                        ++failed;
                });
            for (auto& thread : threads)
                thread.join();
            if (failed.load() > 0)
            {
                state.SkipWithError ("an upload failed");
                break;
            }
        }

        state.counters["processors"] = C_devices;
    }

    void BM_DevoziFullReadOfUnchangedProcessor (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;
        XBenchRig rig;
        auto device = XBenchRig::xdevice ("127.0.1.90", 90);
        if (device == nullptr)
        {
            state.SkipWithError ("simulated device did not start");
            return;
        }
        const auto id = 0x0200DE010090ull;
        XBenchImages images (id);
        XBaseProxy::Ptr proxy (XBenchRig::xproxy (*device, "127.0.1.90", id));
        auto& processor = dynamic_cast<XDevoziDSPDeviceProxy&> (*proxy);
        if (! images.XuploadTo (processor))
        {
            state.SkipWithError ("upload failed");
            return;
        }

        for (auto _ : state)
        {
            if (! processor.xcheckDSPDeviceOnlineAction (false, true, true))
            {
                state.SkipWithError ("full read failed");
                break;
            }
        }
    }
}

BENCHMARK (BM_DevoziUploadOf60ProcessorsTogether)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1);
BENCHMARK (BM_DevoziFullReadOfUnchangedProcessor)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (xbenchIterations (20));
