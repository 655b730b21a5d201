#include <gtest/gtest.h>

#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

using namespace HVTest;

namespace
{
    class XPresetManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XGUIConstant::XinitializeConstant();
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            presets = project->XgetPresetContainer();
            ASSERT_NE (presets, nullptr);
            XModalDialog::XsetPresenter ([this] (juce::Component*, const juce::String& title, bool, bool, int type)
                                         { shownDialogs.add (title + ":" + juce::String (type)); });
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazPresetManagerDialog::XdeleteInstance();
            XZuvovazPresetDetailDialog::XdeleteInstance();
            XZuvovazNewPresetDialog::XdeleteInstance();
            project.reset();
        }

        void xadd (std::initializer_list<int> oneBased)
        {
            for (auto n : oneBased)
                ASSERT_TRUE (presets->XaddProjectPresetData ((juce::uint16) (n - 1), "Preset " + juce::String (n), true));
        }

        XZuvovazPresetManagerScreen& xopen()
        {
            XZuvovazPresetManagerDialog::XgetInstance()->XsetupDialog (project.get(), presets);
            return *XZuvovazPresetManagerDialog::C_managerScreen;
        }

        std::unique_ptr<XProjectContainer> project;
        XProjectPresetContainer* presets = nullptr;
        juce::StringArray shownDialogs;
        XScriptedMessageBox boxes;
    };
}

TEST_F (XPresetManagerTest, RowsFollowThePresetsAndCopyIsOfferedOnOccupiedRows)
{
    xadd ({ 1, 2, 4 });
    auto& screen = xopen();

    EXPECT_EQ (screen.XgetRow (0).name.getText(), "Preset 1");
    EXPECT_TRUE (screen.XgetRow (3).copy.isEnabled());
    EXPECT_FALSE (screen.XgetRow (2).name.isEnabled());
    EXPECT_FALSE (screen.XgetRow (2).copy.isVisible());
    EXPECT_EQ (screen.XgetRow (199).label.getText(), "Preset 200 :");
}

TEST_F (XPresetManagerTest, TwoHundredPresetsOfferNoCopy)
{
    for (int n = 0; n < 200; ++n)
        ASSERT_TRUE (presets->XaddProjectPresetData ((juce::uint16) n, "P" + juce::String (n), true));

    auto& screen = xopen();

    for (int n = 0; n < 200; ++n)
        ASSERT_FALSE (screen.XgetRow (n).copy.isEnabled()) << n;
}

TEST_F (XPresetManagerTest, RenamingRefusesEmptyAndDuplicateNamesAndKeepsTheOldName)
{
    xadd ({ 1, 2, 4 });
    auto& screen = xopen();

    screen.xsetPresetName (0, "Preset 2");
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "Detected duplicate preset names. Please retry.");
    EXPECT_EQ (presets->XgetPresetName (0), "Preset 1");

    screen.xsetPresetName (0, "");
    EXPECT_EQ (boxes.shown.back().message, "Preset name cannot be empty. Please retry.");

    screen.xsetPresetName (0, "Preset 1");   // its own name: fine
    screen.xsetPresetName (0, "Stage");
    EXPECT_EQ (boxes.shown.size(), 2u);
    EXPECT_EQ (presets->XgetPresetName (0), "Stage");

    // A hostile name is stored as typed: nothing is cut or rewritten behind the user's back.
    const auto longName = juce::String::repeatedString ("x", 10000);
    screen.xsetPresetName (1, longName);
    EXPECT_EQ (presets->XgetPresetName (1), longName);

    screen.xsetPresetName (250, "Far");
    EXPECT_EQ (boxes.shown.back().message, "Invalid Preset Number. Please retry.");
}

