#include "network/support/XMessageThreadWait.h"

#include "foundation/XThreadStop.h"
#include "model/core/components/XNamedComponent.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolMiniDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/devices/XVirentolTouchDevice.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectContainer.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPVirentolServer.h"
#include "network/virentol/XVirentolCPUCommand.h"

using namespace HVTest;

namespace
{
    void xputU16 (juce::uint8* at, juce::uint32 value)
    {
        at[0] = (juce::uint8) (value >> 8);
        at[1] = (juce::uint8) value;
    }

    struct XSimulated
    {
        const char* address;
        const char* model;
        int definitionID;       // the project device of that kind
        juce::uint8 lastMacByte;
    };

    const XSimulated C_devices[] = {
        { "10.77.0.181", "VIRENTOL-A0808", 700001, 0x81 },
        { "10.77.0.182", "VIRPANEL-K1", 700110, 0x82 },
        { "10.77.0.183", "VIRPANEL-PC", 700100, 0x83 },
        { "10.77.0.184", "VIRPANEL-T7", 700104, 0x84 },
        { "10.77.0.185", "VIRENTOL-SM", 700070, 0x85 },
    };
    constexpr int C_dsp = 0, C_mini = 1, C_pc = 2, C_touch = 3, C_site = 4;

    juce::uint64 xid (juce::uint8 last)
    {
        return 0x0200EE0002ull << 8 | last;
    }

    juce::String xmd5 (const juce::MemoryBlock& block)
    {
        return juce::MD5 (block.getData(), block.getSize()).toHexString();
    }

    /**
        Going online end to end: the real Virentol service (UDP server on a free port, TCP client),
        the managers, the device registry and the parameter registry connected as the start-up
        connects them, on the fixture's hand-driven tick; a Virentol DSP processor, a mini, a PC
        and a touch panel and a site manager, simulated on addresses of their own, announce
        themselves and are found. A project with a device of each kind is compiled and pushed to
        the physical devices the services found.
    */
    class VirentolGoingOnlineEndToEnd : public XMessageThreadGateFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();

            for (const auto& d : C_devices)
                ASSERT_TRUE (XaddNamespaceAddress (d.address));

            XVirentolService::XresetForTesting();
            service = XVirentolService::XgetInstance();
            ASSERT_NE (service, nullptr);
            client.replyWaitLimitMs = 3000;
            client.XstartClient();
            service->XsetTCPClient (&client);
            service->tcpPort = C_tcpPort;
            service->busyRetryDelayMs = 50;
            xconnect();

            bool ok = false;
            server = std::make_unique<XUDPVirentolServer> (0, ok);
            ASSERT_TRUE (ok);
            server->XaddListener (service);
            server->startThread();

