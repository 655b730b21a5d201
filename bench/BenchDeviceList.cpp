#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "foundation/XSystemSetting.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/registry/XModelClassRegistry.h"

#include <juce_core/juce_core.h>

// Hostile "Devices.xml" files: a million open elements (refused by the depth bound) and 50,000
// complete entries followed by a cut-short one (repaired in linear time, the first entries kept).
namespace
{
    juce::File xhostileFile (bool deep)
    {
        auto file = XBenchScratch::xprocessFolder()
                        .getChildFile (deep ? "hv-bench-devices-deep.xml" : "hv-bench-devices-cut.xml");
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.truncate();

        if (deep)
        {
            for (int i = 0; i < 1000000; ++i)
                out << "<DEVICES>";
        }
        else
        {
            out << "<QUELTA><DEVICES>";

            for (int i = 0; i < 50000; ++i)
                out << "<DEVICE_DEVOZI ID=\"" << (i + 1) << "\" NAME=\"D & " << i << "\"/>";

            out << "<DEVICE_DEVOZI ID=\"9\" NAME=\"cu";
        }

        return file;
    }

    void BM_DeviceListHostile (benchmark::State& state)
    {
        XSystemSetting::XensureInitialized();
        XregisterModelClasses();
        const auto file = xhostileFile (state.range (0) == 0);

        for (auto _ : state)
            benchmark::DoNotOptimize (XDeviceListFile::XreadDeviceList (file));

        file.deleteFile();
    }
}

// 0: a million nested elements; 1: 50,000 entries and a cut-short one. Target: a few seconds at most.
BENCHMARK (BM_DeviceListHostile)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
