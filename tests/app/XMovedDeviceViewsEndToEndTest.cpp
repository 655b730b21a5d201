#include "network/support/XDeviceServicesFixture.h"

#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "gui/base/XGUIConstant.h"
#include "gui/support/XTileTestSupport.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/transport/XNetworkStop.h"

using namespace HVTest;

namespace
{
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x60 };

    /**
        The real services, managers and registry; one simulated device that moves to another
        address while it stays online (it is silent only for a moment, never for an offline
        spell), then answers at its former address again. Its tile and a setup dialog's Network
        page open on it must show where it lives.
    */
    class XMovedDeviceViewsEndToEndTest : public XDeviceServicesFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            XGUIConstant::XinitializeConstant();
            ASSERT_NO_FATAL_FAILURE (XstartServices (C_ownMac));
            ASSERT_NO_FATAL_FAILURE (XstartServers());
            // A device may move once silent for 200 ms.
            devoziService->heardDevices.XsetLimits (200, 600000);
            virentolService->heardDevices.XsetLimits (200, 600000);
        }

        void TearDown() override
        {
            if (screen != nullptr)
                screen->XdeActivateScreen();

            screen.reset();
            tile.reset();
            devozi.reset();
            virentol.reset();
            XstopServers();
            XstopServices();
            XMessageThreadGateFixture::TearDown();
            XNetworkStop::XclearStop();
        }

        /** The family's simulated device of that MAC at address, announcing itself every 50 ms. */
        void xstartAt (bool isDevozi, const juce::uint8* mac, const juce::String& address)
        {
            if (isDevozi)
            {
                devozi = std::make_unique<XSimulatedDevoziDevice> (
                    XSimulatedDevoziDevice::XannouncingConfig (address, mac, devoziServer->XgetPort(), 50, 60000));
                ASSERT_TRUE (devozi->XstartDevice());
            }
            else
            {
                virentol = std::make_unique<XSimulatedVirentolDevice> (
                    XSimulatedVirentolDevice::XannouncingConfig (address, mac, virentolServer->XgetPort(), 50, 60000));
                ASSERT_TRUE (virentol->XstartDevice());
            }
        }

        void xstop()
        {
            if (devozi != nullptr)      devozi->XstopDevice();
            if (virentol != nullptr)    virentol->XstopDevice();
            devozi.reset();
            virentol.reset();
        }

        /** The address the registry's device's proxy holds (empty without one). */
        static juce::String xheldAddress (juce::uint64 id)
        {
            auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
            auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;

            if (proxy == nullptr || proxy->XgetDeviceID() == nullptr)
                return {};

            const juce::ScopedLock scope (proxy->XgetIdentityLock());
            return proxy->XgetDeviceID()->ipText;
        }

        /** Online at address, its tile and an open Network page shown; then it moves to there and
            comes back: after each the tile and the page show the address within a second of the
            proxy holding it. */
        void xfollowMoveAndReturn (bool isDevozi, const juce::uint8* mac, const juce::String& home, const juce::String& there)
        {
            ASSERT_TRUE (XaddNamespaceAddress (home));
            ASSERT_TRUE (XaddNamespaceAddress (there));
            const auto id = XdeviceIDOf (mac);
            ASSERT_NO_FATAL_FAILURE (xstartAt (isDevozi, mac, home));
            ASSERT_TRUE (XwaitDelivering ([&] { return XisOnline (id) && xheldAddress (id) == home; }, 30000)) << xheldAddress (id);

            auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
            ASSERT_NE (device, nullptr);
            tile = XmakeTile (*device);
            ASSERT_NE (tile, nullptr);
            screen = std::make_unique<XDeviceSetupNetworkScreen>();
            screen->setSize (576, 450);
            screen->XactivateScreen (device);
            EXPECT_EQ (screen->ipField.getText(), home);
            EXPECT_TRUE (tile->XgetShownAddress().startsWith (home + " ")) << tile->XgetShownAddress();

            for (const auto& to : { there, home })
            {
                SCOPED_TRACE ("to " + to);
                xstop();
                juce::Thread::sleep (300);      // silent past the move limit, far from offline
                ASSERT_NO_FATAL_FAILURE (xstartAt (isDevozi, mac, to));
                ASSERT_TRUE (XwaitDelivering ([&] { return xheldAddress (id) == to; }, 20000)) << xheldAddress (id);

                // The device never went offline, and is the same device.
                EXPECT_TRUE (XisOnline (id));
                EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id), device);
                const bool shown = XwaitDelivering ([&]
                {
                    return tile->XgetShownAddress().startsWith (to + " ") && screen->ipField.getText() == to;
                }, 1000);
                EXPECT_TRUE (shown) << "tile " << tile->XgetShownAddress() << ", page " << screen->ipField.getText();
            }
        }

        std::unique_ptr<XSimulatedDevoziDevice> devozi;
        std::unique_ptr<XSimulatedVirentolDevice> virentol;
        std::unique_ptr<XNVDeviceGUIComponent> tile;
        std::unique_ptr<XDeviceSetupNetworkScreen> screen;
    };
}

TEST_F (XMovedDeviceViewsEndToEndTest, AVirentolDeviceThatMovesAndComesBackIsShownWhereItLivesByItsTileAndNetworkPage)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x62 };
    xfollowMoveAndReturn (false, mac, "10.77.0.62", "10.77.0.63");
}

TEST_F (XMovedDeviceViewsEndToEndTest, ADevoziDeviceThatMovesAndComesBackIsShownWhereItLivesByItsTileAndNetworkPage)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x64 };
    xfollowMoveAndReturn (true, mac, "10.77.0.64", "10.77.0.65");
    // A going-online read may still pause between its tries: its pauses end now.
    XNetworkStop::XrequestStop();
}