            for (const auto& d : C_devices)
            {
                XSimulatedVirentolDevice::XConfig config;
                config.address = d.address;
                config.announceTo = "10.77.0.1";
                config.announcePort = server->XgetPort();
                config.requestPort = 0;
                config.tcpPort = C_tcpPort;
                config.heartbeatMs = 200;
                config.lifetimeMs = 240000;
                config.model = d.model;
                config.name = juce::String ("Sim ") + d.model;
                const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x02, d.lastMacByte };
                std::memcpy (config.mac, mac, 6);
                devices.push_back (std::make_unique<XSimulatedVirentolDevice> (config));
            }

            xholdOldProject (*devices[C_dsp]);

            for (auto& d : devices)
                ASSERT_TRUE (d->XstartDevice());

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
        }

        void TearDown() override
        {
            project.reset();

            for (auto& d : devices)
                d->XstopDevice();

            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (XThreadStop::C_limitMs);
            }

            XdisconnectProxyManagersFromServices();
            service->XsetTCPClient (nullptr);
            client.XstopClient();
            XVirentolService::XresetForTesting();
            XMessageThreadGateFixture::TearDown();
        }

        void xconnect()
        {
            XconnectProxyManagersToServices (&tick);
        }

        /** The processor starts with a small project of its own, so its first going-online read
            succeeds at once. */
        static void xholdOldProject (XSimulatedVirentolDevice& processor)
        {
            XDSPVirentolNetlist netlist;
            netlist.XinitializeNetlistHeader (processor.XgetDeviceID(), 1);
            for (int i = 0; i < 2; ++i)
                xputU16 (netlist.moduleNumberSection + 2 * i, (juce::uint16) (50 + i));
            processor.store.XsetNetlist (juce::MemoryBlock (netlist.XgetBuffer(), netlist.bufferSize), netlist.XgenerateHash());
            const juce::MemoryBlock schematic ("<SCHEMATIC/>", 12);
            processor.store.XsetSchematic (schematic, xmd5 (schematic));
        }

        /** Delivers messages and ticks until done answers true or the limit passes. */
        bool xwaitFor (const std::function<bool()>& done, int limitMs = 60000)
        {
            // The network tick comes once a second, as in the program: faster ticks would take
            // devices heartbeating five times a second offline between their heartbeats.
            auto nextTick = juce::Time::getMillisecondCounter() + 1000;
            return XwaitDelivering ([&]
            {
                if (juce::Time::getMillisecondCounter() >= nextTick)
                {
                    Xtick();
                    nextTick += 1000;
                }
                return done();
            }, limitMs);
        }

        XDeviceProxy* xproxy (int k)
        {
            auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) xid (C_devices[k].lastMacByte));
            return physical != nullptr ? physical->XgetDeviceProxy() : nullptr;
        }

        XVirentolDeviceID* xidentity (int k)
        {
            auto* proxy = xproxy (k);
            return proxy != nullptr ? dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID()) : nullptr;
        }

        bool xallFoundAndReady()
        {
            for (int k = 0; k < (int) std::size (C_devices); ++k)
            {
                auto* proxy = xproxy (k);
                if (proxy == nullptr || ! proxy->XisProxyOnline() || proxy->XgetReadyStatus() != QueltaDeviceReady)
                    return false;
            }
            return true;
        }

        /** Adds and maps a device of each kind; answers the devices. */
        juce::Array<XBaseDevice*> xmakeProject()
        {
            juce::Array<XBaseDevice*> made;

            for (int k = 0; k < (int) std::size (C_devices); ++k)
            {
                auto* object = XBaseObject::XcreateObject ((QueltaObjectID) C_devices[k].definitionID, project.get(), nullptr);
                auto* device = dynamic_cast<XBaseDevice*> (object);
                auto* named = dynamic_cast<XNamedComponent*> (object);
                EXPECT_TRUE (device != nullptr && named != nullptr) << C_devices[k].definitionID;
                if (device == nullptr || named == nullptr)
                {
                    delete object;
                    continue;
                }
                EXPECT_TRUE (device->XcreateDefaultChild());
                project->XaddChild (object);
                named->XsetName ("Dev " + juce::String (k));
                EXPECT_TRUE (device->XmapPhysicalDevice ((juce::int64) xid (C_devices[k].lastMacByte)));
                made.add (device);
            }
            return made;
        }

        /** Compiles every device of the project. */
        void xcompile (const juce::Array<XBaseDevice*>& made)
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;

            for (auto* device : made)
            {
                bool hasTarget = false, online = false;
                juce::String targetName, message;
                auto modified = QueltaDSPNetlistModifiedTypeNotCompared;
                auto status = QueltaResultStatusOkay;
                EXPECT_TRUE (device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status))
                    << message;
            }
        }

        void xpush (const juce::Array<XBaseDevice*>& made)
        {
            for (auto* device : made)
            {
                juce::Array<XPhysicalDevice*> watched;
                juce::String message;
                EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watched, false, true, message)) << message;
            }
        }

        static constexpr int C_tcpPort = 10001;
        XVirentolService* service = nullptr;
        XTCPClient client;
        std::unique_ptr<XUDPVirentolServer> server;
        std::vector<std::unique_ptr<XSimulatedVirentolDevice>> devices;
        std::unique_ptr<XProjectContainer> project;
    };
}

