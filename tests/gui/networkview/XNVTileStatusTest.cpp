#include "gui/support/XTileTestSupport.h"

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"
#include "network/proxy/XProxyCommandType.h"
#include "network/proxy/XProxyProcessorPool.h"

#include <mutex>

using namespace HVTest;

namespace
{
    bool xshown (XNVDeviceGUIComponent& tile, juce::Component* child)
    {
        return child != nullptr && child->isVisible() && child->getParentComponent() == &tile;
    }
}

struct XNVTileStatusTest : public XTileFixture {};

TEST_F (XNVTileStatusTest, AmplifierTooltipsListTheSetBitsInOrder)
{
    XTileDevice rig (410001, false);
    auto tile = XmakeTile (*rig.device);

    rig.identity().statusFlag = 0x6000;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_TRUE (xshown (*tile, tile->upgradeFailureIndicator.get()));
    ASSERT_TRUE (xshown (*tile, tile->amplifierWarningIndicator.get()));
    EXPECT_EQ (tile->amplifierWarningIndicator->getTooltip(), "Amp DC voltage fault\n");

    rig.identity().statusFlag = 0x8000 | 0x80000;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_EQ (tile->amplifierWarningIndicator->getTooltip(), "Amp over current fault\nAmp over temp warning\n");
    EXPECT_FALSE (xshown (*tile, tile->upgradeFailureIndicator.get()));
    EXPECT_FALSE (xshown (*tile, tile->amplifierFaultIndicator.get()));

    rig.identity().statusFlag = 0x40000 | 0x100000;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    ASSERT_TRUE (xshown (*tile, tile->amplifierFaultIndicator.get()));
    EXPECT_EQ (tile->amplifierFaultIndicator->getTooltip(), "Amp over temp fault. Shutdown!\nAmp fault shutdown\n");
}

TEST_F (XNVTileStatusTest, IndicatorsAreMadeOnceThenShownAndHidden)
{
    XTileDevice rig (410001, false);
    auto tile = XmakeTile (*rig.device);

    rig.identity().statusFlag = 0x1 | 0x2 | 0x4 | 0x800 | 0x1000;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_TRUE (xshown (*tile, tile->busyIndicator.get()));
    EXPECT_TRUE (xshown (*tile, tile->muteIndicator.get()));
    EXPECT_TRUE (xshown (*tile, tile->flashingOverlay.get()));
    EXPECT_TRUE (xshown (*tile, tile->recoveryOverlay.get()));
    EXPECT_TRUE (xshown (*tile, tile->samplingRateBadge.get()));
    EXPECT_EQ (tile->flashingOverlay->getBounds(), tile->getLocalBounds());

    bool clicks = true, childClicks = false;
    tile->flashingOverlay->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_TRUE (childClicks);

    auto* busy = tile->busyIndicator.get();
    rig.identity().statusFlag = 0;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_FALSE (xshown (*tile, busy));
    EXPECT_FALSE (xshown (*tile, tile->flashingOverlay.get()));

    rig.identity().statusFlag = 0x1;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_EQ (tile->busyIndicator.get(), busy);
    EXPECT_TRUE (xshown (*tile, busy));
}

TEST_F (XNVTileStatusTest, ClearingTheMuteBitMovesTheBottomRowLeft)
{
    XTileDevice rig (410001, false);
    auto tile = XmakeTile (*rig.device);

    rig.identity().statusFlag = 0x4 | 0x2000;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_EQ (tile->muteIndicator->getX(), 8);
    EXPECT_EQ (tile->upgradeFailureIndicator->getX(), 8 + XGUIConstant::C_deviceMuteImageWidth);

    rig.identity().statusFlag = 0x2000;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_EQ (tile->upgradeFailureIndicator->getX(), 8);
}

