#include <gtest/gtest.h>

#include "app/VOREvozezi.h"
#include "support/TestEnvironment.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/networkview/XNetworkViewDisplay.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedVirentolDevice.h"

// The application's console started as the program starts it (services on their own ports,
// registry, network view), with simulated devices of both families beside it on addresses of
// the private network namespace. Only the namespace is ever reached: the devices announce to
// 10.77.0.1 and stop by themselves.

namespace
{
    struct XSimulatedFleet
    {
        struct Entry { bool devozi; const char* model; const char* name; int host; };

        static constexpr Entry C_entries[] = {
            { true,  "DEVOZI-TL1616",   "Devozi DSP",     81 },
            { true,  "DEVOZI-CONTROL",  "Devozi Control", 82 },
            { true,  "MURVEL-8",        "Murvel Panel",   83 },
            { true,  "KPL-IO-XLR",      "KPL I/O",        86 },
            { false, "VIRENTOL-A1616",  "Virentol DSP",   84 },
            { false, "VIRENTOL-SM",     "Site Manager",   85 },
        };

        static void xmac (int host, bool devozi, juce::uint8* mac)
        {
            const juce::uint8 bytes[6] = { 0x02, 0x00, (juce::uint8) (devozi ? 0xDE : 0xEE), 0x00, 0x00, (juce::uint8) host };
            std::memcpy (mac, bytes, 6);
        }

        static juce::uint64 XidOf (const Entry& entry)
        {
            juce::uint8 mac[6];
            xmac (entry.host, entry.devozi, mac);
            juce::uint64 id = 0;

            for (auto byte : mac)
                id = (id << 8) | byte;

            return id;
        }

        bool XstartAll()
        {
            for (const auto& entry : C_entries)
            {
                const auto address = "10.77.0." + juce::String (entry.host);

                if (! HVTest::XaddNamespaceAddress (address))
                    return false;

                if (entry.devozi)
                {
                    XSimulatedDevoziDevice::XConfig config;
                    config.address = address;
                    config.announceTo = "10.77.0.1";
                    config.controlPort = 0;
                    config.updatePort = 0;
                    config.heartbeatMs = 200;
                    config.lifetimeMs = 60000;
                    config.model = entry.model;
                    config.name = entry.name;
                    xmac (entry.host, true, config.mac);
                    devozi.add (new XSimulatedDevoziDevice (config));

                    if (! devozi.getLast()->XstartDevice())
                        return false;
                }
                else
                {
                    XSimulatedVirentolDevice::XConfig config;
                    config.address = address;
                    config.announceTo = "10.77.0.1";
                    config.requestPort = 0;
                    config.tcpPort = 0;
                    config.heartbeatMs = 200;
                    config.lifetimeMs = 60000;
                    config.model = entry.model;
                    config.name = entry.name;
                    xmac (entry.host, false, config.mac);
                    virentol.add (new XSimulatedVirentolDevice (config));

                    if (! virentol.getLast()->XstartDevice())
                        return false;
                }
            }

            return true;
        }

        void XstopAll()
        {
            for (auto* device : devozi)
                device->XstopDevice();

            for (auto* device : virentol)
                device->XstopDevice();

            devozi.clear();
            virentol.clear();
        }

        juce::OwnedArray<XSimulatedDevoziDevice> devozi;
        juce::OwnedArray<XSimulatedVirentolDevice> virentol;
    };

    /** Runs the message loop until the condition holds or the time is up; true when it held. */
    bool xpumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (juce::Time::getMillisecondCounter() < end)
        {
            if (condition())
                return true;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return condition();
    }

    XNVDeviceGUIComponent* xtileOf (XNetworkViewDisplay& display, juce::uint64 id)
    {
        for (auto* tile : display.XgetTiles())
            if (auto* device = tile->XgetPhysicalDevice())
                if ((juce::uint64) device->XgetProxyDeviceID() == id)
                    return tile;

        return nullptr;
    }

    bool xtileOnline (XNetworkViewDisplay& display, juce::uint64 id)
    {
        auto* tile = xtileOf (display, id);
        return tile != nullptr && ! XNetworkViewDisplay::XisOffline (*tile);
    }

