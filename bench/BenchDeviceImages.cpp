#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "foundation/XSystemSetting.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPVirentolNetlist.h"

namespace
{
    /** A data folder of its own for the cache files. */
    struct XBenchCacheFolder
    {
        XBenchCacheFolder()
        {
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_images");
        }

        ~XBenchCacheFolder()   { folder.deleteRecursively(); }

        juce::File folder;
    };

    // A Devozi preset filled to its 1 MiB cap one record at a time, as the compile appends the
    // values of a large design; the text grows as the records come.
    void BM_DevoziPresetFillToCap (benchmark::State& state)
    {
        const juce::String target ("/DSP/PEQ/12/5/0/3/2");

        for (auto _ : state)
        {
            XDSPDevoziPreset::Ptr bank (new XDSPDevoziPreset());
            bank->XenablePreset (0, "Bench", false);
            int records = 0;

            while (bank->XwriteNextPresetValue (0, target, -123456))
                ++records;

            benchmark::DoNotOptimize (bank->XgenerateHash (0));
            state.counters["records"] = records;
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * XDSPDevoziPreset::C_maxTextSize);
    }

    BENCHMARK (BM_DevoziPresetFillToCap)->Unit (benchmark::kMillisecond);

    // The Parameter section of a two-core Devozi image filled with text records to capacity.
    void BM_DevoziParameterSectionFill (benchmark::State& state)
    {
        const juce::String target ("/CTL/Block/1234/5"), value ("some value text");

        for (auto _ : state)
        {
            XDSPDevoziNetlist::Ptr image (new XDSPDevoziNetlist());
            image->XinitializeNetlistHeader (1, 2);

            while (image->XwriteParameterTarget (target, value)) {}

            benchmark::DoNotOptimize (image->netlistSize);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * XDSPDevoziNetlist::C_parameterSectionSize);
    }

    BENCHMARK (BM_DevoziParameterSectionFill)->Unit (benchmark::kMillisecond);

    // Writing a Virentol image to its cache and reading it back with the look-up rebuild.
    void BM_VirentolNetlistCacheRoundTrip (benchmark::State& state)
    {
        XBenchCacheFolder folder;
        XDSPVirentolNetlist::Ptr image (new XDSPVirentolNetlist());
        image->XinitializeNetlistHeader (77, 1);
        image->XsetHeaderNumOfModule (0, 512);

        for (int i = 0; i < 2000; ++i)
            image->XwriteBinaryDataArray (0, (juce::uint16) i);

        XDSPVirentolNetlist::Ptr readBack (new XDSPVirentolNetlist());
        readBack->XinitializeNetlistHeader (77, 1);

        for (auto _ : state)
        {
            image->XwriteToCacheFile();
            benchmark::DoNotOptimize (readBack->XloadFromCacheFile());
        }
    }

    BENCHMARK (BM_VirentolNetlistCacheRoundTrip)->Unit (benchmark::kMicrosecond);
}
