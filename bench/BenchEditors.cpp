#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/project/XProjectEditor.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/components/XSizableComponent.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The project editor on a large system drawing: 1,000 device blocks (generic devices, whose
// block the view registry builds) in rows of 40.

namespace
{
    constexpr int C_numBlocks = 1000;
    constexpr int C_genericDevice = 701004;
    constexpr int C_projectObjectID = 130001;

    struct XBenchEditorWorld
    {
        XBenchEditorWorld()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XSystemSetting::C_Singleton.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 0;
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
        }

        static XBenchEditorWorld& XgetInstance()
        {
            static XBenchEditorWorld C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
    };

    /** A project of n generic devices and its editor with every block shown. */
    struct XBenchDrawing
    {
        explicit XBenchDrawing (int n, bool withGrid = false)
        {
            XBenchEditorWorld::XgetInstance();
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_projectObjectID,
                                                                                        nullptr, nullptr)));
            project->loading = true;    // built like a loaded file: no undo entries

            for (int i = 0; i < n; ++i)
            {
                auto device = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) C_genericDevice,
                                                                                          project.get(), nullptr);
                device->x = 10 + (i % 40) * 260;
                device->y = 10 + (i / 40) * 130;
                project->XaddChild (device.release());
            }

            project->loading = false;
            project->XresizeDocumentContainerBasedOnChild();

            if (withGrid)
                XBaseEditor::XinstallSidePanelDisplays (&grid, nullptr);

            editor = std::make_unique<XProjectEditor> (project.get());
        }

        ~XBenchDrawing()
        {
            XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
            XBaseEditor::XclearCopyBuffer();
            editor.reset();
            project.reset();
        }

        void xselectAll()
        {
            editor->xdeSelectAll();

            for (auto* child : editor->XgetChildren())
                editor->XguiComponentMultipleSelectRequestHandler (child);
        }

        XObjectPropertyDisplay grid;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XProjectEditor> editor;
    };

    juce::MouseEvent xmouse (juce::Component& target, juce::Point<float> downAt, juce::Point<float> at)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target,
                                 juce::Time::getCurrentTime(), downAt, juce::Time::getCurrentTime(), 1, at != downAt);
    }
}

// Twins of 1,000 blocks made through the factory and shown.
static void BM_EditorTwinsBuilt1000 (benchmark::State& state)
{
    std::unique_ptr<XBenchDrawing> drawing;

    for (auto _ : state)
    {
        state.PauseTiming();
        drawing.reset();
        drawing = std::make_unique<XBenchDrawing> (C_numBlocks);
        state.ResumeTiming();
        drawing->editor->XinstantiateContainerGUIComponent();
    }
}
BENCHMARK (BM_EditorTwinsBuilt1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

// A band drawn upwards across the whole drawing selects all 1,000 blocks.
static void BM_EditorBandSelectAll1000 (benchmark::State& state)
{
    XBenchDrawing drawing (C_numBlocks);
    auto& editor = *drawing.editor;
    editor.XinstantiateContainerGUIComponent();
    const juce::Point<float> from ((float) editor.getWidth() - 1.0f, (float) editor.getHeight() - 1.0f), to (1.0f, 1.0f);

    for (auto _ : state)
    {
        editor.mouseDown (xmouse (editor, from, from));
        editor.XmouseFilterEventHandler (QueltaMouseEventSelectionDrag, (int) from.x, (int) from.y, (int) (to.x - from.x), (int) (to.y - from.y));
        editor.mouseUp (xmouse (editor, from, to));

        if (editor.selectedComponents.size() != C_numBlocks)
            state.SkipWithError ("not every block was selected");
    }
}
BENCHMARK (BM_EditorBandSelectAll1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));

// One arrow-key step of all 1,000 blocks: a whole gesture with its undo group and the grid
// reloaded with 1,000 objects.
static void BM_EditorArrowMove1000 (benchmark::State& state)
{
    XBenchDrawing drawing (C_numBlocks, true);
    auto& editor = *drawing.editor;
    editor.XinstantiateContainerGUIComponent();
    drawing.xselectAll();
    bool right = true;

    auto* first = dynamic_cast<XSizableComponent*> (drawing.project->XgetChildren()[0]);

    for (auto _ : state)
    {
        const auto before = first->x;
        editor.keyPressed (juce::KeyPress (right ? juce::KeyPress::rightKey : juce::KeyPress::leftKey));

        if (first->x == before)
            state.SkipWithError ("the blocks did not move");

        right = ! right;
    }
}
BENCHMARK (BM_EditorArrowMove1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));

// One coalesced drag event applied to 1,000 selected blocks (after the gesture's first event,
// which records the undo group).
static void BM_EditorDragEvent1000 (benchmark::State& state)
{
    XBenchDrawing drawing (C_numBlocks);
    auto& editor = *drawing.editor;
    editor.XinstantiateContainerGUIComponent();
    drawing.xselectAll();
    editor.XguiComponentStartMoveResizeRequestHandler();
    editor.xapplyMoveEvent (0, 10, 0, 0);
    int step = 0;

    for (auto _ : state)
    {
        step = step == 20 ? 10 : 20;
        editor.XguiComponentDragRequestHandler (0, step, 0, 0);
        XMouseMoveEventFilter::XgetInstance().timerCallback();

        if (editor.lastDelta[1] != step)
            state.SkipWithError ("the blocks did not move");
    }

    editor.XguiComponentEndMoveResizeRequestHandler();
}
BENCHMARK (BM_EditorDragEvent1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (20));

