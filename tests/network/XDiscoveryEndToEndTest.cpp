#include "network/support/XDeviceServicesFixture.h"

#include "model/identities/device/XSystemDeviceFile.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"

using namespace HVTest;

namespace
{
    const juce::uint8 C_devoziMac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x71 };
    const juce::uint8 C_virentolMac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x72 };
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x70 };

    /** The real services and managers; one simulated device of each family announcing itself. */
    class XDiscoveryEndToEndTest : public XDeviceServicesFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_NO_FATAL_FAILURE (XstartServices (C_ownMac));
            ASSERT_NO_FATAL_FAILURE (XstartServers());
        }

        void TearDown() override
        {
            devoziDevice.reset();
            virentolDevice.reset();
            XstopServers();
            XstopServices();
            XMessageThreadGateFixture::TearDown();
        }

        void xstartDevozi()
        {
            devoziDevice = std::make_unique<XSimulatedDevoziDevice> (
                XSimulatedDevoziDevice::XannouncingConfig ("10.77.0.71", C_devoziMac, devoziServer->XgetPort(), 50, 20000));
            ASSERT_TRUE (devoziDevice->XstartDevice());
        }

        void xstartVirentol()
        {
            virentolDevice = std::make_unique<XSimulatedVirentolDevice> (
                XSimulatedVirentolDevice::XannouncingConfig ("10.77.0.72", C_virentolMac, virentolServer->XgetPort(), 50, 20000));
            ASSERT_TRUE (virentolDevice->XstartDevice());
        }

        /** Ticks by hand until the device is offline; the number of ticks it took (or -1). */
        int xticksUntilOffline (juce::uint64 id, int limit)
        {
            for (int ticks = 1; ticks <= limit; ++ticks)
            {
                Xtick();
                XpumpMessages (1);

                if (! XisOnline (id))
                    return ticks;
            }

            return -1;
        }

        std::unique_ptr<XSimulatedDevoziDevice> devoziDevice;
        std::unique_ptr<XSimulatedVirentolDevice> virentolDevice;
    };
}

TEST_F (XDiscoveryEndToEndTest, HeardDevicesReachTheRegistryGoOfflineWhenSilentAndComeBack)
{
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.71"));
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.72"));

    const auto devoziID = XdeviceIDOf (C_devoziMac);
    const auto virentolID = XdeviceIDOf (C_virentolMac);
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    xstartDevozi();
    xstartVirentol();

    // Both announce themselves: the services hand them to the managers, the registry gets a
    // physical device for each with the identity the device reported.
    ASSERT_TRUE (XwaitDelivering ([&] { return XisOnline (devoziID) && XisOnline (virentolID); }, 30000));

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
    EXPECT_TRUE (XwaitDelivering ([&] { return XisOnline (devoziID) && XisOnline (virentolID); }, 30000));
    EXPECT_EQ (registry.XgetDevice ((juce::int64) devoziID), devozi);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) virentolID), virentol);
}
