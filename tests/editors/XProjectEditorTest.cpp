#include "editors/support/XEditorTestSupport.h"

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/devices/XDevoziDSPDeviceGUIComponent.h"
#include "gui/dialogs/XDeviceCardConfigDialog.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/project/XProjectScheduleContainer.h"

// The project editor: drops from the palette, placement, the title block, the grid and the
// preset activation across devices.

using namespace HVTest;

namespace
{
    class ProjectEditor : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            xmakeEditor();
            editor->XaddDisplayListener (&panel);
            editor->XaddEditorListener (&requests);
        }

        XSizableComponent* xdrop (int objectType, juce::Point<int> at, int dragType = XDragAndDropTypeDeviceModel)
        {
            return editor->XdropDefinition (dragType, XDefinitionLibraryManager::XgetDefinition ((unsigned int) objectType), at);
        }

        XRecordingDisplayListener panel;
        XRecordingEditorListener requests;
    };
}

TEST_F (ProjectEditor, DropsLandOnTheLatticeTowardZero)
{
    struct Case { juce::Point<int> at, placed; };
    const Case cases[] = { { { 123, 47 }, { 120, 40 } }, { { -5, 12 }, { 0, 10 } } };

    for (const auto& c : cases)
    {
        auto* placed = xdrop (C_thirdPartyDevice, c.at);
        ASSERT_NE (placed, nullptr);
        EXPECT_EQ (juce::Point<int> (placed->x, placed->y), c.placed);
        EXPECT_EQ (editor->selectedComponents.size(), 1) << "the dropped object comes up selected";
        EXPECT_EQ (editor->selectedComponents[0]->model, placed);
    }

    EXPECT_EQ (panel.selected, 2) << "each drop makes the editor the active display";
}

TEST_F (ProjectEditor, ADropPastTheEdgeIsPulledBackThenSnapped)
{
    project->containerWidth = 705;
    project->containerHeight = 703;
    auto* placed = xdrop (C_thirdPartyDevice, { 600, 650 });
    ASSERT_NE (placed, nullptr);
    EXPECT_EQ (juce::Point<int> (placed->x, placed->y), juce::Point<int> (450, 580)) << "705 - 250 and 703 - 120, snapped";

    auto* fits = xdrop (C_thirdPartyDevice, { 10, 10 });
    EXPECT_EQ (juce::Point<int> (fits->x, fits->y), juce::Point<int> (10, 10));
}

TEST_F (ProjectEditor, DroppedDevicesAreNamedAfterTheirDefinitionUniquely)
{
    auto* one = dynamic_cast<XNamedComponent*> (xdrop (C_genericDevice, { 100, 100 }));
    auto* two = dynamic_cast<XNamedComponent*> (xdrop (C_genericDevice, { 400, 100 }));
    ASSERT_NE (one, nullptr);
    ASSERT_NE (two, nullptr);
    EXPECT_EQ (one->name, XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_genericDevice)->description);
    EXPECT_NE (two->name, one->name);

    // Only a Devozi processor with configurable cards asks for the card dialog: the generic
    // device's definition has the flag but the device is no Devozi device.
    juce::StringArray shown;
    XModalDialog::XsetPresenter ([&shown] (juce::Component*, const juce::String& title, bool, bool, int type)
    {
        shown.add (juce::String (type) + " " + title);
    });
    ASSERT_NE (xdrop (C_genericDevice, { 100, 500 }), nullptr);
    EXPECT_TRUE (shown.isEmpty());
    ASSERT_NE (xdrop (C_devoziProcessor, { 100, 300 }), nullptr);
    XModalDialog::XsetPresenter (nullptr);
    XModalDialog::XremoveDialogResultListener (editor.get());
    XDeviceCardConfigDialog::XdeleteInstance();
    EXPECT_EQ (shown.joinIntoString ("|"), "2 Device Option Configuration");
}

