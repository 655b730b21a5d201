#include <gtest/gtest.h>

#include "app/VOREvozezi.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "gui/base/XGUIComponent.h"
#include "editors/project/XProjectEditor.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"

// The console shows an open project in its project editor: devices dropped on it, copied,
// pasted, undone, moved, deleted and renamed through the grid, then saved and opened again.

using namespace HVTest;

namespace
{
    struct XAnsweringChooser final : public XFileChooserPresenter
    {
        XAnsweringChooser() : previous (XFileChooser::XsetPresenter (this)) {}
        ~XAnsweringChooser() override { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String&, const juce::File&, const juce::String&, bool, juce::File& chosen) override
        {
            chosen = answer;
            return true;
        }

        juce::File answer;
        XFileChooserPresenter* previous;
    };

    void xperform (VOREvozezi& console, juce::CommandID id)
    {
        juce::ApplicationCommandTarget::InvocationInfo info (id);
        ASSERT_TRUE (console.perform (info));
    }

    class ProjectEditorConsole : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            folder = XmakeScratchFolder ("project-editor");
        }

        void TearDown() override { XDefinitionLibraryManager::XcleanupLibraries(); }

        XLogCapture log { "project-editor-console" };
        XScriptedMessageBox boxes;
        XAnsweringChooser chooser;
        juce::File folder;
    };
}

TEST_F (ProjectEditorConsole, DropCopyPasteUndoMoveDeleteRenameAndSaveReopenGiveTheSameBytes)
{
    VOREvozezi console;
    console.setSize (1200, 900);
    xperform (console, XConsoleCommandTable::C_newProject);
    auto* project = console.XgetProject();
    ASSERT_NE (project, nullptr);
    auto* panel = console.XgetProjectEditorPanel();
    ASSERT_NE (panel, nullptr) << log.XgetText();
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (log.XcontainsLine ("the project editor panel for a new project is shown"));
    auto* editor = panel->XgetProjectEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_GE (panel->getX(), console.XgetLeftPanelLayoutWidth()) << "between the palette and the grid";
    EXPECT_LE (panel->getRight(), console.getWidth() - console.XgetRightPanelLayoutWidth());

    // 1. Two devices dropped from the palette's definitions.
    for (auto [type, x] : { std::pair<int, int> { 701004, 103 }, { 701005, 407 } })
    {
        const juce::var description (new XDragAndDropData (XDragAndDropTypeDeviceModel,
                                                           XDefinitionLibraryManager::XgetDefinition ((unsigned int) type)));
        juce::DragAndDropTarget::SourceDetails details (description, nullptr, { x, 58 });
        ASSERT_TRUE (editor->isInterestedInDragSource (details));
        editor->itemDropped (details);
    }

    ASSERT_EQ (project->XgetChildren().size(), 2);
    auto* first = dynamic_cast<XNamedComponent*> (project->XgetChildren()[0]);
    EXPECT_EQ (juce::Point<int> (first->x, first->y), juce::Point<int> (100, 50));

    // 2. Both selected, Ctrl+C, Ctrl+V: four devices; Ctrl+Z: two.
    const juce::ModifierKeys command (juce::ModifierKeys::commandModifier);
    editor->xdeSelectAll();

    for (auto* child : project->XgetChildren())
        editor->XguiComponentMultipleSelectRequestHandler (editor->XgetTwinOf (child->componentID));

    editor->keyPressed (juce::KeyPress ('c', command, 0));
    editor->keyPressed (juce::KeyPress ('v', command, 0));
    EXPECT_EQ (project->XgetChildren().size(), 4);
    EXPECT_EQ (editor->selectedComponents.size(), 2) << "the pasted devices are selected";
    editor->keyPressed (juce::KeyPress ('z', command, 0));
    EXPECT_EQ (project->XgetChildren().size(), 2);

    // 3. An arrow move, a delete and a rename through the grid.
    editor->XguiComponentSingleSelectRequestHandler (editor->XgetTwinOf (first->componentID));
    editor->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (first->x, 110);

    auto* second = project->XgetChildren()[1];
    editor->XguiComponentSingleSelectRequestHandler (editor->XgetTwinOf (second->componentID));
    editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    ASSERT_EQ (project->XgetChildren().size(), 1);

    editor->XguiComponentSingleSelectRequestHandler (editor->XgetTwinOf (first->componentID));
    editor->XguiEndSelectRequestHandler();
    juce::var name ("Stage left");
    XObjectPropertyPanel::XgetInstance().XgetDisplay().XpropertyDataChangedHandler (QueltaPropertyIDName, name);
    EXPECT_EQ (first->name, "Stage left");

    // 4. Save, close, open, save: the same bytes.
    const auto target = folder.getChildFile ("Edited.pjxml");
    chooser.answer = target;
    xperform (console, XConsoleCommandTable::C_saveProject);
    ASSERT_TRUE (target.existsAsFile()) << log.XgetText();
    const auto firstBytes = XreadBytes (target);
    EXPECT_NE (firstBytes.find ("Stage left"), std::string::npos);

    xperform (console, XConsoleCommandTable::C_closeProject);
    EXPECT_EQ (console.XgetProjectEditorPanel(), nullptr);
    xperform (console, XConsoleCommandTable::C_openProject);
    ASSERT_NE (console.XgetProject(), nullptr);
    ASSERT_NE (console.XgetProjectEditorPanel(), nullptr);
    EXPECT_EQ (console.XgetProjectEditorPanel()->XgetEditor()->XgetChildren().size(), 1) << "the reopened drawing shows its device";
    xperform (console, XConsoleCommandTable::C_saveProject);
    EXPECT_EQ (XreadBytes (target), firstBytes);
}
