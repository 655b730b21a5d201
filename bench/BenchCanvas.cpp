#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/devices/XVirentolDeviceGUIComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XCanvasTestHost.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XUndoableContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_set>

// The schematic canvas on large drawings: opening (views, routes, the first full-HD paint),
// one auto-route between two blocks of 256 wired points, one drag step, a loop drop on a long
// chain, and a device block's menu with every preset and many mapping candidates.

namespace
{
    struct XBenchCanvasWorld
    {
        XBenchCanvasWorld()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
        }

        static XBenchCanvasWorld& XgetInstance()
        {
            static XBenchCanvasWorld C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
    };

    /** Warnings answered at once (the loop warning), counted. */
    class XQuietBoxes : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                                  const juce::String&, const juce::String&) override
        {
            ++warnings;
            return true;
        }

        int warnings = 0;
    };

    /** A block whose loop check walks the model's wires without recursion, as the DSP and
        control-logic modules do. */
    class XChainBlock : public XConnectivityComponent
    {
    public:
        bool XcheckLinkLoop (XComponent* target, bool, unsigned int) override
        {
            juce::Array<XConnectivityComponent*> pending { this };
            std::unordered_set<XConnectivityComponent*> seen;

            while (! pending.isEmpty())
            {
                auto* block = pending.removeAndReturn (pending.size() - 1);

                if (! seen.insert (block).second)
                    continue;

                if (block == target)
                    return false;

                for (auto* point : block->outputPoints)
                    if (point != nullptr)
                        for (auto* item : point->outputLinks)
                            if (auto* link = dynamic_cast<XLink*> (item); link != nullptr && link->destComponent != nullptr)
                                pending.add (link->destComponent);
            }

            return true;
        }
    };

    /** A drawing of plain blocks with one point type, and the test host showing it. */
    struct XBenchSchematic
    {
        XBenchSchematic()
        {
            XBenchCanvasWorld::XgetInstance();
            previous = XMessageBox::XsetPresenter (&boxes);
        }

        ~XBenchSchematic()
        {
            host.XclearViews();
            XMessageBox::XsetPresenter (previous);
        }

        XConnectivityComponent& xaddBlock (int bx, int by, int inputs, int outputs)
        {
            auto* block = new XChainBlock();
            block->componentID = (unsigned short) (container.XgetChildren().size() + 1);
            block->guiObjectID = (QueltaObjectID) 500001;
            block->x = bx;
            block->y = by;
            block->width = 100;
            block->height = juce::jmax (60, 35 + 10 * juce::jmax (inputs, outputs) + 20);

            auto add = [block] (bool input, int number)
            {
                auto* point = new XIO();
                point->guiObjectID = (QueltaObjectID) 500100;
                point->direction = input ? QueltaIOBehaviorInput : QueltaIOBehaviorOutput;
                point->pointType = (QueltaIOType) 0;
                point->number = number;
                point->parent = block;
                (input ? block->inputPoints : block->outputPoints).add (point);
                (input ? block->numInPoints : block->numOutPoints)++;
            };

            for (int i = 0; i < inputs; ++i)
                add (true, i);

            for (int i = 0; i < outputs; ++i)
                add (false, i);

            container.XaddChild (block);
            block->parent = &container;
            block->XupdateParentContainer (&container);
            blocks.add (block);
            return *block;
        }

        /** A model link from an output to an input, with no geometry (routed when shown). */
        void xlink (XConnectivityComponent& from, int output, XConnectivityComponent& to, int input)
        {
            from.outputPoints[output]->XcreateNewOutputLink (from.componentID, output, to.componentID, input);
        }

        /** Shows the drawing; the canvas is the full-HD window. */
        void xshow()
        {
            host.canvas.setSize (1920, 1080);
            host.XshowContainer (container);
        }

        void xpaint()
        {
            juce::Image image (juce::Image::RGB, 1920, 1080, true);
            juce::Graphics g (image);
            host.canvas.paintEntireComponent (g, false);
        }

        XGUIConnectivityComponent* xview (XConnectivityComponent& block)   { return host.XgetBlock (block.componentID); }

        XUndoableContainer container;
        HVTest::XCanvasTestHost host;
        XQuietBoxes boxes;
        XMessageBoxPresenter* previous = nullptr;
        juce::Array<XConnectivityComponent*> blocks;
    };

    /** n blocks in rows of 40, each output of a block wired to the next block's inputs. */
    void xbuildGrid (XBenchSchematic& s, int n)
    {
        for (int i = 0; i < n; ++i)
            s.xaddBlock (40 + (i % 40) * 160, 40 + (i / 40) * 120, 2, 2);

        for (int i = 0; i + 1 < n; ++i)
            for (int k = 0; k < 2; ++k)
                s.xlink (*s.blocks[i], k, *s.blocks[i + 1], k);
    }
}

