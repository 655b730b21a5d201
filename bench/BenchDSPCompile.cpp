#include <benchmark/benchmark.h>

#include "model/registry/XModelClassRegistry.h"
#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/devices/XBaseDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "foundation/XSystemSetting.h"

// The whole compile of a two-core Devozi schematic of 1,000 modules (20 chains of 50, one
// parameter each) into fresh images: pre-compile, core split, netlist, presets and 3rd-party
// configuration. Target: under 50 ms on one core.

namespace
{
    constexpr int C_numChains = 20;
    constexpr int C_chainLength = 50;

    /** A Devozi processor's device: no fixed IO, so every buffer is dynamic. */
    class XBenchDevice : public XBaseDevice
    {
    public:
        juce::String XgetDevicePhysicalProcessorName() override   { return "BENCH_PROC"; }
    };

    struct XBenchCompile
    {
        XBenchCompile()
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XSystemSetting::C_Singleton.LOG_DSP_DEBUG = false;
            XDefinitionLibraryManager::XcleanupLibraries();

            auto definition = std::make_unique<XDSPModuleDefinition>();
            auto element = juce::parseXML (R"(<DEFINITION ID="13" NAME="PLAIN___"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"/>)"
                                           R"(<DSP_DEVOZI_MIPS MIPS_BASE="100" MIPS_1_CH="50" MIPS_ADD_CH="20" MEM_BASE="10 0 0 0 0 0 0"/>)"
                                           R"(<DSP_PARAMETER ID="1" NAME="Gain" VT="0" DEFAULT="-100" MODTYPE="3" DUPLICATE_POLICY="MODULE"/>)"
                                           R"(</DEFINITION>)");
            definition->XloadXML (element.get());
            XDefinitionLibraryManager::XaddDefinition (std::move (definition));

            schematic.reset (dynamic_cast<XSchematicContainer*> (
                XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr)));
            schematic->dspType = QueltaDSPTypeDevozi;
            schematic->numDSPCores = 2;
            schematic->XsetDeviceResource (200000, { 200000, 0, 0, 0, 0, 0, 0 }, 8, 0, { 0 });

            for (int chain = 0; chain < C_numChains; ++chain)
            {
                XDSPCompilableComponent* previous = nullptr;

                for (int i = 0; i < C_chainLength; ++i)
                {
                    auto* module = dynamic_cast<XDSPCompilableComponent*> (
                        XBaseObject::XcreateObject ((QueltaObjectID) 13, schematic.get(), nullptr));
                    module->XreConstructIOPointsFromDefinition();
                    schematic->XaddChild (module);

                    if (previous != nullptr)
                        previous->outputPoints[0]->XcreateNewOutputLink (previous->componentID, 0, module->componentID, 0);

                    previous = module;
                }
            }
        }

        ~XBenchCompile()
        {
            schematic.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        bool XcompileOnce (juce::String& message)
        {
            XDSPDevoziNetlist::Ptr netlist (new XDSPDevoziNetlist());
            netlist->XinitializeNetlistHeader (1, 2);
            XDSPDevoziPreset::Ptr presets (new XDSPDevoziPreset());
            presets->XinitializePresetHeader (1);
            XDSPDevozi3rdPartyControlConfig::Ptr config (new XDSPDevozi3rdPartyControlConfig());
            QueltaResultStatus status = QueltaResultStatusOkay;
            return schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message);
        }

        std::unique_ptr<XSchematicContainer> schematic;
        XBenchDevice device;
    };
}

static void BM_DSPCompileDevozi1000Modules (benchmark::State& state)
{
    XBenchCompile bench;
    juce::String message;

    if (! bench.XcompileOnce (message))
    {
        state.SkipWithError (message.toRawUTF8());
        return;
    }

    int onSecondCore = 0;

    for (auto* child : bench.schematic->XgetChildren())
        if (auto* module = dynamic_cast<XDSPCompilableComponent*> (child); module != nullptr && module->coreNumber == 1)
            ++onSecondCore;

    if (onSecondCore == 0)
    {
        state.SkipWithError ("the design did not spread over both cores");
        return;
    }

    state.counters["second_core"] = onSecondCore;

    for (auto _ : state)
    {
        juce::String text;
        benchmark::DoNotOptimize (bench.XcompileOnce (text));
    }

    state.SetItemsProcessed (state.iterations() * C_numChains * C_chainLength);
}

BENCHMARK (BM_DSPCompileDevozi1000Modules)->Unit (benchmark::kMillisecond);
