#include "gui/support/XTileTestSupport.h"

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
#include "model/physical/XVirentolPhysicalDevice.h"

using namespace HVTest;

namespace
{
    struct XCountingListener : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int, int) override     { ++calls; }
        int calls = 0;
    };

    struct XDeviceDialogsTest : public XTileFixture {};
}

TEST_F (XDeviceDialogsTest, SelectionSkipsEmptyOptionsAndReportsThePositionShown)
{
    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    XCountingListener listener;
    XModalDialog::XaddDialogResultListener (&listener);

    dialog->XsetOptionList ("Pick one", juce::StringArray ("A", "", "C"), 0);
    ASSERT_EQ (dialog->optionList.getNumItems(), 2);
    EXPECT_EQ (dialog->optionList.getItemId (0), 1);
    EXPECT_EQ (dialog->optionList.getItemId (1), 3);
    EXPECT_EQ (dialog->optionList.getSelectedId(), 1);
    EXPECT_EQ (dialog->selectedIndex, 0);

    dialog->optionList.setSelectedId (3, juce::dontSendNotification);
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (dialog->selectedIndex, 1);

    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (dialog->selectedIndex, -1);

    // Outside a dialog window the buttons end nothing and tell nobody.
    EXPECT_EQ (listener.calls, 0);
    XModalDialog::XremoveDialogResultListener (&listener);

    dialog->XsetOptionList ("None", {}, 0);
    EXPECT_EQ (dialog->optionList.getNumItems(), 0);
    EXPECT_EQ (dialog->selectedIndex, -1);
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (dialog->selectedIndex, -1);
}

TEST_F (XDeviceDialogsTest, SelectionLayoutFollowsTheDialogSize)
{
    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->setSize (600, 200);
    EXPECT_EQ (dialog->prompt.getBounds(), juce::Rectangle<int> (100, 42, 400, 25));
    EXPECT_EQ (dialog->optionList.getBounds(), juce::Rectangle<int> (100, 79, 400, 25));
    EXPECT_EQ (dialog->okButton.getBounds(), juce::Rectangle<int> (190, 160, 70, 30));
    EXPECT_EQ (dialog->cancelButton.getBounds(), juce::Rectangle<int> (340, 160, 70, 30));
    dialog->setSize (400, 200);
}

TEST_F (XDeviceDialogsTest, SelectionButtonsHoldTheirTextsInEachLanguage)
{
    // "Abbrechen" is wider than 70 pixels: the buttons grow outwards, 80 apart around the middle.
    for (int language : { 0, 1, 3 })
    {
        XAsyncUserSelectionDialog::XdeleteInstance();
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, language);
        auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
        dialog->setSize (600, 200);

        for (auto* button : { &dialog->okButton, &dialog->cancelButton })
            EXPECT_GE (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, button->getHeight(), 0))
                << "language " << language << ": \"" << button->getButtonText() << "\"";

        EXPECT_EQ (dialog->okButton.getRight(), 260) << "language " << language;
        EXPECT_EQ (dialog->cancelButton.getX(), 340) << "language " << language;
    }

    XAsyncUserSelectionDialog::XdeleteInstance();
}

TEST_F (XDeviceDialogsTest, ALongPromptReachesBeyondTheListAndShowsWhole)
{
    // The USB recovery's board choice at the dialog's own 400: its English prompt is wider than
    // the 340 of the list below it.
    XLookAndFeel lookAndFeel (XLookAndFeel::XgetInstalledTypefaces());
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->XsetOptionList ("Please select the board to recover, or the recovery boot.", juce::StringArray ("Main Board"), 0);
    dialog->setSize (400, 200);
    const auto area = dialog->prompt.getBorderSize().subtractedFrom (dialog->prompt.getLocalBounds());

    EXPECT_TRUE (XLookAndFeel::XtextFits (dialog->prompt.getText(), lookAndFeel.getLabelFont (dialog->prompt), (float) area.getWidth(),
                                          (float) area.getHeight(), 1)) << area.toString();
    EXPECT_GE (dialog->prompt.getX(), 10);
    EXPECT_LE (dialog->prompt.getRight(), 390);
    EXPECT_EQ (dialog->prompt.getBounds().getCentreX(), 200);
    EXPECT_EQ (dialog->optionList.getBounds(), juce::Rectangle<int> (30, dialog->optionList.getY(), 340, dialog->optionList.getHeight()));

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    XAsyncUserSelectionDialog::XdeleteInstance();
}