//==============================================================================
static void BM_CanvasOpenLargeDrawing (benchmark::State& state)
{
    const auto n = xbenchCapped (state.range (0), 1000);

    for (auto _ : state)
    {
        state.PauseTiming();
        auto s = std::make_unique<XBenchSchematic>();
        xbuildGrid (*s, n);
        state.ResumeTiming();

        s->xshow();
        s->xpaint();

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }

    state.counters["blocks"] = n;
    state.counters["wires"] = 2 * (n - 1);
}
BENCHMARK (BM_CanvasOpenLargeDrawing)->Arg (1000)->Arg (4000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (2));

// One wire routed afresh: the second block lies 20 pixels lower, so no wire runs straight and
// each route looks for a free column past the 255 other wires' corners. The wire forgets its
// route before each step (a routed wire keeps its route, which would measure nothing).
static void BM_CanvasAutoRouteBetweenWideBlocks (benchmark::State& state)
{
    XBenchSchematic s;
    auto& a = s.xaddBlock (100, 100, 0, 256);
    auto& b = s.xaddBlock (600, 120, 256, 0);

    for (int i = 0; i < 256; ++i)
        s.xlink (a, i, b, i);

    for (int i = 0; i < (int) state.range (0); ++i)
        s.xaddBlock (1000 + (i % 40) * 160, 3000 + (i / 40) * 120, 2, 2);

    s.xshow();
    auto* wire = dynamic_cast<XGUILink*> (s.xview (a)->outputViews[128]->outputLinks.getFirst());

    if (wire == nullptr)
    {
        state.SkipWithError ("no wire view on output 128");
        return;
    }

    for (auto _ : state)
    {
        // Without its old corners the wire does not hold a lane itself: every step finds the
        // same column.
        wire->routed = false;
        wire->cornerCount = 0;
        wire->xautoRouteLink();
        benchmark::DoNotOptimize (wire->cornerX[0]);
    }

    if (wire->routeKind != 2 || wire->cornerCount != 2)
        state.SkipWithError ("the wire was not routed through a column");

    state.counters["otherBlocks"] = (double) state.range (0);
    state.counters["column"] = wire->cornerX[0];
}
BENCHMARK (BM_CanvasAutoRouteBetweenWideBlocks)->Arg (0)->Arg (1000)->Unit (benchmark::kMicrosecond);