TEST_F (XPresetManagerTest, CopyOpensTheNewPresetDialogAndOnlyACreatedPresetIsFilled)
{
    xadd ({ 1, 2, 4 });
    auto& screen = xopen();

    screen.xcopyPreset (1);
    EXPECT_EQ (shownDialogs, juce::StringArray ("Copy Preset:2"));
    auto* newPreset = XZuvovazNewPresetDialog::XgetInstance();
    EXPECT_EQ (newPreset->numberBox.getItemText (0), "3");
    EXPECT_EQ (newPreset->nameEditor.getText(), "Preset 3");
    EXPECT_EQ (newPreset->heading.getText(), "Copying from Existing Preset: (2) - Preset 2");

    // The window closed without a choice: nothing is copied, the user is told.
    XModalDialog::XdialogExitCallback (XModalDialog::XgetCloseResult (newPreset), 2);
    EXPECT_EQ (boxes.shown.back().message, "Error Copying Preset Data. Please Retry.");
    EXPECT_EQ (screen.copySource, -1);
    EXPECT_EQ (presets->XgetProjectPreset (2), nullptr);

    // Ok creates preset 3; the result fills its row.
    screen.xcopyPreset (1);
    newPreset->buttonClicked (&newPreset->okButton);   // outside a window: nobody hears it
    ASSERT_NE (presets->XgetProjectPreset (2), nullptr);
    XModalDialog::XdialogExitCallback (2, 2);
    EXPECT_EQ (screen.XgetRow (2).name.getText(), "Preset 3");
    EXPECT_TRUE (screen.XgetRow (2).name.isEnabled());
}

TEST_F (XPresetManagerTest, CopyBeyondSeventyWarnsAboutSmallDevices)
{
    xadd ({ 1 });
    auto& screen = xopen();
    screen.xcopyPreset (0);
    ASSERT_TRUE (presets->XaddProjectPresetData (75, "Far", true));
    XModalDialog::XdialogExitCallback (75, 2);
    ASSERT_FALSE (boxes.shown.empty());
    EXPECT_TRUE (boxes.shown.back().message.startsWith ("Trying to copy preset to a preset number larger than 70."));
}

TEST_F (XPresetManagerTest, DeleteAsksAndFreesTheRow)
{
    xadd ({ 1, 2, 4 });
    auto& screen = xopen();

    screen.xdeletePreset (3);   // "No"
    EXPECT_NE (presets->XgetProjectPreset (3), nullptr);
    EXPECT_EQ (boxes.shown.back().message, "Do you want to delete preset: (4) - Preset 4");

    boxes.XqueueAnswer (true);
    screen.xdeletePreset (3);
    EXPECT_EQ (presets->XgetProjectPreset (3), nullptr);
    EXPECT_TRUE (screen.XgetRow (3).remove.isVisible());
    EXPECT_FALSE (screen.XgetRow (3).remove.isEnabled());
    EXPECT_FALSE (screen.XgetRow (3).name.isEnabled());
}

TEST_F (XPresetManagerTest, NewPresetDialogOffersFreeNumbersAndRefusesDuplicates)
{
    xadd ({ 1, 2, 4 });
    auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
    dialog->XsetupDialog (presets, 70, "Create a New Preset for the Project");
    EXPECT_EQ (dialog->numberBox.getItemId (0), 3);
    EXPECT_EQ (dialog->numberBox.getItemId (dialog->numberBox.getNumItems() - 1), 70);

    dialog->nameEditor.setText ("Preset 2");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (boxes.shown.back().message, "Detected duplicate preset names. Please retry.");
    EXPECT_TRUE (dialog->nameEditor.isEmpty());

    dialog->nameEditor.setText ("preset 2");   // letter case differs: accepted
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (presets->XgetPresetName (2), "preset 2");
    EXPECT_EQ (XModalDialog::XgetCloseResult (dialog), -1);
}

TEST_F (XPresetManagerTest, DetailsOfAProjectWithoutProcessorsAreEmptyAndCellsOutsideTheListAreBlank)
{
    xadd ({ 1 });
    auto& screen = xopen();
    screen.xshowDetails (0);
    EXPECT_EQ (shownDialogs, juce::StringArray ("Preset Details:3"));
    auto* detail = XZuvovazPresetDetailDialog::C_presetDetailScreen;
    EXPECT_EQ (detail->getNumRows(), 0);
    EXPECT_EQ (detail->XgetCellText (0, 1), "");
    EXPECT_EQ (detail->XgetCellText (-1, 99), "");
}

