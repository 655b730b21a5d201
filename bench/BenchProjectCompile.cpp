#include <benchmark/benchmark.h>

#include "XBenchCompileProjectFixture.h"
#include "XBenchProjectCompile.h"

// The project compile before going online, on the generated project of
// XBenchCompileProjectFixture.h. Target: under 1 s.

using namespace XBenchCompileFixture;

static void BM_ProjectCompile10ControlDevices20DSPDevices200Blocks (benchmark::State& state)
{
    XBenchCompileProject bench;
    bool compiled = true;
    juce::String failure;

    for (auto _ : state)
    {
        XBenchProjectCompile run;
        const bool answer = run.Xrun (*bench.project);
        const auto& devices = run.devices;

        // A device without its target, or a DSP device whose processor is not online, would
        // skip the work this figure is about (the control devices' units are offline here).
        bool complete = devices.size() == C_controlDevices + C_dspDevices && ! run.hasTargets.contains (false);

        for (int i = 0; i < devices.size(); ++i)
            if (dynamic_cast<XDevoziDSPDevice*> (devices.getUnchecked (i)) != nullptr)
                complete = complete && run.online[i];

        if (compiled && ! (answer && complete))
            failure = answer ? juce::String ("a device compiled without its online target") : run.message;

        compiled = compiled && answer && complete;
    }

    if (! compiled)
        state.SkipWithError (("the compile failed: " + failure).toRawUTF8());

    state.counters["control_devices"] = C_controlDevices;
    state.counters["dsp_devices"] = C_dspDevices;
    state.counters["modules_per_dsp_device"] = C_modulesPerDSPDevice;
}
BENCHMARK (BM_ProjectCompile10ControlDevices20DSPDevices200Blocks)->Unit (benchmark::kMillisecond);
