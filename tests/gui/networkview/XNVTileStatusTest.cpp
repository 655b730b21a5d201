#include "gui/support/XTileTestSupport.h"

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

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
