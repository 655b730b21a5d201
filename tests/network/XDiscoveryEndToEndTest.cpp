#include "network/support/XMessageThreadWait.h"

#include "foundation/XThreadStop.h"
#include "model/identities/device/XSystemDeviceFile.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPVirentolServer.h"

using namespace HVTest;

namespace
{
    const juce::uint8 C_devoziMac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x71 };
    const juce::uint8 C_virentolMac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x72 };
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x70 };

    /**
        The real services on UDP servers of free ports, connected to the real managers and the
        registry through the start-up's one connection call, on the fixture's hand-driven tick.
    */
    class XDiscoveryEndToEndTest : public XMessageThreadGateFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            XVirentolService::XresetForTesting();
            XDevoziService::XresetForTesting();

            devoziService = XDevoziService::XgetInstance();
            virentolService = XVirentolService::XgetInstance();
            ASSERT_NE (devoziService, nullptr);
            ASSERT_NE (virentolService, nullptr);

            devoziService->XsetSystemMac (C_ownMac);
            control.replyTimeoutMs = 2000;
            control.XstartClient (nullptr, 0, false);
            devoziService->XsetControlClient (&control);
            devoziService->fetchDeviceInfo = true;

            XconnectProxyManagersToServices (&tick);

            bool ok = false;
            devoziServer = std::make_unique<XUDPDevoziServer> (0, ok);
            ASSERT_TRUE (ok);
            devoziServer->XaddListener (devoziService);
            devoziServer->startThread();

            virentolServer = std::make_unique<XUDPVirentolServer> (0, ok);
            ASSERT_TRUE (ok);
            virentolServer->XaddListener (virentolService);
            virentolServer->startThread();
        }

        void TearDown() override
        {
            devoziDevice.reset();
            virentolDevice.reset();

            for (auto* server : { (XUDPServer*) devoziServer.get(), (XUDPServer*) virentolServer.get() })
                if (server != nullptr)
                {
                    server->XstopServer();
                    server->stopThread (XThreadStop::C_limitMs);
                }

            XdisconnectProxyManagersFromServices();

            if (devoziService != nullptr)
                devoziService->XstopClient();

            XDevoziService::XresetForTesting();
            XVirentolService::XresetForTesting();
            XMessageThreadGateFixture::TearDown();
        }

        void xstartDevozi()
        {
            XSimulatedDevoziDevice::XConfig config;
            config.address = "10.77.0.71";
            config.announceTo = "10.77.0.1";
            config.announcePort = devoziServer->XgetPort();
            config.controlPort = 0;
            config.updatePort = 0;
            config.heartbeatMs = 50;
            config.lifetimeMs = 20000;
            std::memcpy (config.mac, C_devoziMac, 6);
            devoziDevice = std::make_unique<XSimulatedDevoziDevice> (config);
            ASSERT_TRUE (devoziDevice->XstartDevice());
        }

        void xstartVirentol()
        {
            XSimulatedVirentolDevice::XConfig config;
            config.address = "10.77.0.72";
            config.announceTo = "10.77.0.1";
            config.announcePort = virentolServer->XgetPort();
            config.requestPort = 0;
            config.tcpPort = 0;
            config.heartbeatMs = 50;
            config.lifetimeMs = 20000;
            std::memcpy (config.mac, C_virentolMac, 6);
            virentolDevice = std::make_unique<XSimulatedVirentolDevice> (config);
            ASSERT_TRUE (virentolDevice->XstartDevice());
        }

        static juce::uint64 xid (const juce::uint8* mac)
        {
            juce::uint64 id = 0;
            for (int i = 0; i < 6; ++i)
                id = (id << 8) | mac[i];
            return id;
        }

        /** Online as the registry's device sees it. */
        static bool xisOnline (juce::uint64 id)
        {
            auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
            return device != nullptr && device->XgetDeviceProxy() != nullptr && device->XgetDeviceProxy()->XisProxyOnline();
        }

        /** Ticks by hand until the device is offline; the number of ticks it took (or -1). */
        int xticksUntilOffline (juce::uint64 id, int limit)
        {
            for (int ticks = 1; ticks <= limit; ++ticks)
            {
                Xtick();
                XpumpMessages (1);

                if (! xisOnline (id))
                    return ticks;
            }

            return -1;
        }

        XDevoziService* devoziService = nullptr;
        XVirentolService* virentolService = nullptr;
        XTCPDevoziClient control;
        std::unique_ptr<XUDPDevoziServer> devoziServer;
        std::unique_ptr<XUDPVirentolServer> virentolServer;
        std::unique_ptr<XSimulatedDevoziDevice> devoziDevice;
        std::unique_ptr<XSimulatedVirentolDevice> virentolDevice;
    };
}

