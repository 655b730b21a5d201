#include "XDeviceSetupTestSupport.h"

#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"

// "Network Interface Selection" and the network statistic that asks for it.

using namespace HVTest;

namespace
{
    struct XResultRecorder : XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int type, int result) override
        {
            got.add (juce::String (type) + ":" + juce::String (result));
        }

        juce::StringArray got;
    };

    struct XNetworkInterfaceSelectionTest : public ::testing::Test
    {
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            XSystemSetting::XensureInitialized();
            savedInterfaces = XSystemSetting::C_Singleton.networkInterfaces;
        }

        void TearDown() override
        {
            XSystemSetting::C_Singleton.networkInterfaces = savedInterfaces;
            XDeviceSetupDialogs::XdeleteDialogs();
            XNetworkInterfaceSelectionDialog::XdeleteInstance();
        }

        /** Waits (bounded: a hang, not a speed) until the device was asked for count loop-test
            starts; the commands run on the proxy's pooled threads. */
        static bool waitForStarts (const XVirentolSetupDevice& device, int count)
        {
            for (int i = 0; i < 2000 && loopTestStarts (device).size() < count; ++i)
                juce::Thread::sleep (10);

            return loopTestStarts (device).size() == count;
        }

        /** Waits as above until the device was asked count times to stop the loop test. */
        static bool waitForStops (const XVirentolSetupDevice& device, int count)
        {
            const auto stops = [&device]
            {
                const auto numbers = device.proxy->commandNumbers();
                return (int) std::count (numbers.begin(), numbers.end(), (int) XProxyCommandUDPLoopTestStop);
            };

            for (int i = 0; i < 2000 && stops() < count; ++i)
                juce::Thread::sleep (10);

            return stops() == count;
        }

        /** The loop-test starts the device was asked for, by address. */
        static juce::StringArray loopTestStarts (const XVirentolSetupDevice& device)
        {
            juce::StringArray from;

            for (const auto& c : device.proxy->commands())
                if (c.command == (int) XProxyCommandUDPLoopTestStart)
                    from.add (c.arguments[0].toString());

            return from;
        }

        juce::StringArray savedInterfaces;
        XScriptedMessageBoxes boxes;
        XRecordedDialogs dialogs;
    };
}

