#include <gtest/gtest.h>

#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XScriptedMessageBox.h"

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