TEST_F (ProjectEditor, DeviceSystemComponentAndWireDragsAreAcceptedWhileEditing)
{
    auto* definition = XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_genericDevice);
    const auto details = [definition] (int type)
    {
        return juce::DragAndDropTarget::SourceDetails (juce::var (new XDragAndDropData (type, definition)), nullptr, { 10, 10 });
    };

    EXPECT_TRUE (editor->isInterestedInDragSource (details (XDragAndDropTypeDeviceModel)));
    EXPECT_TRUE (editor->isInterestedInDragSource (details (XDragAndDropTypeSystemComponent)));
    EXPECT_TRUE (editor->isInterestedInDragSource (details (XDragAndDropTypeIOPoints)));
    EXPECT_FALSE (editor->isInterestedInDragSource (details (XDragAndDropTypeDSPModule))) << "modules belong in a schematic";
    EXPECT_FALSE (editor->isInterestedInDragSource (details (XDragAndDropTypeCTLBlock)));
    EXPECT_FALSE (editor->isInterestedInDragSource (juce::DragAndDropTarget::SourceDetails ("text", nullptr, {})));

    // A device definition under the system-component type places nothing.
    EXPECT_EQ (xdrop (C_genericDevice, { 10, 10 }, XDragAndDropTypeSystemComponent), nullptr);
    EXPECT_TRUE (project->XgetChildren().isEmpty());

    editor->XsetEditingState (false);
    EXPECT_FALSE (editor->isInterestedInDragSource (details (XDragAndDropTypeDeviceModel)));
    EXPECT_FALSE (editor->isInterestedInDragSource (details (XDragAndDropTypeDSPModule)));
    editor->itemDropped (details (XDragAndDropTypeDeviceModel));
    EXPECT_TRUE (project->XgetChildren().isEmpty());
}

TEST_F (ProjectEditor, ADSPModuleIsNotTakenOverTheSystemDrawingAndADropOfOnePlacesNothing)
{
    XDSPModuleDefinition gain;
    gain.definitionID = 5;
    gain.description = "Gain";
    const juce::DragAndDropTarget::SourceDetails details (juce::var (new XDragAndDropData (XDragAndDropTypeDSPModule, &gain)),
                                                          nullptr, { 40, 40 });

    EXPECT_FALSE (editor->isInterestedInDragSource (details));

    // Should a drop arrive all the same, nothing is placed and nothing is said.
    editor->itemDropped (details);
    EXPECT_TRUE (project->XgetChildren().isEmpty());
    EXPECT_TRUE (boxes.shown.empty());
}

TEST_F (ProjectEditor, APlacementWithoutComponentIsRefusedAndLogged)
{
    EXPECT_FALSE (editor->XdropOrPasteComponentToContainer (nullptr));
    EXPECT_TRUE (log.XcontainsLine ("XProjectEditor::XdropOrPasteComponentToContainer: Null object or container"));
}

TEST_F (ProjectEditor, TheTitleBlockStartsOnePixelInsideItsEdges)
{
    editor->setSize (1000, 800);
    int dialogs = 0;
    XModalDialog::XsetPresenter ([&dialogs] (juce::Component*, const juce::String&, bool, bool, int type)
    {
        if (type == XDocumentEditor::C_documentDataDialogType)
            ++dialogs;
    });
    const auto opened = [&dialogs] { return dialogs; };
    const auto before = opened();

    editor->mouseDoubleClick (xmouse (*editor, { 700, 700 }, { 700, 700 }, C_left, 2));
    EXPECT_EQ (opened(), before) << "W - 300 is outside";
    editor->mouseDoubleClick (xmouse (*editor, { 701, 601 }, { 701, 601 }, C_left, 2));
    EXPECT_EQ (opened(), before + 1) << "W - 299 opens";

    editor->XsetEditingState (false);
    editor->mouseDoubleClick (xmouse (*editor, { 900, 700 }, { 900, 700 }, C_left, 2));
    EXPECT_EQ (opened(), before + 1) << "not while editing is off";
    XModalDialog::XsetPresenter (nullptr);
    XModalDialog::XremoveDialogResultListener (editor.get());
    XZuvovazDocumentDataDialog::XdeleteInstance();
}

