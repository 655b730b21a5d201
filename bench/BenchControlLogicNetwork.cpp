#include <benchmark/benchmark.h>

#include "model/registry/XModelClassRegistry.h"
#include "model/ctl/blocks/network/XCTLBUDPIN_CComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

#include <vector>

// A network block's message path without sockets: 1,000 datagrams of 64 bytes handed to a UDP
// server block as its server's processing threads would, then drained one per step.

static void BM_CTLNetworkMessagesThroughABlock (benchmark::State& state)
{
    XregisterModelClasses();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XloadEmbeddedLibraries();

    std::unique_ptr<XControlSchematicContainer> schematic (dynamic_cast<XControlSchematicContainer*> (
        XBaseObject::XcreateObject ((QueltaObjectID) XControlSchematicContainer::C_objectID, nullptr, nullptr)));
    auto* block = dynamic_cast<XCTLBUDPIN_CComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 800003, schematic.get(), nullptr));
    block->XreConstructIOPointsFromDefinition();
    schematic->XaddChild (block);
    block->outputBuffers[0] = 2;
    block->XinitializeProcessControl();   // no port: no socket

    constexpr int tableSize = 16;
    std::vector<juce::var> values ((size_t) tableSize);
    std::vector<juce::var*> pointers ((size_t) tableSize);
    for (size_t i = 0; i < values.size(); ++i)
        pointers[i] = &values[i];
    bool present[tableSize] {}, updated[tableSize] {};

    juce::MemoryBlock datagram (64);
    datagram.fillWith (0x42);
    const int messages = (int) state.range (0);

    for (auto _ : state)
    {
        unsigned char flag = 0;

        for (int i = 0; i < messages; ++i)
            block->XudpMessageHandler (datagram, (unsigned int) datagram.getSize(), &flag);

        juce::Array<juce::String*> targets;
        juce::StringArray texts;

        while (block->XneedToProcessModule (updated))
            block->XprocessControlModule (pointers.data(), present, updated, tableSize, targets, texts);

        benchmark::DoNotOptimize (texts.size());
    }

    state.SetItemsProcessed (state.iterations() * messages);
    block->XcleanupProcessControl();
    schematic.reset();
    XDefinitionLibraryManager::XcleanupLibraries();
}
BENCHMARK (BM_CTLNetworkMessagesThroughABlock)->Arg (1000)->Unit (benchmark::kMillisecond);
