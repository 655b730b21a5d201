#include <benchmark/benchmark.h>

#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/points/XLocalLink.h"

// The work that grows with the size of a DSP schematic: levelling a long chain of modules (the
// walk is linear and uses no recursion), levelling wires that split and join again (a module is
// looked at once per wired input until its last source is levelled) and writing and reading a
// large value set (a 64-channel module with 32 bands: 2,048 values).

namespace
{
    constexpr int C_plainID = 5;
    constexpr int C_sourceID = 6;

    void xaddModuleDefinition (int id, const char* flags, const char* parameters)
    {
        const auto xml = juce::String ("<DEFINITION ID=\"") + juce::String (id) + "\" NAME=\"BENCH_" + juce::String (id) + "\" " + flags
                         + "><IO G_1_T_0_IN=\"1\" G_1_T_0_OUT=\"1\" IN_1_TO_64=\"TRUE\"/>" + parameters + "</DEFINITION>";
        auto element = juce::parseXML (xml);
        auto* definition = new XDSPModuleDefinition();
        definition->XloadXML (element.get());
        XDefinitionLibraryManager::XaddDefinition (std::unique_ptr<XObjectDefinition> (definition));
    }

    void xprepare()
    {
        XregisterModelClasses();
        XDefinitionLibraryManager::XcleanupLibraries();
        xaddModuleDefinition (C_sourceID, "IS_SIGNAL_SOURCE=\"TRUE\"", "");
        xaddModuleDefinition (C_plainID, "IS_USE_AUX=\"TRUE\"",
                              "<DSP_PARAMETER ID=\"1\" NAME=\"Gain\" MODTYPE=\"3\" DUPLICATE_POLICY=\"CHANNEL_AUX\" VT=\"2\" DEFAULT=\"0.5\"/>");
    }

    XDSPCompilableComponent* xmodule (int id, int channels = 1)
    {
        auto* module = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) id, nullptr, nullptr));
        module->numInGroups = channels;
        module->XreConstructIOPointsFromDefinition();
        return module;
    }

    void xwire (XDSPCompilableComponent* from, XDSPCompilableComponent* to, int input)
    {
        auto* link = new XLocalAudioLink();
        link->sourceComponent = from;
        link->destComponent = to;
        link->destComponentID = to->componentID;
        link->destIndex = input;
        link->parent = from->XgetOutputPoint (0);
        from->XgetOutputPoint (0)->XaddOutputLink (link);
        to->XgetInputPoint (input)->XaddInputLink (link);
    }
}

static void BM_LevelChainOfModules (benchmark::State& state)
{
    xprepare();
    const auto length = (int) state.range (0);
    juce::OwnedArray<XDSPCompilableComponent> chain;

    for (int i = 0; i < length; ++i)
    {
        auto* module = chain.add (xmodule (i == 0 ? C_sourceID : C_plainID));
        module->componentID = (juce::uint16) (i + 1);

        if (i == 0)
            continue;

        auto* from = chain[i - 1];
        auto* link = new XLocalAudioLink();
        link->sourceComponent = from;
        link->destComponent = module;
        link->destComponentID = module->componentID;
        link->parent = from->XgetOutputPoint (0);
        from->XgetOutputPoint (0)->XaddOutputLink (link);
        module->XgetInputPoint (0)->XaddInputLink (link);
    }

    for (auto _ : state)
    {
        for (auto* module : chain)
            module->XresetCompileState();

        benchmark::DoNotOptimize (chain.getFirst()->XcompileObject());
    }

    state.SetItemsProcessed (state.iterations() * length);
    chain.clear();
    XDefinitionLibraryManager::XcleanupLibraries();
}
BENCHMARK (BM_LevelChainOfModules)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);

// Stages of a 64-way split whose branches (1 to 8 modules long) meet again in a 64-input mixer,
// the mixer feeding the next stage: every mixer is reached 63 times before its last source is
// levelled. 32 stages: 9,249 modules.
static void BM_LevelSplitsThatJoin (benchmark::State& state)
{
    xprepare();
    constexpr int width = 64;
    const auto stages = (int) state.range (0);
    juce::OwnedArray<XDSPCompilableComponent> modules;

    auto add = [&modules] (int id, int channels)
    {
        auto* module = modules.add (xmodule (id, channels));
        module->componentID = (juce::uint16) modules.size();
        return module;
    };

    auto* split = add (C_sourceID, 1);

    for (int stage = 0; stage < stages; ++stage)
    {
        auto* mixer = add (C_plainID, width);

        for (int branch = 0; branch < width; ++branch)
        {
            auto* from = split;

            for (int step = 0; step < 8 - branch % 8; ++step)
            {
                auto* next = add (C_plainID, 1);
                xwire (from, next, 0);
                from = next;
            }

            xwire (from, mixer, branch);
        }

        split = mixer;
    }

    for (auto _ : state)
    {
        for (auto* module : modules)
            module->XresetCompileState();

        benchmark::DoNotOptimize (modules.getFirst()->XcompileObject());
    }

    if (! modules.getLast()->compiled)
        state.SkipWithError ("the last mixer was not levelled");

    state.SetItemsProcessed (state.iterations() * modules.size());
    modules.clear();
    XDefinitionLibraryManager::XcleanupLibraries();
}
BENCHMARK (BM_LevelSplitsThatJoin)->Arg (32)->Unit (benchmark::kMillisecond);

static void BM_WriteAndReadModuleValues (benchmark::State& state)
{
    xprepare();
    std::unique_ptr<XDSPCompilableComponent> module (xmodule (C_plainID));
    module->numInGroups = 64;
    module->auxCount = 32;
    module->xreGenerateCurrentValueList (true, false, 0);

    for (auto _ : state)
    {
        juce::MemoryOutputStream stream;
        module->currentValues->XupdateXML (&stream, true, false, false);
        auto element = juce::parseXML (stream.toUTF8());
        XModulePreset copy;
        copy.XloadXML (element.get());
        benchmark::DoNotOptimize (copy.XgetNumValues());
    }

    state.SetItemsProcessed (state.iterations() * module->currentValues->XgetNumValues());
    module.reset();
    XDefinitionLibraryManager::XcleanupLibraries();
}
BENCHMARK (BM_WriteAndReadModuleValues)->Unit (benchmark::kMillisecond);