TEST_F (XNetworkInterfaceSelectionTest, EntriesKeepTheirListPositionAsIDAndOkGivesTheSelectedOne)
{
    // Before the dialog exists the list is not filled (and nothing breaks).
    XNetworkInterfaceSelectionDialog::XsetSelectionStringArray ("early", { "1.1.1.1" });
    EXPECT_EQ (XNetworkInterfaceSelectionDialog::C_Singleton, nullptr);

    auto* dialog = XNetworkInterfaceSelectionDialog::XgetInstance();
    auto& list = XNetworkInterfaceSelectionDialog::C_networkScreen->addressList;
    XResultRecorder recorder;
    dialog->resultListeners.add (&recorder);

    struct Case { juce::StringArray addresses; juce::Array<int> ids; int pick; int result; };
    const Case cases[] = {
        { { "10.77.0.1", "192.168.1.4", "172.16.0.9" }, { 1, 2, 3 }, -1, 1 },  // Ok without a change
        { { "10.77.0.1", "", "172.16.0.9" }, { 1, 3 }, 1, 3 },                 // a gap keeps the IDs
        { {}, {}, -1, 0 },                                                     // nothing to choose
    };

    for (const auto& c : cases)
    {
        XNetworkInterfaceSelectionDialog::XsetSelectionStringArray ("Pick one", c.addresses);
        EXPECT_EQ (XNetworkInterfaceSelectionDialog::C_networkScreen->prompt.getText(), "Pick one");
        ASSERT_EQ (list.getNumItems(), c.ids.size());

        for (int i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ (list.getItemId (i), c.ids[i]);

        if (c.pick >= 0)
            list.setSelectedItemIndex (c.pick, juce::dontSendNotification);

        recorder.got.clear();
        dialog->okButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (recorder.got.joinIntoString ("|"), "-1:" + juce::String (c.result));
    }

    dialog->resultListeners.clear();
}

TEST_F (XNetworkInterfaceSelectionTest, TheBlockIsCentredWhenThereIsRoomAndPinnedWhenNarrow)
{
    auto* dialog = XNetworkInterfaceSelectionDialog::XgetInstance();
    auto& screen = *XNetworkInterfaceSelectionDialog::C_networkScreen;

    struct Case { int w, h; juce::Rectangle<int> prompt, list, ok; };
    const Case cases[] = {
        { 460, 250, { 5, 32, 450, 90 }, { 55, 142, 350, 25 }, { 195, 210, 70, 30 } },   // 200 visible: offset 12
        { 300, 250, { 0, 32, 300, 90 }, { 50, 142, 200, 25 }, { 115, 210, 70, 30 } },
        { 460, 150, { 5, 20, 450, 90 }, { 55, 130, 350, 25 }, { 195, 110, 70, 30 } },   // 100 visible: scrolls
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        dialog->setSize (c.w, c.h);
        dialog->resized();
        EXPECT_EQ (screen.prompt.getBounds(), c.prompt);
        EXPECT_EQ (screen.addressList.getBounds(), c.list);
        EXPECT_EQ (dialog->okButton.getBounds(), c.ok);
        EXPECT_GE (screen.getHeight(), 175);
    }
}

TEST_F (XNetworkInterfaceSelectionTest, TheStatisticStartsAtOnceWithOneAddressAndAsksWithMore)
{
    XVirentolSetupDevice device ("DSP-1");
    device.definition.networkTest = true;
    device.setOnline (true);
    XDeviceSetupNetworkScreen screen;
    screen.setSize (576, 700);
    screen.XactivateScreen (device.device.get());

    // None: nothing happens.
    XSystemSetting::C_Singleton.networkInterfaces.clear();
    screen.statisticButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_FALSE (screen.statisticRunning);
    EXPECT_TRUE (dialogs.shown.isEmpty());

    // One: started from it, no dialog.
    XSystemSetting::C_Singleton.networkInterfaces = { "10.77.0.1" };
    screen.statisticButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_TRUE (screen.statisticRunning);
    ASSERT_TRUE (waitForStarts (device, 1));
    EXPECT_EQ (loopTestStarts (device), juce::StringArray ("10.77.0.1"));
    EXPECT_TRUE (dialogs.shown.isEmpty());
    EXPECT_EQ (screen.statisticButton.getButtonText(), "Stop Network Statistic");
    EXPECT_TRUE (waitForStops (device, 0));
    screen.statisticButton.triggerClick();      // stop: the device is told to end its loop test
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_FALSE (screen.statisticRunning);
    EXPECT_TRUE (waitForStops (device, 1)) << "the stop never reached the device";
    EXPECT_EQ (screen.statisticButton.getButtonText(), "Start Network Statistic");

    // Three: the dialog lists them; the second chosen starts the test there.
    XSystemSetting::C_Singleton.networkInterfaces = { "10.77.0.1", "10.77.0.2", "10.77.0.3" };
    screen.statisticButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (dialogs.titles, juce::StringArray ("Network Interface Selection"));
    EXPECT_EQ (dialogs.types, juce::Array<int> (1));
    EXPECT_EQ (dialogs.shown[0], (juce::Component*) XNetworkInterfaceSelectionDialog::C_Singleton);
    EXPECT_EQ (XNetworkInterfaceSelectionDialog::C_networkScreen->addressList.getNumItems(), 3);
    EXPECT_TRUE (XNetworkInterfaceSelectionDialog::C_networkScreen->prompt.getText().startsWith ("More than 1 network interface detected."));
    EXPECT_FALSE (screen.statisticRunning);
    EXPECT_TRUE (XModalDialog::C_callbackListener.contains (&screen));

    XModalDialog::XdialogExitCallback (2, 1);
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (&screen)) << "one registration, one result";
    EXPECT_TRUE (screen.statisticRunning);
    ASSERT_TRUE (waitForStarts (device, 2));
    EXPECT_EQ (loopTestStarts (device), juce::StringArray ({ "10.77.0.1", "10.77.0.2" }));
    screen.statisticButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    // Closing the window (0) or an ID past the list: "No Network Interface Selected.", nothing started.
    for (int result : { 0, 4 })
    {
        boxes.messages.clear();
        screen.statisticButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        XModalDialog::XdialogExitCallback (result, 1);
        EXPECT_EQ (boxes.messages.joinIntoString ("|"), "No Network Interface Selected.");
        EXPECT_FALSE (screen.statisticRunning);
    }

    juce::Thread::sleep (50);
    EXPECT_EQ (loopTestStarts (device).size(), 2);
    screen.XdeActivateScreen();
}

TEST_F (XNetworkInterfaceSelectionTest, TheNetworkPageGivesItsButtonsAndTheLostCaptionRoomInEachLanguage)
{
    // The buttons and the lost requests' caption of the statistic hold their texts whole in the
    // page's usual width (the setup dialog's 600 less its scroll bar): German texts are the
    // longest ("Netzwerkkonfiguration ändern", "Fehlgeschlagen").
    XVirentolSetupDevice device ("DSP-1");
    device.definition.networkTest = true;
    device.definition.setNetwork = true;
    device.setOnline (true);
    const juce::Font captionFont (XLookAndFeel::C_fontSizeSmall);

    for (int language : { 0, 1, 3 })
    {
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, language);
        XDeviceSetupNetworkScreen screen;
        screen.setSize (576, 700);
        screen.XactivateScreen (device.device.get());

        for (auto* button : { &screen.changeNetworkButton, &screen.applyNetworkButton, &screen.cancelNetworkButton,
                              &screen.changeTimeButton, &screen.applyTimeButton, &screen.cancelTimeButton })
        {
            EXPECT_GE (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, button->getHeight(), 0))
                << "language " << language << ": \"" << button->getButtonText() << "\"";
        }

        EXPECT_LT (screen.applyNetworkButton.getRight(), screen.cancelNetworkButton.getX()) << "language " << language;
        EXPECT_LT (screen.applyTimeButton.getRight(), screen.cancelTimeButton.getX()) << "language " << language;

        const auto caption = screen.XgetLostCaptionBounds();
        EXPECT_GE ((float) caption.getWidth(), captionFont.getStringWidthFloat (XLabelText::XgetText (768)) + 2.0f)
            << "language " << language << ": \"" << XLabelText::XgetText (768) << "\"";
        EXPECT_GE (caption.getX(), 195) << "language " << language;
        EXPECT_LE (caption.getRight(), screen.getWidth() - 70) << "language " << language;
        EXPECT_LE (caption.getBottom(), screen.getHeight() - 10) << "language " << language;
        screen.XdeActivateScreen();
    }
}