TEST_F (XPresetManagerTest, MuteDuringApplyFollowsTheToggleAndAFreeRowIsRefused)
{
    xadd ({ 1, 2 });
    auto& screen = xopen();
    auto& toggle = screen.XgetRow (1).mute;
    ASSERT_TRUE (toggle.getToggleState());

    for (bool state : { false, true })
    {
        project->XpropagateChildModifiedState (false);
        toggle.setToggleState (state, juce::dontSendNotification);   // as the click leaves it
        screen.xtoggleMute (1);
        EXPECT_EQ (presets->XgetProjectPreset (1)->noMute, state);
        EXPECT_TRUE (project->modified);
    }

    EXPECT_TRUE (presets->XgetProjectPreset (0)->noMute) << "the other preset keeps its flag";

    screen.xtoggleMute (5);
    EXPECT_EQ (boxes.shown.back().message, "Invalid Preset Number. Please retry.");
}

TEST_F (XPresetManagerTest, TheNewPresetDialogGivesThePresetItsMuteChoiceAndCancelEndsWithMinusOne)
{
    struct XHeard : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int, int result) override   { results.push_back (result); }
        std::vector<int> results;
    } heard;

    xadd ({ 1, 2 });
    auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
    dialog->resultListeners.add (&heard);

    // Ok: the preset under the chosen number, with the toggle's choice.
    for (bool mute : { true, false })
    {
        SCOPED_TRACE (mute ? "muted" : "not muted");
        dialog->XsetupDialog (presets, 70, "Create a New Preset for the Project");
        const int number = dialog->numberBox.getSelectedId() - 1;
        dialog->muteToggle.setToggleState (mute, juce::dontSendNotification);
        dialog->buttonClicked (&dialog->okButton);
        ASSERT_NE (presets->XgetProjectPreset ((juce::uint16) number), nullptr);
        EXPECT_EQ (presets->XgetProjectPreset ((juce::uint16) number)->noMute, mute);
        EXPECT_EQ (heard.results.back(), number);
    }

    // Cancel: -1 (never 0, which names preset 1) and nothing added.
    dialog->XsetupDialog (presets, 70, "Create a New Preset for the Project");
    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (heard.results.back(), -1);
    EXPECT_EQ (presets->XgetProjectPreset (4), nullptr);

    // No free number among the 70 offered: Ok says so and the dialog does not end.
    for (int n = 5; n <= 70; ++n)
        ASSERT_TRUE (presets->XaddProjectPresetData ((juce::uint16) (n - 1), "Preset " + juce::String (n), true));

    dialog->XsetupDialog (presets, 70, "Create a New Preset for the Project");
    EXPECT_EQ (dialog->numberBox.getNumItems(), 0);
    const auto heardBefore = heard.results.size();
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (boxes.shown.back().message, "Invalid Preset Number. Please retry.");
    EXPECT_EQ (heard.results.size(), heardBefore);
    dialog->resultListeners.removeFirstMatchingValue (&heard);
}

TEST_F (XPresetManagerTest, TheDetailsNameADeviceAndAModuleOnlyOnTheirFirstRow)
{
    const juce::String hall ("Hall DSP"), lobby ("Lobby DSP"), input ("Analog In"), output ("Analog Out");
    struct Entry { const juce::String* device; const juce::String* module; };
    const Entry rows[] = { { &hall, &input }, { &hall, &input }, { &hall, &output }, { &lobby, &output }, { &lobby, &output } };
    juce::OwnedArray<XModuleValue> values;
    XZuvovazPresetDetailDialog::XgetInstance();
    auto* screen = XZuvovazPresetDetailDialog::C_presetDetailScreen;
    screen->entries.clear();

    for (const auto& row : rows)
    {
        auto* value = values.add (new XModuleValue());
        value->deviceName = row.device;
        value->moduleName = row.module;
        screen->entries.add (value);
    }

    juce::StringArray shown;

    for (int r = 0; r < (int) std::size (rows); ++r)
        shown.add (screen->XgetCellText (r, 1) + "/" + screen->XgetCellText (r, 2));

    EXPECT_EQ (shown, juce::StringArray ({ "Hall DSP/Analog In", "/", "/Analog Out", "Lobby DSP/Analog Out", "/" }));
    screen->entries.clear();
}