TEST_F (VirentolGoingOnlineEndToEnd, ACompiledProjectReachesTheFoundDevicesAndARestartReadsNothingAgain)
{
    ASSERT_TRUE (xwaitFor ([this] { return xallFoundAndReady(); })) << log->XgetText().getLastCharacters (4000);

    const auto made = xmakeProject();
    ASSERT_EQ (made.size(), 5);
    xcompile (made);
    auto* dsp = dynamic_cast<XVirentolDSPDevice*> (made[C_dsp]);
    auto* mini = dynamic_cast<XVirentolMiniDevice*> (made[C_mini]);
    auto* pc = dynamic_cast<XVirentolPCDevice*> (made[C_pc]);
    auto* touch = dynamic_cast<XVirentolTouchDevice*> (made[C_touch]);
    ASSERT_TRUE (dsp != nullptr && mini != nullptr && pc != nullptr && touch != nullptr);
    ASSERT_NE (dsp->netlistImage, nullptr);
    const auto netlistHash = dsp->netlistImage->hash;
    const auto schematicHash = dsp->schematicImage->hash;
    ASSERT_NE (mini->miniPanelImage, nullptr);
    const auto miniHash = mini->miniPanelImage->XgenerateHash();

    xpush (made);

    auto& dspDevice = *devices[C_dsp];
    ASSERT_TRUE (xwaitFor ([&] { return dspDevice.store.XgetNetlistHash() == netlistHash && xallFoundAndReady()
                                        && ! xproxy (C_dsp)->transferInProgress.load()
                                        && devices[C_site]->store.XgetCount (XVirentolCPUSiteReloadConfig) == 1
                                        && devices[C_mini]->store.XgetCount (XVirentolCPULoadNetlistInfo) >= 2
                                        && devices[C_pc]->store.XgetFile ("PCPanel.xml").getSize() > 0
                                        && devices[C_touch]->store.XgetFile ("TouchPanel.xml").getSize() > 0; }))
        << log->XgetText().getLastCharacters (6000);

    // The processor holds the compiled images; identity and caches hold the same hashes.
    EXPECT_EQ (xmd5 (dspDevice.store.XgetSchematic()), schematicHash);
    EXPECT_EQ (xidentity (C_dsp)->netlistHash, netlistHash);
    EXPECT_EQ (xidentity (C_dsp)->schematicHash, schematicHash);
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    juce::MemoryBlock cached;
    ASSERT_TRUE (folder.getChildFile (juce::String (dspDevice.XgetDeviceID()) + "_Schematic.xml").loadFileAsData (cached));
    EXPECT_EQ (xmd5 (cached), schematicHash);

    // The mini holds its configuration; the identity its hash.
    EXPECT_EQ (xidentity (C_mini)->netlistHash, devices[C_mini]->store.XgetNetlistHash());
    EXPECT_EQ (devices[C_mini]->store.XgetNetlistHash(), miniHash);
    EXPECT_EQ (devices[C_pc]->store.XgetName(), "Dev 2");
    EXPECT_GT (devices[C_site]->store.XgetFileCount(), 0u);

    // The parameter proxies carry the processor's current values.
    auto* processor = dynamic_cast<XVirentolDSPDeviceProxy*> (xproxy (C_dsp));
    ASSERT_NE (processor, nullptr);
    juce::uint32 index = 0;
    XDSPQueltaParameterID parameter;
    ASSERT_TRUE (processor->XgetNetlistImage().XobtainParamIDFromIndex (index, parameter));
    parameter.XsetDSPType (QueltaDSPTypeVirentol);
    parameter.XregenerateProxyKey();
    auto* value = XDSPProxyManager::XgetInstance().XgetDSPProxy (dspDevice.XgetDeviceID(), parameter);
    ASSERT_NE (value, nullptr);
    EXPECT_EQ ((int) value->XgetCurrentValue(), 1000);

    // A second push without change sends no processor image and no site file.
    const int dspLoads = dspDevice.store.XgetImageLoads();
    const int siteLoads = devices[C_site]->store.XgetImageLoads();
    xcompile (made);
    xpush (made);
    ASSERT_TRUE (xwaitFor ([&] { return devices[C_site]->store.XgetCount (XVirentolCPUSiteReloadConfig) == 2
                                        && dspDevice.store.XgetCount (XVirentolCPUPresetEnableMask) >= 2 && xallFoundAndReady()
                                        && ! xproxy (C_dsp)->transferInProgress.load(); }));
    EXPECT_EQ (dspDevice.store.XgetImageLoads(), dspLoads);
    EXPECT_EQ (devices[C_site]->store.XgetImageLoads(), siteLoads);

    // A restart: the device list is written, the managers go and come back from the list;
    // going online reads no image again.
    // The device list keeps the new hashes (written on the message loop after the upload).
    const auto listFile = folder.getChildFile ("Devices.xml");
    ASSERT_TRUE (xwaitFor ([&] { return listFile.loadFileAsString().fromFirstOccurrenceOf ("VIRENTOL-A0808", false, false)
                                            .upToFirstOccurrenceOf ("</DEVICE_VIRENTOL>", false, false).contains (netlistHash); }));
    project.reset();
    server->XremoveListener (service);      // as at a start: nothing is heard before the list is replayed
    XdisconnectProxyManagersFromServices();
    const int netlistReads = dspDevice.store.XgetCount (XVirentolCPUNetlistReadBegin);
    const int schematicReads = dspDevice.store.XgetCount (XVirentolCPUSchematicReadBegin);
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    XreopenGate();     // a new start opens the gate again
    xconnect();
    EXPECT_GE (XDeviceListReplay::XreplayDeviceList (folder.getChildFile ("Devices.xml"), &XVirentolDeviceProxyManager::XgetInstance(),
                                                     nullptr, nullptr), 5);
    server->XaddListener (service);
    ASSERT_TRUE (xwaitFor ([this] { return xallFoundAndReady(); }));
    XpumpMessages (200);
    EXPECT_EQ (dspDevice.store.XgetCount (XVirentolCPUNetlistReadBegin), netlistReads)
        << folder.getChildFile ("Devices.xml").loadFileAsString().fromFirstOccurrenceOf ("A0808", true, false).substring (0, 1500) ;
    EXPECT_EQ (dspDevice.store.XgetCount (XVirentolCPUSchematicReadBegin), schematicReads);
    EXPECT_EQ (xidentity (C_dsp)->netlistHash, netlistHash);
}