    void xsaveArtefact (juce::Component& component, const juce::String& name)
    {
        auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (image.isValid());

        auto folder = juce::SystemStats::getEnvironmentVariable ("HV_ARTEFACT_DIR", {});
        auto target = folder.isNotEmpty() ? juce::File (folder)
                                          : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                                .getParentDirectory().getParentDirectory().getChildFile ("artefacts");
        ASSERT_TRUE (target.createDirectory());
        auto file = target.getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
}

TEST (NetworkViewEndToEnd, TilesAppearGoGreyCanBeRemovedAndReturnWithTheirDevices)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();
    XSystemSetting::XensureInitialized();
    XSystemSetting::C_Singleton.DISPLAY_STARTUP = false;
    // A data folder of the test's own: "Devices.xml" of other runs must not be replayed.
    XSystemSetting::C_Singleton.applicationDataFolder = HVTest::XmakeScratchFolder ("network-view-e2e").getFullPathName();
    VOREvozezi::XsetInterfaceSource ([] { return juce::StringArray { "10.77.0.1" }; });

    if (auto* laf = XSystemSetting::C_Singleton.lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (laf);

    XSimulatedFleet fleet;

    {
        juce::DocumentWindow window ("Halvern Vevidez", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false);
        auto* console = new VOREvozezi();
        console->XshowStartupLabel();
        window.setContentOwned (console, true);
        window.setSize (1200, 560);

        console->XstartStartupEvents();
        console->timerCallback();   // event 1
        console->timerCallback();   // event 2
        ASSERT_TRUE (console->XisStartupDone());
        ASSERT_NE (console->XgetNetwork(), nullptr);

        auto* panel = console->XgetNetworkViewPanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_TRUE (panel->isVisible());
        auto& display = *panel->XgetDisplay();

        // Every device gets its tile once it announces. The time it took is recorded; the speed
        // itself is BM_Discovery1000DevicesHeartbeating's, as the suite runs under load.
        const auto started = juce::Time::getMillisecondCounter();
        ASSERT_TRUE (fleet.XstartAll());

        for (const auto& entry : XSimulatedFleet::C_entries)
        {
            const auto id = XSimulatedFleet::XidOf (entry);
            EXPECT_TRUE (xpumpUntil ([&] { return xtileOnline (display, id); }, 60000)) << entry.name;
        }

        RecordProperty ("tilesShownMs", (int) (juce::Time::getMillisecondCounter() - started));

        // Let the identities settle (names, versions, families), then keep a picture.
        xpumpUntil ([] { return false; }, 1500);
        EXPECT_EQ (display.XgetTiles().size(), (int) std::size (XSimulatedFleet::C_entries));
        xsaveArtefact (window, "network-view.png");

        // Silent devices go grey once their tolerance of network ticks has passed.
        fleet.XstopAll();

        for (const auto& entry : XSimulatedFleet::C_entries)
            EXPECT_TRUE (xpumpUntil ([&] { return ! xtileOnline (display, XSimulatedFleet::XidOf (entry)); }, 20000)) << entry.name;

        EXPECT_EQ (display.XgetTiles().size(), (int) std::size (XSimulatedFleet::C_entries));
        xsaveArtefact (window, "network-view-offline.png");

        // An offline device can be removed from its tile; the registry forgets it and the tile goes.
        const auto removedID = XSimulatedFleet::XidOf (XSimulatedFleet::C_entries[4]);
        auto* removedTile = xtileOf (display, removedID);
        ASSERT_NE (removedTile, nullptr);
        removedTile->XperformPopupAction (XNVDeviceGUIComponent::C_itemRemove);
        EXPECT_TRUE (xpumpUntil ([&] { return xtileOf (display, removedID) == nullptr; }, 30000));
        EXPECT_EQ (display.XgetTiles().size(), (int) std::size (XSimulatedFleet::C_entries) - 1);

        // Back on the network, the same tiles turn green again.
        auto* firstTile = xtileOf (display, XSimulatedFleet::XidOf (XSimulatedFleet::C_entries[0]));
        ASSERT_TRUE (fleet.XstartAll());

        for (const auto& entry : XSimulatedFleet::C_entries)
            EXPECT_TRUE (xpumpUntil ([&] { return xtileOnline (display, XSimulatedFleet::XidOf (entry)); }, 60000)) << entry.name;

        EXPECT_EQ (xtileOf (display, XSimulatedFleet::XidOf (XSimulatedFleet::C_entries[0])), firstTile);
        EXPECT_EQ (display.XgetTiles().size(), (int) std::size (XSimulatedFleet::C_entries));
        fleet.XstopAll();
        window.clearContentComponent();
    }

    VOREvozezi::XsetInterfaceSource (nullptr);
    HVTest::XresetConsoleServices();
}
