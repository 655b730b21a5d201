#include <benchmark/benchmark.h>

#include "editors/processor/XProcessorControlPanelEditorK7.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <HVBinaryData.h>

namespace
{
    /** The toolkit, the factory and the catalogue, once per run. */
    struct XBenchK7
    {
        XBenchK7()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
        }

        static XBenchK7& XgetInstance()
        {
            static XBenchK7 C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
    };
}

/** Reading the embedded K7 parameter map (about 4,000 items; target: under 50 ms). */
static void BM_K7ParameterMapLoad (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    int size = 0;
    const char* data = HVBinaryData::getNamedResource (XControlDSPDataManager::C_resourceName, size);

    for (auto _ : state)
    {
        auto root = juce::parseXML (juce::String::fromUTF8 (data, size));
        XControlDSPData map;
        benchmark::DoNotOptimize (map.XloadXML (*root));
    }
}
BENCHMARK (BM_K7ParameterMapLoad)->Unit (benchmark::kMillisecond);

/** Opening the K7 panel: every page built, its controls online (target: under 1 s). */
static void BM_K7PanelOpen (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    auto* map = XControlDSPDataManager::XgetInstance();
    int controls = 0;

    for (auto _ : state)
    {
        XProcessorControlPanelEditorK7 editor (nullptr);
        editor.XbuildPages (map, 0x4b37, 701037);
        controls = 0;

        for (auto* page : editor.XgetPages())
            controls += page->XgetControlList().size();
    }

    state.counters["objects"] = controls;
}
BENCHMARK (BM_K7PanelOpen)->Unit (benchmark::kMillisecond)->Iterations (3);

/** Switching between an input filter page and the input select page (target: under 50 ms). */
static void BM_K7PanelPageSwitch (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    XProcessorControlPanelEditorK7 editor (nullptr);
    editor.XbuildPages (XControlDSPDataManager::XgetInstance(), 0x4b37, 701037);
    bool filter = true;

    for (auto _ : state)
    {
        editor.XpanelActionRequest (filter ? XProcessorPanelActionShowFilterPage : XProcessorPanelActionShowInputCompressor,
                                    QueltaProcessorDSPIOInput, 0);
        filter = ! filter;
    }
}
BENCHMARK (BM_K7PanelPageSwitch)->Unit (benchmark::kMillisecond);
