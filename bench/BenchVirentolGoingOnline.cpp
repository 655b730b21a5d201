#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/services/XVirentolService.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"

#include <cstdlib>
#include <thread>

// Virentol processors online, against simulated devices on loopback addresses (run inside
// scripts/isolated-net):
//   BM_VirentolUploadOf200ModuleProcessor: command 14 of one processor, a netlist of 200 modules
//     (800 parameters), a 200 kB schematic and 70 presets, loaded, read back and verified.
//   BM_VirentolGoingOnlineOf50UnchangedProcessors: command 6 of 50 processors whose images the
//     caches already hold, all at once (as the pool runs them). Target: under 1 s.

namespace
{
    void xputU16 (juce::uint8* at, juce::uint32 value)
    {
        at[0] = (juce::uint8) (value >> 8);
        at[1] = (juce::uint8) value;
    }


    constexpr int C_modules = 200;
    constexpr int C_parametersPerModule = 4;
    constexpr int C_presets = 70;

    struct XBenchImages
    {
        XDSPVirentolNetlist::Ptr netlist { new XDSPVirentolNetlist() };
        XDSPQueltaSchematic::Ptr schematic { new XDSPQueltaSchematic() };
        XDSPVirentolPreset::Ptr presets { new XDSPVirentolPreset() };
        XDSPVirentol3rdPartyControlConfig::Ptr configuration { new XDSPVirentol3rdPartyControlConfig() };

        explicit XBenchImages (juce::uint64 deviceID)
        {
            netlist->XinitializeNetlistHeader (deviceID, 1);
            for (int w = 0; w < C_modules * 4; ++w)
                netlist->XwriteBinaryDataArray (0, (juce::uint16) w);
            for (int i = 0; i < C_modules * C_parametersPerModule; ++i)
            {
                xputU16 (netlist->moduleNumberSection + 2 * i, (juce::uint16) (i / C_parametersPerModule));
                netlist->paramNumberSection[2 * i + 1] = (juce::uint8) (i % C_parametersPerModule);
            }
            netlist->XupdateNetlistSize();
            netlist->XgenerateHash();

            juce::String text ("<SCHEMATIC>");
            for (int m = 0; m < C_modules; ++m)
                text << "<COMPONENT ID=\"" << m << "\" NAME=\"Gain " << m << "\">" << juce::String::repeatedString ("x", 900) << "</COMPONENT>";
            text << "</SCHEMATIC>";
            schematic->XsetDeviceID (deviceID, {}, 1000);
            std::memcpy (schematic->XcreateSchematicBuffer ((juce::uint32) text.getNumBytesAsUTF8()), text.toRawUTF8(), text.getNumBytesAsUTF8());
            schematic->XgenerateHash();

            presets->XinitializePresetHeader (deviceID);
            for (int n = 0; n < C_presets; ++n)
            {
                presets->XenablePreset ((juce::uint16) n, "Preset " + juce::String (n), false);
                for (int v = 0; v < C_modules * C_parametersPerModule; ++v)
                    presets->XwriteNextPresetValue ((juce::uint16) n, n * 7 + v);
            }
            presets->XgenerateAllHash();
            configuration->XsetDeviceID (deviceID);
        }
    };

    /** The service singleton with a TCP client, the data folder in a scratch place. */
    struct XBenchRig
    {
        XBenchRig()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XSystemSetting::XensureInitialized();
            folder = juce::File::createTempFile ("virentol-bench");
            folder.createDirectory();
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.DSP_PERIODIC_READ = 0;
            XVirentolService::XresetForTesting();
            service = XVirentolService::XgetInstance();
            client.replyWaitLimitMs = 5000;
            client.XstartClient();
            service->XsetTCPClient (&client);
            service->tcpPort = 10001;
        }

        ~XBenchRig()
        {
            service->XsetTCPClient (nullptr);
            client.XstopClient();
            XVirentolService::XresetForTesting();
            folder.deleteRecursively();
        }

