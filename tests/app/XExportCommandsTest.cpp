// The project menu's export commands: the save-first check, then their dialogs.
#include <gtest/gtest.h>
#include "app/VOREvozezi.h"
#include "app/dialogs/project/XZuvovazBOMDialog.h"
#include "app/dialogs/project/XZuvovazBOMScreen.h"
#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"
#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"
#include "app/panels/XProjectEditorPanel.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/XSystemSetting.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"
#include "support/XScriptedFileChooser.h"

using namespace HVTest;

namespace
{
    using C = XConsoleCommandTable;

    class ExportCommands : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool, bool, int type)
            {
                shown.add (title + "|" + juce::String (type) + "|" + juce::String (content != nullptr ? 1 : 0));
            });
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
        }

        static void xperform (VOREvozezi& console, juce::CommandID id)
        {
            juce::ApplicationCommandTarget::InvocationInfo info (id);
            ASSERT_TRUE (console.perform (info));
        }

        XLogCapture log { "export-commands" };
        XScriptedMessageBox boxes;
        XScriptedFileChooser chooser;
        juce::StringArray shown;
    };
}

TEST_F (ExportCommands, ANewProjectMustBeSavedFirstAndASavedOneOpensAtOnce)
{
    VOREvozezi console;

    // No project: nothing happens.
    xperform (console, C::C_printBillOfMaterial);
    xperform (console, C::C_printProject);
    EXPECT_TRUE (shown.isEmpty());
    EXPECT_TRUE (boxes.shown.empty());

    xperform (console, C::C_newProject);
    ASSERT_NE (console.XgetProject(), nullptr);

    // Declined: no dialog.
    boxes.XqueueAnswer (false);
    xperform (console, C::C_printBillOfMaterial);
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "Project Not saved yet. Do you wish to save this project to proceed?");
    EXPECT_TRUE (shown.isEmpty());

    // "Yes", then the chooser cancelled: no dialog either.
    boxes.XqueueAnswer (true);
    xperform (console, C::C_printProject);
    EXPECT_EQ (chooser.asked.size(), 1);
    EXPECT_TRUE (shown.isEmpty());

    // "Yes" and a file: saved, then the dialog.
    const auto target = XmakeScratchFolder ("export-commands").getChildFile ("Saved.pjxml");
    chooser.answer = target;
    boxes.XqueueAnswer (true);
    xperform (console, C::C_printBillOfMaterial);
    EXPECT_TRUE (target.existsAsFile());
    ASSERT_EQ (shown.size(), 1);
    EXPECT_EQ (shown[0], "Project Bill Of Material|9|1");

    // Saved and unchanged: straight to the dialogs.
    const auto questions = boxes.shown.size();
    xperform (console, C::C_printProject);
    xperform (console, C::C_printBillOfMaterial);
    EXPECT_EQ (boxes.shown.size(), questions);
    ASSERT_EQ (shown.size(), 3);
    EXPECT_EQ (shown[1], "Export Project Design Drawings|10|1");
    ASSERT_NE (XZuvovazProjectPrintDialog::C_PrintScreen, nullptr);
    EXPECT_EQ (XZuvovazProjectPrintDialog::C_PrintScreen->drawingToggles.size(), 1);

    // Changed since: asked again, and "Yes" saves in place: no chooser, the same file, name
    // and project ID.
    console.XgetProject()->XpropagateParentModifiedState (true);
    const auto chosen = chooser.asked.size();
    const auto projectID = console.XgetProject()->projectID;
    const auto name = console.XgetProject()->name;
    target.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));
    const auto before = target.getLastModificationTime();
    boxes.XqueueAnswer (true);
    xperform (console, C::C_printProject);
    EXPECT_EQ (chooser.asked.size(), chosen);
    EXPECT_GT (target.getLastModificationTime(), before) << "the project's own file is written";
    EXPECT_EQ (console.XgetProject()->projectFilePath, target.getFullPathName());
    EXPECT_EQ (console.XgetProject()->projectID, projectID);
    EXPECT_EQ (console.XgetProject()->name, name);
    EXPECT_FALSE (console.XgetProject()->modified);
    EXPECT_EQ (shown.size(), 4);

    // Changed again and declined: nothing saved, no dialog.
    console.XgetProject()->XpropagateParentModifiedState (true);
    boxes.XqueueAnswer (false);
    xperform (console, C::C_printBillOfMaterial);
    EXPECT_TRUE (console.XgetProject()->modified);
    EXPECT_EQ (shown.size(), 4);
}

TEST_F (ExportCommands, SaveAsShowsTheNewNameInTheHeaderAndHidesTheSaveButton)
{
    VOREvozezi console;
    console.setSize (1200, 900);
    xperform (console, C::C_newProject);
    auto* panel = console.XgetProjectEditorPanel();
    ASSERT_NE (panel, nullptr) << log.XgetText();
    auto* bar = panel->XgetTitleBar();
    ASSERT_NE (bar, nullptr);
    EXPECT_TRUE (bar->XisButtonShown (QueltaTitleBarButtonsSave)) << "a new project is unsaved";
    EXPECT_EQ (bar->XgetTitle(), "New Project");

    const auto folder = XmakeScratchFolder ("export-commands-save-as");
    chooser.answer = folder.getChildFile ("Main Hall.pjxml");
    xperform (console, C::C_saveProjectAs);
    ASSERT_TRUE (chooser.answer.existsAsFile()) << log.XgetText();
    EXPECT_EQ (bar->XgetTitle(), "Main Hall");
    EXPECT_FALSE (bar->XisButtonShown (QueltaTitleBarButtonsSave));

    // A change shows the button again; a plain save hides it and keeps the name.
    console.XgetProject()->XpropagateParentModifiedState (true);
    panel->changeListenerCallback (nullptr);
    EXPECT_TRUE (bar->XisButtonShown (QueltaTitleBarButtonsSave));
    xperform (console, C::C_saveProject);
    EXPECT_EQ (bar->XgetTitle(), "Main Hall");
    EXPECT_FALSE (bar->XisButtonShown (QueltaTitleBarButtonsSave));
}
