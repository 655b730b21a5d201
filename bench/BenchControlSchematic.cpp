#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/core/connectivity/XIO.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

#include <algorithm>
#include <optional>
#include <vector>

// The two control-logic compile steps over a chain of blocks (a timer feeding n - 1 NOT blocks)
// and over a wide random graph; and adding the blocks of a chain to the schematic one by one, as
// a paste or a project made from devices does. Every size is timed at 500, 2,000, 8,000 and
// 32,000 blocks: the times must grow linearly with the block count.

namespace
{
    constexpr int C_timer = 800105;
    constexpr int C_not = 800102;
    constexpr int C_and = 800100;

    std::unique_ptr<XControlSchematicContainer> xemptySchematic()
    {
        XregisterModelClasses();
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
        XDefinitionLibraryManager::XcleanupLibraries();
        XDefinitionLibraryManager::XloadEmbeddedLibraries();

        return std::unique_ptr<XControlSchematicContainer> (dynamic_cast<XControlSchematicContainer*> (
            XBaseObject::XcreateObject ((QueltaObjectID) XControlSchematicContainer::C_objectID, nullptr, nullptr)));
    }

    XCTLCompilableComponent* xnewBlock (XControlSchematicContainer& schematic, int type, int position)
    {
        auto* block = dynamic_cast<XCTLCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) type, &schematic, nullptr));

        if (type == C_and)
            block->numInGroups = 2;

        block->XreConstructIOPointsFromDefinition();
        // Blocks spread over a grid, as a paste lays them out.
        block->x = 40 + (position % 100) * 120;
        block->y = 40 + (position / 100) * 80;
        return block;
    }

    void xwire (XCTLCompilableComponent* from, XCTLCompilableComponent* to, int input)
    {
        from->XgetOutputPoint (0)->XcreateNewOutputLink (from->componentID, 0, to->componentID, input);
    }

    std::unique_ptr<XControlSchematicContainer> xchain (int length)
    {
        auto schematic = xemptySchematic();
        const XDocumentContainer::XBulkAdd bulk (*schematic);
        XCTLCompilableComponent* previous = nullptr;

        for (int i = 0; i < length; ++i)
        {
            auto* block = xnewBlock (*schematic, i == 0 ? C_timer : C_not, i);
            schematic->XaddChild (block);

            if (previous != nullptr)
                xwire (previous, block, 0);

            previous = block;
        }

        return schematic;
    }

    /** One timer per 16 blocks, the others two-input AND blocks each fed by two blocks chosen at
        random among those added before it: many blocks per level, few levels. */
    std::unique_ptr<XControlSchematicContainer> xwideGraph (int count)
    {
        auto schematic = xemptySchematic();
        const XDocumentContainer::XBulkAdd bulk (*schematic);
        juce::Random random (33);
        std::vector<XCTLCompilableComponent*> blocks;

        for (int i = 0; i < count; ++i)
        {
            const bool source = i < 16 || i % 16 == 0;
            auto* block = xnewBlock (*schematic, source ? C_timer : C_and, i);
            schematic->XaddChild (block);

            if (! source)
                for (int input = 0; input < 2; ++input)
                    xwire (blocks[(size_t) random.nextInt ((int) blocks.size())], block, input);

            blocks.push_back (block);
        }

        return schematic;
    }

    /** Writes a buffer far larger than the last-level cache, so that the next compile finds
        none of the schematic's objects cached, as the first compile after an edit does. */
    void xevictCaches()
    {
        static std::vector<char> buffer ((size_t) 256 << 20);
        static char fill = 0;
        std::fill (buffer.begin(), buffer.end(), ++fill);
        benchmark::DoNotOptimize (buffer.data());
        benchmark::ClobberMemory();
    }

    /** The block count of a pre-compile benchmark: its argument (a check run stops at 2,000). */
    int xblocks (const benchmark::State& state)
    {
        return xbenchCapped (state.range (0), 2000);
    }

    void xpreCompile (benchmark::State& state, XControlSchematicContainer& schematic, bool cold)
    {
        for (auto _ : state)
        {
            if (cold)
            {
                state.PauseTiming();
                xevictCaches();
                state.ResumeTiming();
            }

            juce::Array<XCTLCompilableComponent*> order;
            juce::uint16 logicCounter = 0;
            QueltaResultStatus status = QueltaResultStatusOkay;
            juce::String message;

            if (! schematic.XpreCompileWithOwnAllocators (order, logicCounter, status, message))
                state.SkipWithError ("pre-compile failed");

            benchmark::DoNotOptimize (order.size());
        }

        state.SetComplexityN (xblocks (state));
        // Seconds per block: the figure that must stay flat as the schematic grows.
        state.counters["per_block"] = benchmark::Counter ((double) xblocks (state),
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
    }
}

