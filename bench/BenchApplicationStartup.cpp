#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
    /** Waits until the log holds text; answers the milliseconds since start, or -1 after 30 s. */
    double xwaitForLog (const juce::File& log, const char* text, double start)
    {
        while (juce::Time::getMillisecondCounterHiRes() - start < 30000.0)
        {
            if (log.existsAsFile() && log.loadFileAsString().contains (text))
                return juce::Time::getMillisecondCounterHiRes() - start;

            juce::Thread::sleep (1);
        }

        return -1.0;
    }
}

// From starting the process to its main window on screen, and to the end of start-up event 2
// (the embedded catalogue loaded, the network services, managers and registry started), read
// off the program's own log lines. Needs a display and the private network namespace:
//     scripts/isolated-net xvfb-run -a -s "-noreset" build/bin/hv_benchmarks --benchmark_filter=ApplicationStart
static void BM_ApplicationStartToWindowAndStartupDone (benchmark::State& state)
{
    auto* flag = std::getenv ("HV_ISOLATED_NET");
    if (flag == nullptr || juce::String (flag) != "1" || std::getenv ("DISPLAY") == nullptr)
    {
        state.SkipWithError ("starts the application: run inside scripts/isolated-net under a display");
        return;
    }

    double windowTotal = 0, startupTotal = 0;
    int runs = 0;

    for (auto _ : state)
    {
        juce::TemporaryFile home;
        auto data = home.getFile().getChildFile ("HalvernZuvovaz");
        data.createDirectory();
        data.getChildFile ("Settings.xml").replaceWithText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                                            "<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE=\"TRUE\" DISPLAY_STARTUP=\"FALSE\"/></QUELTA>\n");
        auto log = data.getChildFile ("DevoziSystem.log");

        juce::ChildProcess app;
        const auto start = juce::Time::getMillisecondCounterHiRes();

        if (! app.start (juce::StringArray { "/usr/bin/env", "HV_LOG_LEVEL=3", "XDG_DATA_HOME=" + home.getFile().getFullPathName(),
                                             HV_APPLICATION_BINARY }, 0))
        {
            state.SkipWithError ("the application did not start");
            break;
        }

        auto window = xwaitForLog (log, "Vevidez->initialise: Main window shown", start);
        auto startup = xwaitForLog (log, "Vevidez->timerCallback: Start-up complete", start);
        app.kill();
        app.waitForProcessToFinish (5000);
        home.getFile().deleteRecursively();

        if (window < 0 || startup < 0)
        {
            state.SkipWithError ("the application did not reach the end of its start-up");
            break;
        }

        state.SetIterationTime (startup / 1000.0);
        windowTotal += window;
        startupTotal += startup;
        ++runs;
    }

    if (runs > 0)
    {
        state.counters["window_ms"] = windowTotal / runs;
        state.counters["startup_done_ms"] = startupTotal / runs;
    }
}
BENCHMARK (BM_ApplicationStartToWindowAndStartupDone)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
