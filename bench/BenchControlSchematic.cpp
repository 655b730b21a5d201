#include <benchmark/benchmark.h>

#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/core/connectivity/XIO.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

// The two control-logic compile steps over a chain of blocks: a timer feeding n - 1 NOT blocks.

namespace
{
    std::unique_ptr<XControlSchematicContainer> xchain (int length)
    {
        XregisterModelClasses();
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
        XDefinitionLibraryManager::XcleanupLibraries();
        XDefinitionLibraryManager::XloadEmbeddedLibraries();

        std::unique_ptr<XControlSchematicContainer> schematic (dynamic_cast<XControlSchematicContainer*> (
            XBaseObject::XcreateObject ((QueltaObjectID) XControlSchematicContainer::C_objectID, nullptr, nullptr)));
        XCTLCompilableComponent* previous = nullptr;

        for (int i = 0; i < length; ++i)
        {
            auto* block = dynamic_cast<XCTLCompilableComponent*> (
                XBaseObject::XcreateObject ((QueltaObjectID) (i == 0 ? 800105 : 800102), schematic.get(), nullptr));
            block->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (block);

            if (previous != nullptr)
                previous->XgetOutputPoint (0)->XcreateNewOutputLink (previous->componentID, 0, block->componentID, 0);

            previous = block;
        }

        return schematic;
    }
}

static void BM_ControlSchematicPreCompile (benchmark::State& state)
{
    auto schematic = xchain ((int) state.range (0));

    for (auto _ : state)
    {
        juce::Array<XCTLCompilableComponent*> order;
        juce::uint16 logicCounter = 0;
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
        benchmark::DoNotOptimize (schematic->XpreCompileWithOwnAllocators (order, logicCounter, status, message));
    }
}
BENCHMARK (BM_ControlSchematicPreCompile)->Arg (500)->Arg (2000)->Unit (benchmark::kMillisecond);

static void BM_ControlSchematicNetlistParameters (benchmark::State& state)
{
    auto schematic = xchain ((int) state.range (0));

    for (auto _ : state)
    {
        XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
        image->XinitializeNetlistHeader (1, 1);
        juce::uint32 parameters = 0, meters = 0;
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
        benchmark::DoNotOptimize (schematic->XgenerateNetlistParam (parameters, meters, image.get(), status, message));
    }
}
BENCHMARK (BM_ControlSchematicNetlistParameters)->Arg (500)->Arg (2000)->Unit (benchmark::kMillisecond);