TEST_F (XDeviceDialogsTest, RecoveryDialogFollowsOneDeviceAndForgetsItWhenItGoes)
{
    XTileDevice first (410001, false, 31), second (410001, false, 32);
    auto a = std::make_unique<XVirentolPhysicalDevice> (first.proxy.get());
    auto b = std::make_unique<XVirentolPhysicalDevice> (second.proxy.get());
    auto* dialog = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();

    dialog->XsetupDialog (a.get(), QueltaDevoziRecoveryTypeVirentolUSB);
    dialog->XsetupDialog (a.get(), QueltaDevoziRecoveryTypeVirentolUSB);
    EXPECT_EQ (dialog->XgetDevice(), a.get());
    EXPECT_EQ (dialog->button.getButtonText(), XLabelText::XgetText (XMessageBox::C_cancelLabel));

    // Moving to another device leaves the first one alone: its end reaches nothing.
    dialog->XsetupDialog (b.get(), QueltaDevoziRecoveryTypeDevoziCPUBoard);
    a.reset();
    EXPECT_EQ (dialog->XgetDevice(), b.get());
    EXPECT_EQ (dialog->titleLabel.getText(), juce::String ("Devozi CPU Board USB Firmware Recovery"));

    b.reset();
    EXPECT_EQ (dialog->XgetDevice(), nullptr);

    // Closing outside a window ends nothing but drops the device.
    auto c = std::make_unique<XVirentolPhysicalDevice> (first.proxy.get());
    dialog->XsetupDialog (c.get(), QueltaDevoziRecoveryTypeVirentolUSB);
    dialog->buttonClicked (&dialog->button);
    EXPECT_EQ (dialog->XgetDevice(), nullptr);
    EXPECT_EQ (dialog->button.getButtonText(), XLabelText::XgetText (XMessageBox::C_okLabel));
}

