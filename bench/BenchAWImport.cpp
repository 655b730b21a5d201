#include <benchmark/benchmark.h>

#include "foundation/XSystemSetting.h"
#include "foundation/XUntrustedJson.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/registry/XModelClassRegistry.h"

#include <string>
#include <vector>

// Importing the largest AW design a schematic takes (2048 blocks of 20 controls each, about
// 3 MB of JSON) and the pre-check pass alone over a 16 MiB text of separators, the largest a
// device may send.

namespace
{
    struct XBenchAWImport
    {
        XBenchAWImport()
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;

            if (XDefinitionLibraryManager::XgetDefinition (2068u) == nullptr)
            {
                XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
                XDefinitionLibraryManager::XloadEmbeddedLibraries();
            }

            std::string json = "[";

            for (int i = 0; i < XSchematicContainer::C_maxModules; ++i)
            {
                json += std::string (i == 0 ? "" : ",") + "{\"mod_name\":\"Scaler " + std::to_string (i)
                        + "\",\"classID\":\"814\",\"ID\":\"" + std::to_string (i) + "\",\"ctrlList\":[";

                for (int c = 0; c < 20; ++c)
                    json += std::string (c == 0 ? "" : ",") + "{\"ctrl_name\":\"" + (c == 0 ? "trimGain" : "c" + std::to_string (c))
                            + "\",\"handle\":\"0x00003C01\",\"mask\":\"0xFFFFFFFF\",\"size\":\"8\"}";

                json += "]}";
            }

            design.assign (json.begin(), json.end());
            design.push_back (']');
            separators = juce::String ("[") + juce::String::repeatedString (",", (int) XSchematicContainer::C_maxDeviceBufferSize - 2) + "]";
        }

        std::vector<unsigned char> design;
        juce::String separators;
    };

    XBenchAWImport& xbench()
    {
        static XBenchAWImport bench;
        return bench;
    }

    void BM_AWDesignImport (benchmark::State& state)
    {
        auto& bench = xbench();

        for (auto _ : state)
        {
            std::unique_ptr<XSchematicContainer> schematic (
                dynamic_cast<XSchematicContainer*> (XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr)));
            auto loaded = schematic->XloadContainerAWJsonFromDataBuffer (bench.design.data(), (unsigned int) bench.design.size());
            benchmark::DoNotOptimize (loaded);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) bench.design.size());
    }

    void BM_UntrustedJsonPreCheckOfLargestText (benchmark::State& state)
    {
        auto& bench = xbench();

        for (auto _ : state)
        {
            auto measure = XUntrustedJson::XmeasureJson (bench.separators);
            benchmark::DoNotOptimize (measure);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) bench.separators.getNumBytesAsUTF8());
    }

    BENCHMARK (BM_AWDesignImport)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_UntrustedJsonPreCheckOfLargestText)->Unit (benchmark::kMillisecond);
}