static void BM_CanvasDragStep (benchmark::State& state)
{
    const auto movedBlocks = (int) state.range (0);
    const auto wiresPerBlock = (int) state.range (1);
    XBenchSchematic s;
    auto& hub = s.xaddBlock (100, 100, 0, wiresPerBlock);
    juce::Array<XConnectivityComponent*> moved;

    for (int i = 0; i < movedBlocks; ++i)
    {
        auto& block = s.xaddBlock (400 + (i % 10) * 160, 100 + (i / 10) * 700, wiresPerBlock, 0);
        moved.add (&block);

        for (int k = 0; k < wiresPerBlock; ++k)
            if (i == 0)
                s.xlink (hub, k, block, k);
    }

    // Further wires between the moved blocks' own neighbours for the larger case.
    if (movedBlocks > 1)
        for (int i = 0; i + 1 < movedBlocks; ++i)
        {
            auto& from = s.xaddBlock (200, 2000 + i * 10, 0, wiresPerBlock);

            for (int k = 0; k < wiresPerBlock; ++k)
                s.xlink (from, k, *moved[i + 1], k);
        }

    s.xshow();
    s.host.XclearSelection();

    for (auto* block : moved)
        if (auto* view = s.xview (*block))
            view->XtriggerContainerToggleSelect();

    s.host.XguiComponentStartMoveResizeRequestHandler();
    auto step = 10;

    for (auto _ : state)
    {
        s.host.XguiComponentDragRequestHandler (step, 0, 0, 0);
        juce::Image image (juce::Image::RGB, 1920, 1080, true);
        juce::Graphics g (image);
        s.host.canvas.paintEntireComponent (g, false);
        step = -step;
    }

    s.host.XguiComponentEndMoveResizeRequestHandler();
    state.counters["movedBlocks"] = movedBlocks;
}
BENCHMARK (BM_CanvasDragStep)->Args ({ 1, 64 })->Args ({ 100, 4 })->Unit (benchmark::kMillisecond);

static void BM_CanvasLoopDropOnChain (benchmark::State& state)
{
    const auto n = xbenchCapped (state.range (0), 1000);
    XBenchSchematic s;

    for (int i = 0; i < n; ++i)
        s.xaddBlock (40 + (i % 40) * 160, 40 + (i / 40) * 120, 1, 1);

    for (int i = 0; i + 1 < n; ++i)
        s.xlink (*s.blocks[i], 0, *s.blocks[i + 1], 0);

    s.xshow();
    auto* last = s.xview (*s.blocks[n - 1]);
    auto* first = s.xview (*s.blocks[0]);

    for (auto _ : state)
    {
        s.host.XclearSelection();
        last->outputViews[0]->XtriggerContainerToggleSelect();

        if (last->outputViews[0]->XcollectDraggedPoints() && first->inputViews[0]->XacceptDraggedPoints())
            first->inputViews[0]->XdropDraggedPoints();
        else
            first->inputViews[0]->XclearDropTargets();
    }

    state.counters["warnings"] = s.boxes.warnings;
    state.counters["chain"] = n;
}
BENCHMARK (BM_CanvasLoopDropOnChain)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

static void BM_DeviceMenuWithEveryPresetAndManyCandidates (benchmark::State& state)
{
    XBenchCanvasWorld::XgetInstance();
    XProjectContainer project;

    for (int n = 0; n < 200; ++n)
        project.XgetPresetContainer()->XaddProjectPresetData ((juce::uint16) n, "Preset " + juce::String (n), false);

    auto* device = new XDevoziDSPDevice();
    device->objectID = (QueltaObjectID) 701001;
    device->parent = &project;
    device->XobjectInitialize();
    project.XaddChild (device);

    juce::OwnedArray<XDeviceID> identities;
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    registry.XsetWriteDeviceList (false);

    for (int i = 0; i < 100; ++i)
    {
        auto* identity = identities.add (new XDeviceID());
        identity->deviceID = (juce::uint64) (0x1000 + i);
        identity->name = "Processor " + juce::String (i);
        identity->modelName = device->XgetDevicePhysicalModelName();
        auto* physical = new XPhysicalDevice();
        physical->proxyIdentity = identity;
        physical->proxyOnline = true;
        registry.XaddDevice (0x1000 + i, physical);
    }

    XVirentolDeviceGUIComponent block (device);
    block.XobjectInitialize();

    for (auto _ : state)
    {
        juce::PopupMenu menu;
        block.XpreparePopup (&menu);
        benchmark::DoNotOptimize (menu.getNumItems());
    }

    state.counters["candidates"] = block.mappingCandidates.size();
    registry.XclearDevices();
}
BENCHMARK (BM_DeviceMenuWithEveryPresetAndManyCandidates)->Unit (benchmark::kMillisecond);