TEST_F (ProjectEditor, AMoveToTheCornerGrowsTheDocumentByTheTitleBlock)
{
    auto* device = xaddDevice (C_genericDevice, 100, 100);
    editor->XguiComponentSingleSelectRequestHandler (xtwin (device));
    const auto width = project->containerWidth, height = project->containerHeight;
    editor->XguiComponentStartMoveResizeRequestHandler();
    editor->XguiComponentDragRequestHandler (width, height, 0, 0);
    xflushFilter();
    editor->XguiComponentEndMoveResizeRequestHandler();

    EXPECT_EQ (device->x + device->width, width) << "the move stops at the edge";
    EXPECT_GE (project->containerWidth, device->x + device->width + 300);
    EXPECT_GE (project->containerHeight, device->y + device->height + 200);
    EXPECT_EQ (editor->getWidth(), project->containerWidth) << "the editor follows the document";
    EXPECT_TRUE (requests.calls.contains ("resized " + juce::String (project->containerWidth) + " "
                                          + juce::String (project->containerHeight)));
}

TEST_F (ProjectEditor, TheGridShowsTheSelectionOrTheProjectWithTheDocumentDetailsRow)
{
    XObjectPropertyDisplay grid;
    XComponentSelectionDisplay palette;
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsDSP);
    XBaseEditor::XinstallSidePanelDisplays (&grid, &palette);
    auto* device = xaddDevice (C_genericDevice, 100, 100);

    const auto rowIDs = [&grid]
    {
        juce::Array<int> ids;

        for (int i = 0; i < grid.XgetNumRows(); ++i)
            ids.add (grid.XgetRowPropertyID (i));

        return ids;
    };

    editor->xupdatePropertyEditor (true);
    EXPECT_TRUE (rowIDs().contains (XDocumentEditor::C_documentDetailsProperty)) << "the project's rows";
    EXPECT_EQ (palette.XgetSelectionTree(), QueltaSelectionPanelTreeItemsSystem);

    editor->XguiComponentSingleSelectRequestHandler (xtwin (device));
    editor->XguiEndSelectRequestHandler();
    EXPECT_FALSE (rowIDs().contains (XDocumentEditor::C_documentDetailsProperty)) << "the device's rows";
    EXPECT_GT (grid.XgetNumRows(), 0);

    // Deleting the device reloads the grid: it never keeps a removed model.
    editor->XguiComponentDeleteRequestHandler();
    EXPECT_TRUE (rowIDs().contains (XDocumentEditor::C_documentDetailsProperty));

    XPropertyDataList list;
    ASSERT_TRUE (editor->XloadPropertyAttributes (list, true, true));
    EXPECT_EQ (list.XgetPropertyData ((QueltaPropertyID) XDocumentEditor::C_documentDetailsProperty)->value.toString(),
               XLabelText::XgetText (573));

    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
}

TEST_F (ProjectEditor, TheUndoItemIsDisabledWithALoneGroupMarkerAndTheMenuIsEmptyWhileNotEditing)
{
    const auto undoEnabled = [this]
    {
        juce::PopupMenu menu;
        editor->XprepareDisplayPopup (&menu);
        juce::PopupMenu::MenuItemIterator items (menu);

        while (items.next())
            if (items.getItem().itemID == XBaseEditor::C_undoItemID)
                return items.getItem().isEnabled;

        return false;
    };

    project->XclearUndoBuffer();
    project->XpushUndoBufferStart();
    ASSERT_EQ (project->XgetUndoBufferSize(), 1);
    EXPECT_FALSE (undoEnabled());

    xaddDevice (C_genericDevice, 100, 100);
    EXPECT_TRUE (undoEnabled());

    editor->XsetEditingState (false);
    juce::PopupMenu menu;
    EXPECT_TRUE (editor->XprepareDisplayPopup (&menu));
    EXPECT_EQ (menu.getNumItems(), 0);
}