TEST_F (XDiscoveryEndToEndTest, HeardDevicesReachTheRegistryGoOfflineWhenSilentAndComeBack)
{
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.71"));
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.72"));

    const auto devoziID = xid (C_devoziMac);
    const auto virentolID = xid (C_virentolMac);
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    xstartDevozi();
    xstartVirentol();

    // Both announce themselves: the services hand them to the managers, the registry gets a
    // physical device for each with the identity the device reported.
    ASSERT_TRUE (XwaitDelivering ([&] { return xisOnline (devoziID) && xisOnline (virentolID); }, 30000));

    auto* devozi = registry.XgetDevice ((juce::int64) devoziID);
    auto* virentol = registry.XgetDevice ((juce::int64) virentolID);
    ASSERT_NE (devozi, nullptr);
    ASSERT_NE (virentol, nullptr);
    EXPECT_NE (dynamic_cast<XDevoziDeviceProxy*> (devozi->XgetDeviceProxy()), nullptr);
    EXPECT_NE (dynamic_cast<XVirentolDeviceProxy*> (virentol->XgetDeviceProxy()), nullptr);
    EXPECT_EQ (dynamic_cast<XDevoziDeviceProxy*> (virentol->XgetDeviceProxy()), nullptr);

    // The information fetch may still be writing the identity: read it under its lock.
    ASSERT_TRUE (XwaitDelivering ([&]
    {
        const juce::ScopedLock scope (devozi->XgetDeviceProxy()->XgetIdentityLock());
        return devozi->XgetDeviceProxy()->XgetDeviceID()->name == "Simulated Devozi";
    }));
    {
        const juce::ScopedLock scope (devozi->XgetDeviceProxy()->XgetIdentityLock());
        EXPECT_EQ (devozi->XgetDeviceProxy()->XgetDeviceID()->ipText, "10.77.0.71");
        EXPECT_EQ (devozi->XgetDeviceProxy()->XgetDeviceID()->modelName, "DEVOZI-TL1616");
    }
    {
        const juce::ScopedLock scope (virentol->XgetDeviceProxy()->XgetIdentityLock());
        EXPECT_EQ (virentol->XgetDeviceProxy()->XgetDeviceID()->ipText, "10.77.0.72");
        EXPECT_EQ (virentol->XgetDeviceProxy()->XgetDeviceID()->name, "Simulated Virentol");
    }

    // A device is written to the list once it has answered as a device, which the message loop
    // marks a little after the identity holds the name: flush until both are there.
    juce::String list;
    XwaitDelivering ([&]
    {
        registry.XflushDeviceList();
        list = XSystemSetting::XgetApplicationDataFolder().getChildFile ("Devices.xml").loadFileAsString();
        return list.contains ("Simulated Devozi") && list.contains ("Simulated Virentol");
    });
    EXPECT_TRUE (list.contains ("Simulated Devozi")) << list;
    EXPECT_TRUE (list.contains ("Simulated Virentol")) << list;
    EXPECT_TRUE (list.contains ("10.77.0.71"));
    EXPECT_TRUE (list.contains ("10.77.0.72"));

    // Silent devices go offline within their tolerance of ticks; the registry keeps them.
    auto* devoziProxy = devozi->XgetDeviceProxy();
    auto* virentolProxy = virentol->XgetDeviceProxy();
    const int devoziLimit = devoziProxy->XgetOfflineBaseTicks() + XDeviceProxy::XgetOfflineTolerance() + 2;
    const int virentolLimit = virentolProxy->XgetOfflineBaseTicks() + XDeviceProxy::XgetOfflineTolerance() + 2;
    devoziDevice->XstopDevice();
    virentolDevice->XstopDevice();
    XpumpMessages (100);   // datagrams already on their way are handled first

    EXPECT_GT (xticksUntilOffline (devoziID, devoziLimit), 0);
    EXPECT_GT (xticksUntilOffline (virentolID, virentolLimit), 0);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) devoziID), devozi);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) virentolID), virentol);

    // Back on the network, both come back online with the same physical devices.
    xstartDevozi();
    xstartVirentol();
    EXPECT_TRUE (XwaitDelivering ([&] { return xisOnline (devoziID) && xisOnline (virentolID); }, 30000));
    EXPECT_EQ (registry.XgetDevice ((juce::int64) devoziID), devozi);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) virentolID), virentol);
}
