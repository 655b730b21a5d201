#include "XDeviceSetupTestSupport.h"

#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupGeneralScreen.h"
#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupInfoScreens.h"
#include "app/dialogs/device/XDeviceSetupWallScreens.h"
#include "app/dialogs/device/XIP232DeviceSetupDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

using namespace HVTest;

// The texts of the setup pages come from the text tables, so they read the current language.
namespace
{
    /** Answers every two-button box with no and records it as "message|first button|second button". */
    struct XRecordedQuestions final : XMessageBoxPresenter
    {
        XRecordedQuestions() : previous (XMessageBox::XsetPresenter (this)) {}
        ~XRecordedQuestions() override { XMessageBox::XsetPresenter (previous); }

        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String& first, const juce::String& second) override
        {
            asked.add (message + "|" + first + "|" + second);
            return false;
        }

        void XpresentInfoBox (const juce::String&, const juce::String& message, const juce::String&) override
        {
            asked.add (message);
        }

        juce::StringArray asked;

    private:
        XMessageBoxPresenter* previous = nullptr;
    };

    struct XDeviceSetupTexts : public ::testing::Test
    {
        void SetUp() override       { XGUIConstant::XinitializeConstant(); }
        void TearDown() override    { XDeviceSetupDialogs::XdeleteDialogs(); }

        XRecordedQuestions questions;
        XRecordedDialogs dialogs;
    };
}

TEST_F (XDeviceSetupTexts, TheAdapterRenameQuestionAnswersYesOrNoInTheCurrentLanguage)
{
    XAdapterSetupDevice adapter ("ZU-232");
    adapter.setOnline (true);
    XIP232DeviceSetupGeneralScreen screen;
    screen.setSize (576, 300);
    screen.XactivateScreen (adapter.device.get());

    struct Case { int language; const char* yes; const char* no; };
    const Case cases[] = { { 0, "Yes", "No" }, { XLanguageScope::german, "Ja", "Nein" } };

    for (const auto& c : cases)
    {
        const XLanguageScope language (c.language);
        questions.asked.clear();
        screen.buttonClicked (&screen.modifyButton);
        screen.nameField.setText ("Stage Left");
        screen.buttonClicked (&screen.modifyButton);

        ASSERT_EQ (questions.asked.size(), 1) << c.language;
        EXPECT_TRUE (questions.asked[0].endsWith (juce::String ("|") + c.yes + "|" + c.no)) << questions.asked[0];
        EXPECT_TRUE (adapter.proxy->commands().isEmpty()) << "the adapter's record has no name to send";
    }
}

TEST_F (XDeviceSetupTexts, SlotsWithoutACardReadTheTablesEmptySlotCell)
{
    XWallSetupDevice device ("DSP-88");
    device.definition.slotsConfigurable = true;
    device.definition.slotCount = 2;
    device.definition.danteOptionAvailable = true;

    const XLanguageScope german (XLanguageScope::german);
    XDeviceSetupCardConfigScreen cards;
    cards.setSize (576, 300);
    cards.XactivateScreen (device.device.get());

    EXPECT_EQ (cards.cardFields[0].getText(), "Leerer Steckplatz");
    EXPECT_EQ (cards.cardFields[1].getText(), "Leerer Steckplatz");
    EXPECT_EQ (cards.danteField.getText(), "Leerer Steckplatz");
}

TEST_F (XDeviceSetupTexts, ThePinRevealSwitchReadsItsOwnRow)
{
    const XLanguageScope german (XLanguageScope::german);
    XWallSetupDevice device ("KPL-IO-BT");
    device.setOnline (true);
    auto* dialog = XDeviceSetupDialog::XgetInstance();
    dialog->XsetupDevice (device.device.get());
    dialog->setCurrentTabIndex (3);
    auto* page = dynamic_cast<XDeviceSetupBluetoothScreen*> (dialog->XgetModelScreen());
    ASSERT_NE (page, nullptr);
    auto& screen = *page;
    EXPECT_EQ (screen.revealPinSwitch.getButtonText(), "Anzeigen");

    // The switch is as wide as its caption needs, between the PIN field and the PIN button; the
    // field keeps room for a PIN of several digits.
    auto& reveal = screen.revealPinSwitch;
    const float fontSize = juce::jmin (15.0f, (float) reveal.getHeight() * 0.75f);
    const int textRoom = reveal.getWidth() - juce::roundToInt (fontSize * 1.1f) - 12;
    EXPECT_LE (juce::Font (fontSize).getStringWidthFloat (reveal.getButtonText()), (float) textRoom);
    EXPECT_LE (screen.pinField.getRight(), reveal.getX());
    EXPECT_LE (reveal.getRight(), screen.pinButton.getX());
    EXPECT_GE (screen.pinField.getWidth(), 80);
    dialog->XpressDone();
}

