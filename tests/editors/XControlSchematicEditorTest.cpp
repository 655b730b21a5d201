#include "editors/support/XEditorTestSupport.h"

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/schematic/XControlSchematicEditor.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlTestSupport.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"

// The control-logic schematic editor: palette blocks placed on the lattice, and a control
// dragged from a panel turned into an IO bridge block bound to a copy of its parameter.

using namespace HVTest;

namespace
{
    constexpr int C_controlSchematicObjectType = 130022;

    class ControlSchematicEditor : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            numeric = XaddDefinition<XDSPModuleDefinition> ("<DEFINITION ID=\"800001\" NAME=\"CTL_NUM\" DESC=\"Numeric IO\">"
                                                            "<IO G_1_T_5_IN=\"1\" G_1_T_5_IN_0=\"In\"/></DEFINITION>");
            schematic.reset (dynamic_cast<XControlSchematicContainer*> (XBaseObject::XcreateObject (
                (QueltaObjectID) C_controlSchematicObjectType, nullptr, nullptr)));
            ASSERT_NE (schematic, nullptr);
            schematic->containerWidth = 1000;
            schematic->containerHeight = 800;
            editor = std::make_unique<XControlSchematicEditor> (schematic.get());
            editor->XinstantiateContainerGUIComponent();
        }

        void TearDown() override
        {
            editor.reset();
            schematic.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        bool xinterested (int type, void* payload)
        {
            const juce::var description (new XDragAndDropData (type, payload));
            return editor->isInterestedInDragSource ({ description, nullptr, {} });
        }

        XLogCapture log { "control-schematic-editor" };
        XScriptedMessageBox boxes;
        XDSPModuleDefinition* numeric = nullptr;
        std::unique_ptr<XControlSchematicContainer> schematic;
        std::unique_ptr<XControlSchematicEditor> editor;
    };
}

TEST (ControlSchematicBridge, TheBlockTypeFollowsTheControlsParameter)
{
    XParameterDefinition binary, logic, wide;
    binary.valueType = 4;
    binary.minimum = 0;
    binary.maximum = 1000;
    logic.minimum = 0;
    logic.maximum = 1;
    wide.minimum = 0;
    wide.maximum = 100;

    struct Case { int controlType; XParameterDefinition* definition; int expected; };
    const Case cases[] = {
        { 1, &binary, 800006 },
        { 3, &binary, 800001 },     // value type 4 counts only for the maker's own parameters
        { 1, &logic, 800000 },
        { 1, &wide, 800001 },
    };

    for (const auto& c : cases)
    {
        auto control = XmakeControl (c.controlType);
        control->parameterDefinition = c.definition;
        EXPECT_EQ (XControlSchematicEditor::XgetBridgeBlockType (*control), c.expected) << c.controlType;
        control->parameterDefinition = nullptr;
    }
}

TEST_F (ControlSchematicEditor, APaletteBlockLandsOnTheLatticeAndPastesArePulledBack)
{
    auto* placed = editor->XdropPayload (XDragAndDropTypeCTLBlock, numeric, { 37, 58 });
    ASSERT_NE (placed, nullptr);
    EXPECT_EQ (juce::Point<int> (placed->x, placed->y), juce::Point<int> (30, 50));
    EXPECT_FALSE (editor->autoSelectNewComponent);

    std::unique_ptr<XSizableComponent> block (dynamic_cast<XSizableComponent*> (XBaseObject::XcreateObject (
        (QueltaObjectID) 800001, schematic.get(), nullptr)));
    ASSERT_NE (block, nullptr);
    block->x = 1003;
    block->y = 40;
    block->width = 120;
    ASSERT_TRUE (editor->XdropOrPasteComponentToContainer (block.get()));
    auto* pasted = block.release();
    EXPECT_EQ (juce::Point<int> (pasted->x, pasted->y), juce::Point<int> (880, 40));

    std::unique_ptr<XSizableComponent> inside (dynamic_cast<XSizableComponent*> (XBaseObject::XcreateObject (
        (QueltaObjectID) 800001, schematic.get(), nullptr)));
    inside->x = 103;
    inside->y = 47;
    ASSERT_TRUE (editor->XdropOrPasteComponentToContainer (inside.get()));
    EXPECT_EQ (juce::Point<int> (inside->x, inside->y), juce::Point<int> (103, 47));
    inside.release();
}

