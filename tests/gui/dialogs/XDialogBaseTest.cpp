#include <gtest/gtest.h>

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/dialogs/XDialogWindow.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/dialogs/XAsyncUserInputDialog.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"

#include <vector>

namespace
{
    struct XRecordingListener : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int type, int result) override
        {
            XModalDialog::XremoveDialogResultListener (this);
            heard.push_back ({ type, result });
        }

        std::vector<std::pair<int, int>> heard;
    };

    struct XDialogBaseTest : public ::testing::Test
    {
        void SetUp() override    { XModalDialog::C_callbackListener.clear(); }

        void TearDown() override
        {
            XModalDialog::C_callbackListener.clear();
            XAsyncUserInputDialog::XdeleteInstance();
            XAsyncUserSelectionDialog::XdeleteInstance();
        }
    };
}

TEST_F (XDialogBaseTest, ScreenActionsAreIgnoredByTheBaseAndAnUnshownDialogTellsOnlyItsOwnListeners)
{
    auto* dialog = XAsyncUserInputDialog::XgetInstance();
    XRecordingListener global, own;
    XModalDialog::XaddDialogResultListener (&global);

    dialog->XdialogScreenActionHandler (QueltaDialogScreenAction::confirm);
    dialog->textField.setText ("name");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (dialog->resultText, "name");
    EXPECT_TRUE (global.heard.empty());

    dialog->resultListeners.add (&own);
    dialog->dialogType = 42;
    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (dialog->resultText, "");
    EXPECT_EQ (own.heard, (std::vector<std::pair<int, int>> { { 42, 1 } }));
    EXPECT_TRUE (global.heard.empty());
    dialog->resultListeners.clear();
    dialog->dialogType = -1;
}

TEST_F (XDialogBaseTest, InputDialogReturnAcceptsAndEscapeCancelsOnce)
{
    auto* dialog = XAsyncUserInputDialog::XgetInstance();
    XRecordingListener listener;
    dialog->resultListeners.add (&listener);

    dialog->textField.setText ("Page 2");
    dialog->textEditorReturnKeyPressed (dialog->textField);
    EXPECT_EQ (dialog->resultText, "Page 2");

    dialog->textEditorEscapeKeyPressed (dialog->textField);
    EXPECT_EQ (dialog->resultText, "");
    EXPECT_EQ (listener.heard, (std::vector<std::pair<int, int>> { { -1, 0 }, { -1, 1 } }));

    dialog->XsetDialogSize (15, 1, 2, 3);
    EXPECT_EQ (dialog->getWidth(), 350);
    EXPECT_EQ (dialog->getHeight(), 150);
    EXPECT_EQ (dialog->textField.getBounds(), juce::Rectangle<int> (30, 55, 290, 20));
    dialog->resultListeners.clear();
}

TEST_F (XDialogBaseTest, ClosingTheWindowGivesTheCancelResultWhereOkWouldAct)
{
    juce::Label plain;
    EXPECT_EQ (XModalDialog::XgetCloseResult (XAsyncUserSelectionDialog::XgetInstance()), 1);
    EXPECT_EQ (XModalDialog::XgetCloseResult (XAsyncUserInputDialog::XgetInstance()), 1);
    EXPECT_EQ (XModalDialog::XgetCloseResult (&plain), 0);
    EXPECT_EQ (XModalDialog::XgetCloseResult (nullptr), 0);
}

TEST_F (XDialogBaseTest, DialogWindowsTakeTheToolkitsLightGreyWhateverTheLookAndFeel)
{
    // The application's look-and-feel paints its windows a darker grey; a dialog window takes the
    // toolkit's light grey behind its content instead.
    juce::LookAndFeel_V4 darker;
    darker.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff777777));
    juce::LookAndFeel::setDefaultLookAndFeel (&darker);

    juce::Component content;
    content.setSize (200, 100);
    auto window = XcreateDialogWindow (&content, "Grey", false, true, false);
    const auto colour = window->getBackgroundColour();
    window.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    EXPECT_EQ (colour, juce::Colours::lightgrey) << colour.toDisplayString (true);
}

TEST_F (XDialogBaseTest, ADialogShownAgainAndAgainKeepsItsSize)
{
    // Each showing makes a new window sized around the same content: a frame counted into the
    // content at one showing comes back as a larger dialog at the next. Off the screen, which
    // takes the same sizing steps.
    for (const bool resizable : { false, true })
    {
        SCOPED_TRACE (resizable ? "resizable" : "fixed");
        juce::Component content;
        content.setSize (300, 200);

        for (int showing = 0; showing < 4; ++showing)
        {
            auto window = XcreateDialogWindow (&content, "Sized", resizable, true, false);
            EXPECT_EQ (XModalDialog::XfindDialogWindow (&content), window.get());
            EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 300, 200)) << "showing " << showing;
            EXPECT_EQ (window->getWidth(), 300) << "showing " << showing;
            EXPECT_EQ (window->getHeight(), 200) << "showing " << showing;

            window.reset();
            ASSERT_EQ (content.getParentComponent(), nullptr) << "the window gives its content back";
            EXPECT_EQ (content.getWidth(), 300) << "after showing " << showing;
            EXPECT_EQ (content.getHeight(), 200) << "after showing " << showing;
        }
    }
}
