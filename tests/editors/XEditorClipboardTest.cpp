#include "editors/support/XEditorTestSupport.h"

#include "editors/schematic/XSchematicEditor.h"
#include "foundation/text/XLiteral.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

// The editors' clipboard: copies of the selected models, pasted beside, below or across from
// the originals with the wires among them, as one undo step.

using namespace HVTest;

namespace
{
    class EditorClipboard : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            xmakeEditor();
        }

        /** Generic devices (250 x 120) at these positions, selected in this order. */
        juce::Array<XConnectivityComponent*> xselectDevicesAt (std::initializer_list<juce::Point<int>> positions)
        {
            juce::Array<XConnectivityComponent*> devices;
            editor->xdeSelectAll();

            for (auto at : positions)
            {
                devices.add (xaddDevice (C_genericDevice, at.x, at.y));
                editor->XguiComponentMultipleSelectRequestHandler (xtwin (devices.getLast()));
            }

            return devices;
        }

        /** The model of the n-th newest child. */
        XSizableComponent* xnewest (int back = 0)
        {
            const auto& children = project->XgetChildren();
            return dynamic_cast<XSizableComponent*> (children[children.size() - 1 - back]);
        }

        bool xshown (int literal) const
        {
            for (const auto& box : boxes.shown)
                if (box.message == XLiteral::XgetText (literal))
                    return true;

            return false;
        }
    };
}

TEST_F (EditorClipboard, ASingleCopyLandsTwentyThenFortyPixelsAway)
{
    xselectDevicesAt ({ { 100, 100 } });
    editor->XcopySelectedDataModelComponents();

    editor->XpasteSelectedDataModelComponents();
    EXPECT_EQ (juce::Point<int> (xnewest()->x, xnewest()->y), juce::Point<int> (120, 120));
    EXPECT_EQ (editor->selectedComponents.size(), 1) << "the pasted object comes up selected";
    EXPECT_EQ (editor->selectedComponents[0]->model, xnewest());

    editor->XpasteSelectedDataModelComponents();
    EXPECT_EQ (juce::Point<int> (xnewest()->x, xnewest()->y), juce::Point<int> (140, 140));
    EXPECT_TRUE (boxes.shown.empty());
}