TEST_F (XDeviceDialogsTest, RecoveryTitlesByJob)
{
    const struct { int type; const char* title; } rows[] = {
        { 0, "USB Firmware Recovery" }, { 1, "Virentol Diagnostic firmware " },
        { 4, "Devozi I/O Board USB BIOS Update" }, { 10, "Kemo BT USB BIOS Update" },
        { 7, "Booting (Quick Test) diagnostic mode" }, { 14, "Unknown component" }, { -1, "Unknown component" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (row.type), juce::String (row.title)) << row.type;

    // The job's name is read in the current language; the board's name before it is not.
    const juce::ScopedValueSetter<int> german (XLabelText::C_CurrentLanguage, 3);
    const auto recovery = XLabelText::XgetText (678);
    ASSERT_NE (recovery, juce::String ("USB Firmware Recovery")) << "the row has a German cell";
    EXPECT_EQ (XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (0), recovery);
    EXPECT_EQ (XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (3), "Devozi CPU Board " + recovery);
    EXPECT_EQ (XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (9), "Orlina " + XLabelText::XgetText (975));
}

namespace
{
    // A Virentol proxy whose USB run the test starts and ends by hand.
    struct XUSBRunProxy : public XVirentolDeviceProxy
    {
        XUSBRunProxy() : XVirentolDeviceProxy (new XVirentolDeviceID())     {}
        void XsetRunning (bool running)     { usbUpgradeRunning = running; }
    };
}

TEST_F (XDeviceDialogsTest, RecoveryDialogShowsTheRunAndAsksBeforeAborting)
{
    juce::ReferenceCountedObjectPtr<XUSBRunProxy> proxy (new XUSBRunProxy());
    auto device = std::make_unique<XVirentolPhysicalDevice> (proxy.get());
    auto* dialog = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();
    XScriptedMessageBoxes boxes;

    proxy->XsetRunning (true);
    proxy->XsetUSBProgress (0.4);
    proxy->XsetUSBStatusText ("Sending firmware data to device ...");
    dialog->XsetupDialog (device.get(), (QueltaDevoziRecoveryType) 10);

    EXPECT_EQ (dialog->statusLabel.getText(), juce::String ("Sending firmware data to device ..."));
    EXPECT_DOUBLE_EQ (dialog->XgetProgress(), 0.4);
    EXPECT_EQ (dialog->button.getButtonText(), XLabelText::XgetText (XMessageBox::C_cancelLabel));

    // A click while the run goes asks first; "Cancel" leaves the run alone.
    boxes.answer = false;
    dialog->buttonClicked (&dialog->button);
    EXPECT_EQ (boxes.messages, juce::StringArray (XLiteral::XgetText (XZuvovazDeviceUSBUpgradeDialog::C_abortQuestionMessage)));
    EXPECT_FALSE (proxy->XisUSBCancelRequested());
    EXPECT_EQ (dialog->XgetDevice(), device.get());

    boxes.answer = true;
    dialog->buttonClicked (&dialog->button);
    EXPECT_TRUE (proxy->XisUSBCancelRequested());
    EXPECT_EQ (dialog->XgetDevice(), device.get()) << "the dialog waits for the outcome";

    // The run ends: the outcome box, then one click closes.
    proxy->XsetRunning (false);
    proxy->XsetUSBProgress (1.0);
    boxes.messages.clear();
    dialog->XdeviceUSBStatusChangedHandler (device.get(), true, false);
    EXPECT_EQ (boxes.messages, juce::StringArray ("Kemo BT USB firmware upgrade successful.\n\nPlease reboot your device and connect the device to ethernet."));
    EXPECT_EQ (dialog->button.getButtonText(), XLabelText::XgetText (XMessageBox::C_okLabel));

    boxes.messages.clear();
    dialog->XdeviceUSBStatusChangedHandler (device.get(), false, true);
    EXPECT_EQ (boxes.messages, juce::StringArray ("USB firmware upgrade failure, please retry."));

    dialog->buttonClicked (&dialog->button);
    EXPECT_EQ (dialog->XgetDevice(), nullptr);
}

TEST_F (XDeviceDialogsTest, RecoveryDialogHoldsItsButtonAndAMainBoardsStatusInEachLanguage)
{
    // The longest status of a main board's run ("Main board " and message 315, English in
    // German too) fits the status row on at most two lines; "Abbrechen" fits its button.
    juce::ReferenceCountedObjectPtr<XUSBRunProxy> proxy (new XUSBRunProxy());
    auto device = std::make_unique<XVirentolPhysicalDevice> (proxy.get());
    auto* dialog = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();
    proxy->XsetRunning (true);

    for (int language : { 0, 1, 3 })
    {
        const juce::ScopedValueSetter<int> labels (XLabelText::C_CurrentLanguage, language);
        const juce::ScopedValueSetter<int> literals (XLiteral::C_CurrentLanguage, language);
        const auto status = "Main board " + XLiteral::XgetText (315);

        proxy->XsetUSBStatusText (status);
        dialog->XsetupDialog (device.get(), (QueltaDevoziRecoveryType) 2);
        dialog->setSize (500, 250);
        dialog->resized();

        ASSERT_EQ (dialog->button.getButtonText(), XLabelText::XgetText (XMessageBox::C_cancelLabel));
        EXPECT_GE (dialog->button.getWidth(), XLookAndFeel::XtextButtonWidth (dialog->button, 30, 0))
            << "language " << language << ": \"" << dialog->button.getButtonText() << "\"";
        EXPECT_NEAR (dialog->button.getBounds().getCentreX(), 248, 1) << "language " << language;

        const auto area = dialog->statusLabel.getBorderSize().subtractedFrom (dialog->statusLabel.getLocalBounds());
        EXPECT_TRUE (XLookAndFeel::XtextFits (status, dialog->statusLabel.getFont(), (float) area.getWidth(), (float) area.getHeight(), 2))
            << "language " << language << ": \"" << status << "\" in " << area.getWidth() << " x " << area.getHeight();
    }

    proxy->XsetRunning (false);
    dialog->buttonClicked (&dialog->button);
    EXPECT_EQ (dialog->XgetDevice(), nullptr);
}

TEST_F (XDeviceDialogsTest, RecoverySuccessTextsByJob)
{
    const struct { int type; const char* start; const char* end; } rows[] = {
        { 0, "USB firmware upgrade successful.", "to complete the upgrade." },
        { 3, "The first half of the Devozi Recovery update", "appear in Network View." },
        { 6, "Recovery boot successfully booted", "appear in Network View." },
        { 8, "Full Diagnostic boot Successful.", "from the device." },
        { 99, "Unknown Component Successful.", "from the device." },
    };

    for (const auto& row : rows)
    {
        const auto text = XZuvovazDeviceUSBUpgradeDialog::XgetSuccessText (row.type);
        EXPECT_TRUE (text.startsWith (row.start)) << row.type << ": " << text;
        EXPECT_TRUE (text.endsWith (row.end)) << row.type << ": " << text;
    }
}