TEST_F (ProjectEditor, DoubleClicksAskThePanelForTheFittingEditor)
{
    auto* generic = xaddDevice (C_genericDevice, 100, 100);
    auto* dante = xaddDevice (C_danteDevice, 400, 100);
    auto* other = xaddDevice (C_thirdPartyDevice, 100, 300);

    requests.calls.clear();

    for (auto* device : { generic, dante, other })
        editor->XguiComponentDoubleClickRequestHandler (xtwin (device));

    EXPECT_EQ (requests.calls.joinIntoString (", "),
               "editDeviceControl " + juce::String (generic->componentID) + ", editDeviceControl " + juce::String (dante->componentID)
                   + ", editContainer " + juce::String (other->componentID) + " 0 0");
}

TEST_F (ProjectEditor, PresetActivationAsksEveryDSPDeviceAndNeedsAProject)
{
    EXPECT_FALSE (XProjectEditor::XprojectActivatePreset (nullptr, false, 3));
    EXPECT_FALSE (XProjectEditor::XprojectActivatePreset (editor.get(), false, 3)) << "not a project";
    EXPECT_TRUE (XProjectEditor::XprojectActivatePreset (project.get(), false, 3)) << "no DSP device: true";

    xaddDevice (C_genericDevice, 100, 100);
    EXPECT_TRUE (XProjectEditor::XprojectActivatePreset (project.get(), false, 3)) << "other devices are skipped";

    // A processor that fails does not stop the others from being asked.
    struct XRecordingProcessor : public XDevoziDSPDevice
    {
        explicit XRecordingProcessor (bool answer) : answer (answer) {}

        bool XactivateDevicePreset (bool online, juce::uint16 preset) override
        {
            asked.add (juce::String ((int) online) + " " + juce::String (preset));
            return answer;
        }

        bool answer;
        juce::StringArray asked;
    };

    auto* failing = new XRecordingProcessor (false);
    auto* working = new XRecordingProcessor (true);
    project->XaddChild (failing);
    project->XaddChild (working);
    EXPECT_FALSE (XProjectEditor::XprojectActivatePreset (project.get(), true, 7));
    EXPECT_EQ (failing->asked.joinIntoString (","), "1 7");
    EXPECT_EQ (working->asked.joinIntoString (","), "1 7");

    project->XremoveChild (failing);
    EXPECT_TRUE (XProjectEditor::XprojectActivatePreset (project.get(), false, 8));
    EXPECT_EQ (working->asked.joinIntoString (","), "1 7,0 8");
}