// Paste of 500 copied blocks as one undo group, and the undo that takes it back.
static void BM_EditorPaste500 (benchmark::State& state)
{
    std::unique_ptr<XBenchDrawing> drawing;

    for (auto _ : state)
    {
        state.PauseTiming();
        drawing.reset();
        drawing = std::make_unique<XBenchDrawing> (C_numBlocks / 2);
        drawing->editor->XinstantiateContainerGUIComponent();
        drawing->xselectAll();
        drawing->editor->XcopySelectedDataModelComponents();
        state.ResumeTiming();
        drawing->editor->XpasteSelectedDataModelComponents();

        if (drawing->project->XgetChildren().size() != C_numBlocks)
            state.SkipWithError ("the paste did not add 500 blocks");
    }
}
BENCHMARK (BM_EditorPaste500)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

static void BM_EditorUndoPaste500 (benchmark::State& state)
{
    std::unique_ptr<XBenchDrawing> drawing;

    for (auto _ : state)
    {
        state.PauseTiming();
        drawing.reset();
        drawing = std::make_unique<XBenchDrawing> (C_numBlocks / 2);
        drawing->editor->XinstantiateContainerGUIComponent();
        drawing->xselectAll();
        drawing->editor->XcopySelectedDataModelComponents();
        drawing->editor->XpasteSelectedDataModelComponents();
        state.ResumeTiming();
        drawing->editor->XperformUndo();

        if (drawing->project->XgetChildren().size() != C_numBlocks / 2)
            state.SkipWithError ("the undo did not take the paste back");
    }
}
BENCHMARK (BM_EditorUndoPaste500)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

// Delete of all 1,000 blocks in one undo group.
static void BM_EditorDelete1000 (benchmark::State& state)
{
    std::unique_ptr<XBenchDrawing> drawing;

    for (auto _ : state)
    {
        state.PauseTiming();
        drawing.reset();
        drawing = std::make_unique<XBenchDrawing> (C_numBlocks);
        drawing->editor->XinstantiateContainerGUIComponent();
        drawing->xselectAll();
        state.ResumeTiming();
        drawing->editor->XguiComponentDeleteRequestHandler();

        if (! drawing->project->XgetChildren().isEmpty())
            state.SkipWithError ("blocks were left");
    }
}
BENCHMARK (BM_EditorDelete1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

//==============================================================================
// The property grid and the component palette.

// The grid reloaded from the editor's selection of one device / of 1,000 devices.
static void BM_GridRefreshSelected (benchmark::State& state)
{
    XBenchDrawing drawing (C_numBlocks, true);
    auto& editor = *drawing.editor;
    editor.XinstantiateContainerGUIComponent();
    drawing.grid.layoutWidth = 240;

    if (state.range (0) == 1)
        editor.XguiComponentSingleSelectRequestHandler (editor.XgetChildren()[0]);
    else
        drawing.xselectAll();

    for (auto _ : state)
        editor.xupdatePropertyEditor (true);

    if (drawing.grid.XgetNumSelectedObjects() != (int) state.range (0))
        state.SkipWithError ("the grid does not hold the selection");
}
BENCHMARK (BM_GridRefreshSelected)->Arg (1)->Arg (1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (20));

// One edit (X) on 1,000 selected devices: the undo group of 1,000 copies, the updates and the
// reload.
static void BM_GridEdit1000 (benchmark::State& state)
{
    XBenchDrawing drawing (C_numBlocks, true);
    auto& editor = *drawing.editor;
    editor.XinstantiateContainerGUIComponent();
    drawing.xselectAll();
    editor.xupdatePropertyEditor (true);
    auto* first = dynamic_cast<XSizableComponent*> (drawing.project->XgetChildren()[0]);
    int x = 100;

    for (auto _ : state)
    {
        x = x == 100 ? 200 : 100;
        juce::var value (x);
        drawing.grid.XpropertyDataChangedHandler (3, value);

        if (first->x != x)
            state.SkipWithError ("the edit did not reach the devices");
    }
}
BENCHMARK (BM_GridEdit1000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));

// The palette built from the embedded libraries.
static void BM_PaletteBuild (benchmark::State& state)
{
    XBenchEditorWorld::XgetInstance();

    for (auto _ : state)
    {
        XComponentSelectionDisplay palette;
        benchmark::DoNotOptimize (palette.XgetTreeRoot (XComponentSelectionDisplay::C_brandTree));
    }
}
BENCHMARK (BM_PaletteBuild)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));

// One keystroke in the search box on the system tree ("mi" and "mix" in turn).
static void BM_PaletteSearchKeystroke (benchmark::State& state)
{
    XBenchEditorWorld::XgetInstance();
    XComponentSelectionDisplay palette;
    palette.setSize (240, 800);
    palette.XsetSelectionTree (QueltaSelectionPanelTreeItemsSystem);
    bool longer = true;

    for (auto _ : state)
    {
        palette.XgetSearchBox().setText (longer ? "mix" : "mi", false);
        palette.textEditorTextChanged (palette.XgetSearchBox());
        longer = ! longer;
    }

    if (! palette.XisSearchActive())
        state.SkipWithError ("no search ran");
}
BENCHMARK (BM_PaletteSearchKeystroke)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (100));

// Switching the shown tree between the system drawing's and the DSP schematic's.
static void BM_PaletteTreeSwitch (benchmark::State& state)
{
    XBenchEditorWorld::XgetInstance();
    XComponentSelectionDisplay palette;
    palette.setSize (240, 800);
    bool system = true;

    for (auto _ : state)
    {
        palette.XsetSelectionTree (system ? QueltaSelectionPanelTreeItemsSystem : QueltaSelectionPanelTreeItemsDSP);
        system = ! system;
    }
}
BENCHMARK (BM_PaletteTreeSwitch)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (100));