TEST_F (XDeviceSetupTexts, RenameAndTestButtonsHoldTheirTextsInEachLanguage)
{
    XVirentolSetupDevice device ("VIRENTOL-A1616");
    device.setOnline (true);
    const XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const XLanguageScope scope (language);
        const auto where = "language " + juce::String (language) + ": ";
        SCOPED_TRACE (where);

        // The name row: "Modify", then "Apply" and "Cancel" while renaming, right-aligned 70 from
        // the edge; the field up to them.
        XDeviceSetupGeneralScreen general;
        general.setSize (576, 600);
        general.XactivateScreen (device.device.get());
        XexpectHoldsItsText (general.modifyButton);
        const auto modifyPlace = general.modifyButton.getBounds();

        ASSERT_TRUE (general.XbeginRename()) << where;
        XexpectHoldsItsText (general.modifyButton);
        EXPECT_EQ (general.modifyButton.getBounds(), modifyPlace) << where << "the button keeps its place as its text changes";
        XexpectHoldsItsText (general.cancelButton);
        EXPECT_EQ (general.cancelButton.getRight(), 576 - 70) << where;
        EXPECT_EQ (general.modifyButton.getRight(), general.cancelButton.getX()) << where;
        EXPECT_LE (general.nameField.getRight(), general.modifyButton.getX()) << where;
        general.buttonClicked (&general.cancelButton);
        XexpectHoldsItsText (general.modifyButton);
        general.XdeActivateScreen();

        // The connectivity tests: one column, left of the status texts at 195.
        XDeviceSetupNetworkScreen network;
        network.setSize (576, 900);
        network.XactivateScreen (device.device.get());
        ASSERT_TRUE (network.statisticButton.isVisible()) << where;

        for (auto* button : { &network.tcpTestButton, &network.udpTestButton, &network.statisticButton })
        {
            XexpectHoldsItsText (*button);
            EXPECT_LE (button->getRight(), 190) << where << button->getButtonText();
        }

        network.XdeActivateScreen();
    }
}

TEST_F (XDeviceSetupTexts, AmplifierNameButtonsHoldTheirTextsInEachLanguage)
{
    XWallSetupDevice device ("AUREL-AMP");
    device.setOnline (true);
    const XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const XLanguageScope scope (language);
        SCOPED_TRACE ("language " + juce::String (language));

        XDeviceSetupAurelAmpScreen screen;
        screen.setSize (576, 500);
        screen.XactivateScreen (device.device.get());

        // Each name row as a user edits it: "Modify", then "Apply" in its place and "Cancel"
        // after it, right of the field and inside the page.
        for (int row = 0; row < XDeviceSetupAurelAmpScreen::C_numRows; ++row)
        {
            auto& modify = screen.modifyButtons[row];
            auto& apply = screen.applyButtons[row];
            auto& cancel = screen.cancelButtons[row];
            ASSERT_TRUE (modify.isVisible()) << row;
            XexpectHoldsItsText (modify);

            screen.buttonClicked (&modify);
            ASSERT_TRUE (apply.isVisible() && cancel.isVisible()) << row;
            XexpectHoldsItsText (apply);
            XexpectHoldsItsText (cancel);
            EXPECT_EQ (apply.getBounds(), modify.getBounds()) << row;
            EXPECT_GE (modify.getX(), screen.nameFields[row].getRight() + 10) << row;
            EXPECT_GE (cancel.getX(), apply.getRight() + 10) << row;
            EXPECT_LE (cancel.getRight(), screen.getWidth() - 10) << row;
            screen.buttonClicked (&cancel);
            EXPECT_TRUE (modify.isVisible()) << row;
        }

        screen.XdeActivateScreen();
    }
}