TEST (CardDialogLayout, SectionsStackFromEightyInTheirOrder)
{
    using Flags = XCardDialogLayout::Flags;
    struct Case { const char* name; Flags flags; int slots, cardsHeight, danteTop, schedulerTop, schedulerHeight, total, screen; };
    const Case cases[] = {
        { "no definition", { false }, 0, 0, 0, 0, 0, 80, 45 },
        { "nothing to choose", {}, 0, 0, 0, 0, 0, 80, 45 },
        { "4 slots", { true, true, 4 }, 4, 130, 0, 0, 0, 220, 220 },
        { "4 slots and Dante", { true, true, 4, true }, 4, 130, 220, 0, 0, 285, 285 },
        { "Dante alone", { true, false, 0, true }, 0, 0, 80, 0, 0, 145, 145 },
        { "scheduler only", { true, false, 0, false, true, true }, 0, 0, 0, 80, 105, 195, 195 },
        { "controller", { true, true, 2, false, true, false, true }, 2, 80, 0, 170, 180, 360, 360 },
        { "scheduler on a device that is no processor", { true, false, 0, false, false, true }, 0, 0, 0, 0, 0, 80, 45 },
        { "more than 24 slots", { true, true, 30 }, 24, 630, 0, 0, 0, 720, 720 },
        { "configurable without a maximum", { true, true, 0 }, 0, 0, 0, 0, 0, 80, 45 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto layout = XCardDialogLayout::XlayOut (c.flags);
        EXPECT_EQ (layout.slotCount, c.slots);
        EXPECT_EQ (layout.cards.on ? layout.cards.height : 0, c.cardsHeight);
        EXPECT_EQ (layout.dante.on ? layout.dante.top : 0, c.danteTop);
        EXPECT_EQ (layout.scheduler.on ? layout.scheduler.top : 0, c.schedulerTop);
        EXPECT_EQ (layout.scheduler.on ? layout.scheduler.height : 0, c.schedulerHeight);
        EXPECT_EQ (layout.totalHeight, c.total);
        EXPECT_EQ (layout.screenHeight, c.screen);

        if (layout.cards.on)
            EXPECT_EQ (layout.cards.top, 80);
    }
}

TEST_F (ProjectEditor, ASystemComponentIsDroppedAsTypeTwoWithItsPointsFromTheDefinition)
{
    constexpr int C_speaker = 70001;
    int dialogsShown = 0;
    XModalDialog::XsetPresenter ([&dialogsShown] (juce::Component*, const juce::String&, bool, bool, int) { ++dialogsShown; });
    EXPECT_EQ (xdrop (C_speaker, { 55, 55 }, XDragAndDropTypeDeviceModel), nullptr) << "not a device definition";

    auto* speaker = dynamic_cast<XConnectivityComponent*> (xdrop (C_speaker, { 55, 55 }, XDragAndDropTypeSystemComponent));
    ASSERT_NE (speaker, nullptr);
    EXPECT_EQ (juce::Point<int> (speaker->x, speaker->y), juce::Point<int> (50, 50));
    EXPECT_EQ (speaker->inputPoints.size() + speaker->outputPoints.size() > 0, true) << "points built from the definition";
    XModalDialog::XsetPresenter (nullptr);
    EXPECT_EQ (dialogsShown, 0) << "a system component never asks for cards";
}

TEST_F (ProjectEditor, TheProcessorsSchedulerButtonAndMenuEntryOpenTheProjectSchedule)
{
    // Records which container each request names, not only its numbers.
    struct XContainerRequests : public XRecordingEditorListener
    {
        void XeditContainerRequest (unsigned short id, QueltaContainerComponentType kind, XBaseContainer* container, int flag) override
        {
            XRecordingEditorListener::XeditContainerRequest (id, kind, container, flag);
            containers.add (container);
        }

        juce::Array<XBaseContainer*> containers;
    } opened;

    editor->XaddEditorListener (&opened);
    auto* processor = dynamic_cast<XDevoziDSPDevice*> (xaddDevice (C_devoziProcessor, 100, 100));
    ASSERT_NE (processor, nullptr);
    processor->schedulerEnabled = true;
    auto* block = dynamic_cast<XDevoziDSPDeviceGUIComponent*> (xtwin (processor));
    ASSERT_NE (block, nullptr);
    block->XobtainDataFromModel();
    ASSERT_TRUE (block->options[XDevoziDSPDeviceGUIComponent::scheduler]);

    auto* schedule = static_cast<XBaseContainer*> (project->XgetScheduleContainer());
    const std::function<void()> ways[] = {
        [block] { block->buttonClicked (&block->buttons[XDevoziDSPDeviceGUIComponent::scheduler]); },
        [block] { block->XperformPopupAction (XDevoziDSPDeviceGUIComponent::C_schedulerItemID); },
    };

    for (const auto& way : ways)
    {
        opened.calls.clear();
        opened.containers.clear();
        way();
        EXPECT_EQ (opened.calls.joinIntoString (", "), "editContainer 65535 0 0");
        EXPECT_EQ (opened.containers.getFirst(), schedule) << "the project's schedule, as the button says";
    }

    // The same action from a block whose device lies in no project asks for nothing.
    auto loose = XBaseObject::XcreateObjectOfClass<XDevoziDSPDevice> ((QueltaObjectID) C_devoziProcessor, nullptr, nullptr);
    ASSERT_NE (loose, nullptr);
    XGUISizableComponent looseTwin (loose.get());
    opened.calls.clear();
    editor->XguiComponentSpecialActionRequestHandler (&looseTwin, (QueltaGUIAction) XDevoziDSPDeviceGUIComponent::C_actionScheduler);
    EXPECT_TRUE (opened.calls.isEmpty());
    editor->XremoveEditorListener (&opened);
}