TEST_F (XPresetManagerTest, HeadersAndRowButtonsHoldTheirTextsInEachLanguage)
{
    xadd ({ 1 });
    const XProgramLookAndFeel lookAndFeel;
    const auto fits = [] (juce::Label& label)
    {
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        return XLookAndFeel::XtextFits (label.getText(), label.getFont(), (float) area.getWidth(), (float) area.getHeight(), 1);
    };

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        XZuvovazPresetManagerDialog::XdeleteInstance();
        XZuvovazNewPresetDialog::XdeleteInstance();
        const XLanguageScope scope (language);
        auto& screen = xopen();
        auto* dialog = XZuvovazPresetManagerDialog::XgetInstance();
        auto& row = screen.XgetRow (0);
        const auto where = "language " + juce::String (language) + ": ";

        EXPECT_TRUE (fits (screen.nameHeader)) << where << screen.nameHeader.getText() << " in " << screen.nameHeader.getWidth();
        EXPECT_TRUE (fits (screen.muteHeader)) << where << screen.muteHeader.getText() << " in " << screen.muteHeader.getWidth();
        EXPECT_LE (screen.nameHeader.getRight(), screen.muteHeader.getX()) << where;
        EXPECT_GE (dialog->doneButton.getWidth(), XLookAndFeel::XtextButtonWidth (dialog->doneButton, 30, 0)) << where;

        // Each button as wide as its text needs, and 40 (its place) where the text fits that.
        for (auto* button : { &row.details, &row.copy, &row.remove })
            EXPECT_EQ (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, 17, 40)) << where << button->getButtonText();

        // One row, left to right, inside the red frame (10 from either side), and the mute
        // header centred over its toggle; the dialog shows the whole width without scrolling.
        EXPECT_LT (row.name.getRight(), row.mute.getX()) << where;
        EXPECT_EQ (row.mute.getRight() + 5, row.details.getX()) << where;
        EXPECT_EQ (row.details.getRight() + 3, row.copy.getX()) << where;
        EXPECT_EQ (row.copy.getRight() + 3, row.remove.getX()) << where;
        EXPECT_LE (row.remove.getRight(), screen.getWidth() - 10) << where;
        EXPECT_GE (row.name.getWidth(), 180) << where;
        EXPECT_NEAR (screen.muteHeader.getBounds().getCentreX(), row.mute.getBounds().getCentreX(), 1) << where;
        EXPECT_GE (dialog->getWidth() - 4 - XZuvovazPresetManagerDialog::C_managerScroll->getScrollBarThickness(), screen.getWidth()) << where;
    }
}

TEST_F (XPresetManagerTest, TheCopyDialogsButtonsHoldTheirTextsInEachLanguage)
{
    xadd ({ 1 });
    const XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        XZuvovazNewPresetDialog::XdeleteInstance();
        const XLanguageScope scope (language);
        auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
        dialog->XsetupDialog (presets, 200, "Copying from Existing Preset: (1) - Preset 1");
        dialog->setSize (480, 260);

        for (auto* button : { &dialog->okButton, &dialog->cancelButton })
            EXPECT_EQ (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, 30, 70))
                << "language " << language << ": " << button->getButtonText();

        // 80 apart around the middle, as at 70 wide.
        EXPECT_EQ (dialog->okButton.getRight(), 200) << "language " << language;
        EXPECT_EQ (dialog->cancelButton.getX(), 280) << "language " << language;
    }
}