TEST_F (ControlSchematicEditor, ThePaletteShowsTheControlLogicBlocks)
{
    // Without its own container kind the schematic left the palette with no tree at all, so
    // nothing could be dropped into it.
    XComponentSelectionDisplay palette;
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    XBaseEditor::XinstallSidePanelDisplays (nullptr, &palette);
    editor->XguiEndSelectRequestHandler();
    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);

    EXPECT_EQ (schematic->containerKind, XControlSchematicContainer::C_containerKind);
    EXPECT_EQ (palette.XgetSelectionTree(), QueltaSelectionPanelTreeItemsCTL);
}

TEST_F (ControlSchematicEditor, ADraggedControlBecomesABoundDeviceElement)
{
    auto control = XmakeControl (1);
    control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1));
    control->uiMin = 0;
    control->uiMax = 100;
    XGUIControlComponent view (control.get());
    juce::Array<XBaseObject*> dragged { &view };

    EXPECT_TRUE (xinterested (XDragAndDropTypeCanvasObjects, &dragged));
    auto* placed = editor->XdropPayload (XDragAndDropTypeCanvasObjects, &dragged, { 37, 58 });

    auto* bridge = dynamic_cast<XCTLIOModuleComponent*> (placed);
    ASSERT_NE (bridge, nullptr);
    EXPECT_EQ ((int) bridge->objectID, 800001);
    EXPECT_EQ (bridge->name, XLabelText::XgetText (132));
    ASSERT_NE (bridge->XgetBoundParameter(), nullptr);
    EXPECT_NE (bridge->XgetBoundParameter(), control->dspParameters.getFirst());    // a copy
    EXPECT_EQ (bridge->XgetBoundParameter()->XgetParameterDescriptionName(), control->XgetFirstControlParamDescriptionName());
    EXPECT_EQ (control->dspParameters.size(), 1);
}

TEST_F (ControlSchematicEditor, TwoDraggedControlsOrATwiceBoundControlPlaceNothing)
{
    auto a = XmakeControl (1), b = XmakeControl (1);
    a->XaddDSPParameter (XmakeOwnParameter ("Gains", 1));
    b->XaddDSPParameter (XmakeOwnParameter ("Gains", 2));
    XGUIControlComponent viewA (a.get()), viewB (b.get());
    juce::Array<XBaseObject*> two { &viewA, &viewB };

    EXPECT_FALSE (xinterested (XDragAndDropTypeCanvasObjects, &two));
    EXPECT_EQ (editor->XdropPayload (XDragAndDropTypeCanvasObjects, &two, { 10, 10 }), nullptr);

    // Bound to two parameters: a valid drag (only the count is tested), but the drop does nothing.
    a->XaddDSPParameter (XmakeOwnParameter ("Gains", 3));
    juce::Array<XBaseObject*> one { &viewA };
    EXPECT_TRUE (xinterested (XDragAndDropTypeCanvasObjects, &one));
    EXPECT_EQ (editor->XdropPayload (XDragAndDropTypeCanvasObjects, &one, { 10, 10 }), nullptr);
    EXPECT_TRUE (schematic->XgetChildren().isEmpty());
}

TEST_F (ControlSchematicEditor, OnlyBlocksSystemComponentsWiresAndControlsAreOfInterest)
{
    for (int type : { 2, 5, 8 })
        EXPECT_TRUE (xinterested (type, nullptr)) << type;

    for (int type : { 0, 1, 4, 6, 9, 10, 11, 12, 13, 14 })
        EXPECT_FALSE (xinterested (type, nullptr)) << type;

    EXPECT_EQ (editor->XdropPayload (XDragAndDropTypeIOPoints, numeric, { 10, 10 }), nullptr);
    EXPECT_EQ (editor->XdropPayload (XDragAndDropTypeDSPModule, numeric, { 10, 10 }), nullptr);
    EXPECT_TRUE (schematic->XgetChildren().isEmpty());
}