static void BM_ControlSchematicPreCompile (benchmark::State& state)
{
    auto schematic = xchain (xblocks (state));
    xpreCompile (state, *schematic, false);
}
BENCHMARK (BM_ControlSchematicPreCompile)->Arg (500)->Arg (2000)->Arg (8000)->Arg (32000)
    ->Unit (benchmark::kMillisecond)->Complexity();

static void BM_ControlSchematicPreCompileWideGraph (benchmark::State& state)
{
    auto schematic = xwideGraph (xblocks (state));
    xpreCompile (state, *schematic, false);
}
BENCHMARK (BM_ControlSchematicPreCompileWideGraph)->Arg (500)->Arg (2000)->Arg (8000)->Arg (32000)
    ->Unit (benchmark::kMillisecond)->Complexity();

// The same compiles with the caches emptied before each one. A fixed number of iterations: the
// emptying is not timed, and would otherwise run thousands of times at the small sizes.
static void BM_ControlSchematicPreCompileCold (benchmark::State& state)
{
    auto schematic = xchain (xblocks (state));
    xpreCompile (state, *schematic, true);
}
BENCHMARK (BM_ControlSchematicPreCompileCold)->Arg (500)->Arg (2000)->Arg (8000)->Arg (32000)
    ->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (20))->Complexity();

static void BM_ControlSchematicPreCompileWideGraphCold (benchmark::State& state)
{
    auto schematic = xwideGraph (xblocks (state));
    xpreCompile (state, *schematic, true);
}
BENCHMARK (BM_ControlSchematicPreCompileWideGraphCold)->Arg (500)->Arg (2000)->Arg (8000)->Arg (32000)
    ->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (20))->Complexity();

namespace
{
    /** Adds n blocks one by one (each a full add: ID, name, undo entry), inside a bulk add as a
        paste or a project made from devices does, or each add fitting the document on its own. */
    void xaddBlocks (benchmark::State& state, bool bulk)
    {
        const int count = xblocks (state);

        for (auto _ : state)
        {
            state.PauseTiming();
            auto schematic = xemptySchematic();
            std::vector<XCTLCompilableComponent*> blocks;

            for (int i = 0; i < count; ++i)
                blocks.push_back (xnewBlock (*schematic, i == 0 ? C_timer : C_not, i));

            state.ResumeTiming();
            {
                std::optional<XDocumentContainer::XBulkAdd> scope;

                if (bulk)
                    scope.emplace (*schematic);

                for (auto* block : blocks)
                    schematic->XaddChild (block);
            }
            state.PauseTiming();
            schematic.reset();
            state.ResumeTiming();
        }

        state.SetComplexityN (count);
    }
}

static void BM_ControlSchematicAddBlocksOneByOne (benchmark::State& state)
{
    xaddBlocks (state, true);
}
BENCHMARK (BM_ControlSchematicAddBlocksOneByOne)->Arg (500)->Arg (2000)->Arg (8000)->Arg (32000)
    ->Unit (benchmark::kMillisecond)->Complexity();

/** The same adds without a bulk add: every add looks at every child (quadratic). */
static void BM_ControlSchematicAddBlocksEachFitting (benchmark::State& state)
{
    xaddBlocks (state, false);
}
BENCHMARK (BM_ControlSchematicAddBlocksEachFitting)->Arg (500)->Arg (2000)->Arg (8000)->Unit (benchmark::kMillisecond);

/** The parameters and meters of a chain written into a netlist image. A NOT block has two meters
    and the timer one, so 1,024 blocks (2,047 meters) is the longest chain a compile takes under
    the meter limit (2,048); the compile must succeed for the time to count. */
static void BM_ControlSchematicNetlistParameters (benchmark::State& state)
{
    auto schematic = xchain ((int) state.range (0));
    juce::uint32 written = 0, writtenMeters = 0;

    for (auto _ : state)
    {
        XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
        image->XinitializeNetlistHeader (1, 1);
        juce::uint32 parameters = 0, meters = 0;
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;

        if (! schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message)
            || status != QueltaResultStatusOkay)
        {
            state.SkipWithError (("the parameters were not written: " + message).toRawUTF8());
            break;
        }

        written = parameters;
        writtenMeters = meters;
    }

    state.counters["parameters"] = written;
    state.counters["meters"] = writtenMeters;
}
BENCHMARK (BM_ControlSchematicNetlistParameters)->Arg (500)->Arg (1024)->Unit (benchmark::kMillisecond);