TEST_F (EditorClipboard, AColumnIsPastedBesideItAndARowBelowIt)
{
    struct Case { const char* name; std::initializer_list<juce::Point<int>> at; juce::Point<int> offset; };
    const Case cases[] = {
        { "a column: widest + 70", { { 100, 100 }, { 100, 250 }, { 100, 400 } }, { 320, 0 } },
        { "a row: tallest + 10", { { 100, 100 }, { 400, 100 }, { 700, 100 } }, { 0, 130 } },
        { "x 0 lies in a column with what follows", { { 0, 100 }, { 300, 300 } }, { 320, 0 } },
        { "neither: twenty across", { { 100, 100 }, { 400, 300 } }, { 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        project->XclearContainer();
        auto devices = xselectDevicesAt (c.at);
        project->containerWidth = project->containerHeight = 3000;
        editor->XcopySelectedDataModelComponents();
        editor->XpasteSelectedDataModelComponents();

        const auto n = devices.size();
        ASSERT_EQ (project->XgetChildren().size(), 2 * n);

        for (int i = 0; i < n; ++i)
        {
            auto* pasted = xnewest (n - 1 - i);
            EXPECT_EQ (juce::Point<int> (pasted->x, pasted->y) - juce::Point<int> (devices[i]->x, devices[i]->y), c.offset);
        }
    }
}

TEST_F (EditorClipboard, ACopyThatWouldPassTheRightEdgeIsPlacedFlushAndAWiderOneGrowsTheDrawing)
{
    xselectDevicesAt ({ { 100, 100 } });
    editor->XcopySelectedDataModelComponents();
    project->containerWidth = 700;
    XBaseEditor::C_nextPasteOffset = 30;       // 600 pixels across
    editor->XpasteSelectedDataModelComponents();
    EXPECT_EQ (xnewest()->x + xnewest()->width, 700) << "flush with the right edge";

    // Copies wider than the drawing: pasted without a horizontal offset, the drawing widened.
    project->XclearContainer();
    auto devices = xselectDevicesAt ({ { 100, 100 } });
    devices[0]->width = 900;
    xtwin (devices[0])->XobtainDataFromModel();
    editor->XcopySelectedDataModelComponents();
    project->containerWidth = 500;
    editor->XpasteSelectedDataModelComponents();
    EXPECT_EQ (xnewest()->x, 100);
    EXPECT_GE (project->containerWidth, 1000);
}

TEST_F (EditorClipboard, WiresAreRebuiltBetweenCopiesOnlyAndOneUndoTakesThePasteBack)
{
    auto* a = xaddDevice (C_controlDevice, 100, 100);
    auto* b = xaddDevice (C_controlDevice, 400, 100);
    auto* c = xaddDevice (C_controlDevice, 700, 100);
    ASSERT_NE (a->outputPoints[0]->XcreateNewOutputLink (a->componentID, 0, b->componentID, 0), nullptr);
    ASSERT_NE (b->outputPoints[0]->XcreateNewOutputLink (b->componentID, 0, c->componentID, 1), nullptr);

    editor->xdeSelectAll();
    editor->XguiComponentMultipleSelectRequestHandler (xplainTwin (a));
    editor->XguiComponentMultipleSelectRequestHandler (xplainTwin (b));
    editor->XcopySelectedDataModelComponents();
    const auto before = project->XgetUndoBufferSize();
    editor->XpasteSelectedDataModelComponents();

    ASSERT_EQ (project->XgetChildren().size(), 5);
    auto* pastedA = dynamic_cast<XConnectivityComponent*> (xnewest (1));
    auto* pastedB = dynamic_cast<XConnectivityComponent*> (xnewest (0));
    ASSERT_NE (pastedA, nullptr);
    ASSERT_NE (pastedB, nullptr);
    ASSERT_EQ (pastedA->outputPoints[0]->outputLinks.size(), 1) << "the wire between the copies";
    auto* link = dynamic_cast<XLink*> (pastedA->outputPoints[0]->outputLinks[0]);
    EXPECT_EQ (link->destComponentID, pastedB->componentID);
    EXPECT_TRUE (pastedB->outputPoints[0]->outputLinks.isEmpty()) << "no wire to a partner that was not copied";
    EXPECT_EQ (b->outputPoints[0]->outputLinks.size(), 1) << "the original keeps its wire";
    EXPECT_GT (project->XgetUndoBufferSize(), before);
    EXPECT_TRUE (boxes.shown.empty());

    editor->XperformUndo();
    EXPECT_EQ (project->XgetChildren().size(), 3) << "one undo step";
    EXPECT_EQ (c->inputPoints[1]->inputLink != nullptr, true);
}

TEST_F (EditorClipboard, ARefusedObjectShowsText159AndTheRestIsPastedAndKept)
{
    auto devices = xselectDevicesAt ({ { 100, 100 }, { 400, 300 } });
    editor->XcopySelectedDataModelComponents();
    ASSERT_EQ (XBaseEditor::C_globalCopyBuffer.size(), 2);
    dynamic_cast<XSizableComponent*> (XBaseEditor::C_globalCopyBuffer[1])->pasteTargets = XSizableComponent::C_pasteTargetDSPSchematic;

    editor->XpasteSelectedDataModelComponents();
    EXPECT_EQ (project->XgetChildren().size(), 3);
    EXPECT_TRUE (xshown (159));
    EXPECT_EQ (XBaseEditor::C_globalCopyBuffer.size(), 2) << "the clipboard loses nothing";
    EXPECT_EQ (devices[1]->x, 400);
}

TEST_F (EditorClipboard, CopyingNothingEmptiesTheClipboardAndDisablesPaste)
{
    xselectDevicesAt ({ { 100, 100 } });
    editor->XcopySelectedDataModelComponents();
    ASSERT_EQ (XBaseEditor::C_globalCopyBuffer.size(), 1);

    editor->xdeSelectAll();
    editor->XcopySelectedDataModelComponents();
    EXPECT_TRUE (XBaseEditor::C_globalCopyBuffer.isEmpty());

    juce::PopupMenu menu;
    ASSERT_TRUE (editor->XprepareDisplayPopup (&menu));
    juce::PopupMenu::MenuItemIterator items (menu);
    bool pasteSeen = false;

    while (items.next())
        if (items.getItem().itemID == XBaseEditor::C_pasteItemID)
        {
            pasteSeen = true;
            EXPECT_FALSE (items.getItem().isEnabled);
        }

    EXPECT_TRUE (pasteSeen);
}

TEST_F (EditorClipboard, ACopiedDSPModuleKeepsItsPresetsButNotItsThirdPartyControls)
{
    auto* processor = dynamic_cast<XVirentolDSPDevice*> (xaddDevice (700001, 100, 100));   // A0808
    ASSERT_NE (processor, nullptr);
    ASSERT_TRUE (processor->XcreateDefaultChild());
    auto* schematic = processor->XgetSchematic();
    auto* gain = dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic, nullptr));
    ASSERT_NE (gain, nullptr);
    gain->XreConstructIOPointsFromDefinition();
    gain->x = 100;
    gain->y = 400;
    schematic->XaddChild (gain);
    gain->xcreateEmptyPreset (3);
    juce::String configName ("Hall Level");
    ASSERT_TRUE (processor->Xset3rdPartyControlConfig (1, gain->componentID, configName));
    ASSERT_NE (gain->thirdPartyList, nullptr);

    XSchematicEditor schematicEditor (schematic);
    schematicEditor.XinstantiateContainerGUIComponent();
    auto* twin = schematicEditor.XgetTwinOf (gain->componentID);
    ASSERT_NE (twin, nullptr);
    schematicEditor.XguiComponentMultipleSelectRequestHandler (twin);
    schematicEditor.XcopySelectedDataModelComponents();

    ASSERT_EQ (XBaseEditor::C_globalCopyBuffer.size(), 1);
    auto* copy = dynamic_cast<XDSPModuleComponent*> (XBaseEditor::C_globalCopyBuffer[0]);
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->thirdPartyList, nullptr);
    EXPECT_NE (copy->XgetPreset (3), nullptr) << "values and presets travel";
    EXPECT_NE (gain->thirdPartyList, nullptr) << "the original keeps its configuration";

    // The pasted module carries none either; the processor still counts one configuration.
    schematicEditor.XpasteSelectedDataModelComponents();
    auto* pasted = dynamic_cast<XDSPModuleComponent*> (schematic->XgetChildren().getLast());
    ASSERT_NE (pasted, nullptr);
    ASSERT_NE (pasted, gain);
    EXPECT_EQ (pasted->thirdPartyList, nullptr);
    EXPECT_EQ (processor->Xget3rdPartyControlConfigCount(), 1);
}