        std::unique_ptr<XSimulatedVirentolDevice> xdevice (const juce::String& address, juce::uint8 last)
        {
            auto config = XSimulatedVirentolDevice::XquietConfig (address, 600000);
            config.heartbeatMs = 600000;
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x03, last };
            std::memcpy (config.mac, mac, 6);
            auto device = std::make_unique<XSimulatedVirentolDevice> (config);
            return device->XstartDevice() ? std::move (device) : nullptr;
        }

        static XVirentolDSPDeviceProxy* xproxy (const XSimulatedVirentolDevice& device, const juce::String& address)
        {
            auto identity = std::make_unique<XVirentolDeviceID>();
            identity->deviceID = device.XgetDeviceID();
            identity->modelName = "VIRENTOL-A0808";
            juce::uint8 ip[4] = {};
            XUtility::XconvertStringToIPAddress (address, ip);
            identity->XsetDeviceIP (ip);
            std::memcpy (identity->mac, device.XgetIdentity().mac, 6);
            auto* proxy = new XVirentolDSPDeviceProxy (identity.release());
            proxy->XsetDeviceDefinitionCache (nullptr);
            return proxy;
        }

        juce::File folder;
        XVirentolService* service = nullptr;
        XTCPClient client;
    };

    void BM_VirentolUploadOf200ModuleProcessor (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;
        XBenchRig rig;
        auto device = rig.xdevice ("127.0.0.61", 0x61);
        if (device == nullptr)
        {
            state.SkipWithError ("simulated device did not start");
            return;
        }
        XBenchImages images (device->XgetDeviceID());

        for (auto _ : state)
        {
            XBaseProxy::Ptr proxy (XBenchRig::xproxy (*device, "127.0.0.61"));
            auto& processor = dynamic_cast<XVirentolDSPDeviceProxy&> (*proxy);
            const bool loaded = processor.xloadDeviceNetlistPresetSchematic (images.netlist.get(), images.presets.get(), images.schematic.get(),
                                                                             images.configuration.get(), "Bench", true);
            if (! loaded)
            {
                state.SkipWithError ("upload failed");
                break;
            }
        }
    }

    void BM_VirentolGoingOnlineOf50UnchangedProcessors (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;
        const int C_devices = xbenchSize (50, 5);
        XBenchRig rig;
        std::vector<std::unique_ptr<XSimulatedVirentolDevice>> devices;
        juce::ReferenceCountedArray<XBaseProxy> proxies;

        for (int i = 0; i < C_devices; ++i)
        {
            const auto address = "127.0.0." + juce::String (100 + i);
            auto device = rig.xdevice (address, (juce::uint8) (100 + i));
            if (device == nullptr)
            {
                state.SkipWithError ("simulated device did not start");
                return;
            }
            // Each processor holds a project the computer has already read once.
            XBenchImages images (device->XgetDeviceID());
            auto* proxy = XBenchRig::xproxy (*device, address);
            proxies.add (proxy);
            if (! proxy->xloadDeviceNetlistPresetSchematic (images.netlist.get(), images.presets.get(), images.schematic.get(),
                                                            images.configuration.get(), "Bench", true))
            {
                state.SkipWithError ("preparing a processor failed");
                return;
            }
            devices.push_back (std::move (device));
        }

        for (auto _ : state)
        {
            std::vector<std::thread> threads;
            std::atomic<int> ready { 0 };
            for (auto* p : proxies)
                threads.emplace_back ([p, &ready]
                {
                    if (p->XperformRemoteCommand (XProxyCommandOnlineAction))
                        ++ready;
                });
            for (auto& t : threads)
                t.join();
            if (ready.load() != C_devices)
            {
                state.SkipWithError ("a processor did not go online");
                break;
            }
        }

        int netlistReads = 0;
        for (auto& d : devices)
            netlistReads += d->store.XgetCount (XVirentolCPUNetlistReadBegin);
        state.counters["netlist_reads_per_device"] = (double) netlistReads / C_devices;
    }
}

BENCHMARK (BM_VirentolUploadOf200ModuleProcessor)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3))->UseRealTime();
BENCHMARK (BM_VirentolGoingOnlineOf50UnchangedProcessors)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5))->UseRealTime();