TEST_F (XNVTileStatusTest, ConfigurationBadgeShowsLoadingAndLoadErrors)
{
    XTileDevice rig (410001, false);

    // A device already loading when its tile appears shows it at once.
    rig.identity().statusFlag = 0x20;
    auto tile = XmakeTile (*rig.device);
    ASSERT_TRUE (xshown (*tile, tile->configurationBadge.get()));
    EXPECT_EQ (tile->configurationBadge->getText(), XLabelText::XgetText (932));

    rig.identity().localStatusFlags = 0x40;
    tile->XdeviceLocalStatusFlagChangedHandler (rig.device.get());
    EXPECT_EQ (tile->configurationBadge->getText(), XLabelText::XgetText (933));

    // The next change of the status flags takes the error badge off.
    rig.identity().statusFlag = 0x20 | 0x4;
    tile->XdeviceStatusFlagChangedHandler (rig.device.get());
    EXPECT_FALSE (xshown (*tile, tile->configurationBadge.get()));

    // The error clears while the load still runs: the loading badge comes back.
    rig.identity().localStatusFlags = 0;
    tile->XdeviceLocalStatusFlagChangedHandler (rig.device.get());
    ASSERT_TRUE (xshown (*tile, tile->configurationBadge.get()));
    EXPECT_EQ (tile->configurationBadge->getText(), XLabelText::XgetText (932));
}

TEST_F (XNVTileStatusTest, ReadyBadgeTellsTcpErrorsFromAddressProblems)
{
    struct Row { int status; const char* interface; bool shown; int text; };
    const Row rows[] = {
        { 2, "192.168.1.5", true, 782 },
        { 2, "10.0.0.5", true, 785 },
        { 2, "", true, 785 },
        { 3, "192.168.1.5", true, 784 },
        { 1, "192.168.1.5", false, 0 },
        { 0, "192.168.1.5", false, 0 },
    };

    for (const auto& row : rows)
    {
        XTileDevice rig (410001, false);
        auto tile = XmakeTile (*rig.device);
        XSystemSetting::C_Singleton.networkInterfaces.clear();

        if (juce::String (row.interface).isNotEmpty())
            XSystemSetting::C_Singleton.networkInterfaces.add (row.interface);

        tile->XdeviceReadyStatusChangedHandler (rig.device.get(), (QueltaDeviceReadyStatus) row.status);
        EXPECT_EQ (xshown (*tile, tile->readyBadge.get()), row.shown) << row.status << " " << row.interface;

        if (row.shown)
            EXPECT_EQ (tile->readyBadge->getText(), XLabelText::XgetText (row.text)) << row.status << " " << row.interface;
    }

    // 1 after 2 hides the badge, a later 3 shows "No Data" again.
    XTileDevice rig (410001, false);
    auto tile = XmakeTile (*rig.device);
    tile->XdeviceReadyStatusChangedHandler (rig.device.get(), (QueltaDeviceReadyStatus) 2);
    tile->XdeviceReadyStatusChangedHandler (rig.device.get(), (QueltaDeviceReadyStatus) 1);
    EXPECT_FALSE (xshown (*tile, tile->readyBadge.get()));
    tile->XdeviceReadyStatusChangedHandler (rig.device.get(), (QueltaDeviceReadyStatus) 3);
    EXPECT_TRUE (xshown (*tile, tile->readyBadge.get()));
    EXPECT_EQ (tile->readyBadge->getText(), XLabelText::XgetText (784));
}

TEST_F (XNVTileStatusTest, ClockAndFirmwareIconsFollowTheLocalFlags)
{
    XTileDevice rig (410006, false);
    rig.definition.checkClock = true;
    auto tile = XmakeTile (*rig.device);
    EXPECT_TRUE (xshown (*tile, tile->clockOKIndicator.get()));

    rig.identity().localStatusFlags = 0x2 | 0x4 | 0x8;
    tile->XdeviceLocalStatusFlagChangedHandler (rig.device.get());
    EXPECT_FALSE (xshown (*tile, tile->clockOKIndicator.get()));
    EXPECT_TRUE (xshown (*tile, tile->clockErrorIndicator.get()));
    EXPECT_TRUE (xshown (*tile, tile->firmwareWarningIndicator.get()));
    EXPECT_TRUE (xshown (*tile, tile->firmwareErrorIndicator.get()));

    XTileDevice mini (410003, false);
    auto miniTile = XmakeTile (*mini.device);
    EXPECT_EQ (miniTile->clockOKIndicator, nullptr);
    EXPECT_EQ (miniTile->clockErrorIndicator, nullptr);
}

