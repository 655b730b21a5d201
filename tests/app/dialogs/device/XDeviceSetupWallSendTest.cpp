#include "XDeviceSetupTestSupport.h"

#include "app/dialogs/device/XDeviceSetupWallScreens.h"
#include "gui/base/XGUIConstant.h"

using namespace HVTest;

// Every setting the wall pages write goes through the KPL I/O physical device (its table of
// targets and its sender, whose transport XRecordedSets replaces): each button and "Apply" gives
// the same sets on the wire as before, and the amplifier values land in the device's identity.

namespace
{
    constexpr int C_waitMs = 20000;     // a hang, not a speed: the transport answers at once

    struct XWallSends : public ::testing::Test
    {
        void SetUp() override   { XGUIConstant::XinitializeConstant(); }

        /** Runs action, waits for the page's worker and answers the sets sent meanwhile. */
        juce::String xsendsOf (XDeviceSetupWorker& worker, const std::function<void()>& action)
        {
            const auto before = sets.all().size();
            action();
            EXPECT_TRUE (worker.XwaitUntilIdle (C_waitMs));
            auto all = sets.all();
            all.removeRange (0, before);
            return all.joinIntoString ("|");
        }

        XRecordedSets sets;
    };

    struct Case { const char* what; std::function<void()> action; const char* expected; };
}

TEST_F (XWallSends, BluetoothSwitchesAndCommandsGoThroughTheDevice)
{
    XWallSetupDevice device ("KPL-IO-BT");
    device.setOnline (true);
    XDeviceSetupBluetoothScreen screen;
    screen.setSize (576, 320);
    screen.XactivateScreen (device.device.get());

    const Case cases[] = {
        { "radio", [&] { screen.buttonClicked (&screen.radioButton); }, "/CPU/BT/Enable=1" },
        { "pairing", [&] { screen.buttonClicked (&screen.pairingButton); }, "/CPU/BT/Pairing=1" },
        { "LED", [&] { screen.buttonClicked (&screen.ledButton); }, "/CPU/BT/LED=1" },
        { "LED again", [&] { screen.buttonClicked (&screen.ledButton); }, "/CPU/BT/LED=0" },
        { "clear pairing", [&] { screen.buttonClicked (&screen.clearPairingButton); }, "/CPU/BT/ClearPairing=1" },
        { "disconnect", [&] { screen.buttonClicked (&screen.disconnectButton); }, "/CPU/BT/Disconnect=1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (xsendsOf (screen.XgetWorker(), c.action).toStdString(), std::string (c.expected)) << c.what;
}

TEST_F (XWallSends, UsbPortAndApplyGoThroughTheDevice)
{
    XWallSetupDevice device ("KPL-IO-USB");
    device.setOnline (true);
    XDeviceSetupUSBScreen screen;
    screen.setSize (576, 185);
    screen.XactivateScreen (device.device.get());

    const Case cases[] = {
        { "port", [&] { screen.buttonClicked (&screen.portButton); }, "/CPU/USB/Enable=1" },
        { "apply", [&]
          {
              screen.nameField.setText ("Desk USB");
              screen.typeList.setSelectedId (2, juce::dontSendNotification);
              EXPECT_TRUE (screen.XapplyConfig());
          },
          "/CPU/USB/Name=Desk USB (text)|/CPU/USB/ID=1|/CPU/USB/ConfigApply=1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (xsendsOf (screen.XgetWorker(), c.action).toStdString(), std::string (c.expected)) << c.what;
}

TEST_F (XWallSends, AmplifierSettingsGoThroughTheDeviceWhichKeepsThemInItsIdentity)
{
    XWallSetupDevice device ("AUREL-AMP");
    device.setOnline (true);
    XDeviceSetupAurelAmpScreen screen;
    screen.setSize (576, 500);
    screen.XactivateScreen (device.device.get());

    const Case cases[] = {
        { "microphone name", [&] { screen.nameFields[0].setText ("Lectern"); EXPECT_TRUE (screen.XapplyName (0)); },
          "/CPU/AUREL-AMP/MicName=Lectern (text)" },
        { "channel 4 name", [&] { screen.nameFields[4].setText ("Rear"); EXPECT_TRUE (screen.XapplyName (4)); },
          "/CPU/AUREL-AMP/Ch4Name=Rear (text)" },
        { "channel 2 test", [&] { screen.buttonClicked (&screen.testButtons[1]); }, "/CPU/AUREL-AMP/Ch2Test=1" },
        { "test tone", [&] { screen.toneList.setSelectedId (3, juce::sendNotificationSync); }, "/CPU/AUREL-AMP/TestTone=2" },
        { "test volume", [&] { screen.volumeSlider.setValue (20.0, juce::sendNotificationSync); }, "/CPU/AUREL-AMP/TestVol=20" },
        { "speaker test", [&] { screen.buttonClicked (&screen.allTestButton); }, "/CPU/AUREL-AMP/StartTest=1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (xsendsOf (screen.XgetWorker(), c.action).toStdString(), std::string (c.expected)) << c.what;

    EXPECT_EQ (device.identity->ampNames[0].toStdString(), "Lectern");
    EXPECT_EQ (device.identity->ampNames[4].toStdString(), "Rear");
    EXPECT_EQ (device.identity->ampFigures[6], 1);      // channel 2 test
    EXPECT_EQ (device.identity->ampFigures[9], 2);      // test tone
    EXPECT_EQ (device.identity->ampFigures[10], 20);    // test volume
    EXPECT_EQ (device.identity->ampFigures[11], 1);     // speaker test
    screen.XdeActivateScreen();
}

// A device that is no KPL I/O device (or has no KPL I/O proxy) gets nothing from the pages.
TEST_F (XWallSends, ADeviceWithoutAKPLIOProxyIsSentNothing)
{
    XDevoziSetupDevice other ("KPL-IO-BT");
    other.setOnline (true);
    XDeviceSetupWorker worker;
    EXPECT_FALSE (XWallDeviceSender::XqueueSets (worker, other.device.get(), { { QueltaKPLIOSettingBTEnable, "1" } }));
    EXPECT_TRUE (sets.all().isEmpty());
}