namespace
{
    using XFlashRecordingProxy = XCommandRecordingProxy<XVirentolDeviceProxy>;
}

// Identify: the display hands the located device to every tile. The located device is told to
// flash unless it already does; every other device that flashes is told to stop; the others
// hear nothing.
TEST_F (XNVTileStatusTest, IdentifyFlashesTheLocatedDeviceOnceAndStopsTheOthers)
{
    struct Row { const char* what; juce::uint32 flags[3]; int located; const char* expected[3]; };
    const Row rows[] =
    {
        { "a dark device located",        { 0x0, 0x2, 0x1 }, 0, { "2 on", "2 off", "" } },
        { "a flashing device located",    { 0x0, 0x2, 0x3 }, 1, { "",     "",      "2 off" } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        juce::OwnedArray<XTileDevice> devices;
        std::vector<std::unique_ptr<XNVDeviceGUIComponent>> tiles;
        juce::Array<XFlashRecordingProxy*> proxies;

        for (int i = 0; i < 3; ++i)
        {
            devices.add (new XTileDevice (410001, false, (juce::uint64) (30 + i),
                                          [] (XDeviceID* identity) { return new XFlashRecordingProxy (identity); }));
            proxies.add (dynamic_cast<XFlashRecordingProxy*> (devices[i]->proxy.get()));
            devices[i]->setOnline (true);
            devices[i]->identity().statusFlag = row.flags[i];
            tiles.push_back (XmakeTile (*devices[i]->device));
            ASSERT_NE (tiles.back(), nullptr);
            tiles.back()->XdeviceStatusFlagChangedHandler (devices[i]->device.get());
        }

        for (auto& tile : tiles)
            tile->XsetDeviceFlashingState (devices[row.located]->device.get());

        // The commands run on the pool's threads: wait for those expected, then a little more
        // for any that should not come.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        for (int i = 0; i < 3; ++i)
            while (proxies[i]->xsent().size() < (juce::String (row.expected[i]).isEmpty() ? 0 : 1)
                   && juce::Time::getMillisecondCounter() < deadline)
                juce::Thread::sleep (5);

        juce::Thread::sleep (100);

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (proxies[i]->xsent().joinIntoString (","), juce::String (row.expected[i])) << "device " << i;

        tiles.clear();
        XProxyProcessorPool::XdeleteInstance();
        devices.clear();
    }
}

// While the device takes new firmware, the Virentol and Murvel tiles are veiled in white and
// say so in red; the veil goes with the flag.
TEST_F (XNVTileStatusTest, TheFirmwareUpdateVeilFollowsTheUpgradingFlag)
{
    const auto render = [] (XNVDeviceGUIComponent& tile)
    {
        juce::Image image (juce::Image::ARGB, tile.getWidth(), tile.getHeight(), true);
        juce::Graphics g (image);
        tile.paintEntireComponent (g, false);
        return image;
    };

    const auto redPixels = [] (const juce::Image& image)
    {
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getRed() > 200 && c.getGreen() < 90 && c.getBlue() < 90)
                    ++count;

        return count;
    };

    struct Row { const char* what; int networkViewID; bool devozi; };
    const Row rows[] = { { "Virentol", 410001, false }, { "Murvel", 410011, true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        XTileDevice rig (row.networkViewID, row.devozi);
        rig.setOnline (true);
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);
        const auto plain = render (*tile);
        const auto corner = plain.getPixelAt (2, 2).getBrightness();
        EXPECT_EQ (redPixels (plain), 0);

        (row.devozi ? rig.devoziIdentity->upgrading : rig.virentolIdentity->upgrading) = true;
        tile->XobtainDataFromModel();
        const auto veiled = render (*tile);
        EXPECT_GT (redPixels (veiled), 100) << "the red notice";
        EXPECT_GT (veiled.getPixelAt (2, 2).getBrightness(), corner + 0.2f) << "the white veil";

        (row.devozi ? rig.devoziIdentity->upgrading : rig.virentolIdentity->upgrading) = false;
        tile->XobtainDataFromModel();
        EXPECT_EQ (redPixels (render (*tile)), 0);
    }
}
