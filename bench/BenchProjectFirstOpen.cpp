#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

// The first open of a project in a fresh process, beside the warm repeated open BM_ProjectOpen
// times: bench/tools/hv_open_project_once loads the embedded catalogue as the program does at
// start-up, opens the start-up benchmark's project of 500 wired amplifiers once, then opens it
// again and parses it as plain XML. A warm open reuses memory the earlier one freed; a first
// open touches new pages, and on a virtual machine each first touch is a costly fault.
//     build/bin/hv_benchmarks --benchmark_filter=ProjectFirstOpen
namespace
{
    double xmedianOf (std::vector<double> values)
    {
        if (values.empty())
            return -1.0;

        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    /** Runs the tool with XDG_DATA_HOME set to home; its output, or nothing when it failed. */
    juce::String xrunTool (const juce::File& home, const juce::String& mode, const juce::File& project)
    {
        juce::ChildProcess process;
        const juce::StringArray command { "/usr/bin/env", "XDG_DATA_HOME=" + home.getFullPathName(),
                                          HV_OPEN_PROJECT_ONCE_BINARY, mode, project.getFullPathName() };

        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return {};

        auto output = process.readAllProcessOutput();

        if (! process.waitForProcessToFinish (60000) || process.getExitCode() != 0)
            return {};

        return output;
    }

    /** The value of "name=" in a line of the tool's output; -1 when it is missing. */
    double xfigure (const juce::String& output, const juce::String& name)
    {
        const auto at = output.indexOf (name + "=");
        return at < 0 ? -1.0 : output.substring (at + name.length() + 1).getDoubleValue();
    }
}

static void BM_ProjectFirstOpenInFreshProcess (benchmark::State& state)
{
    const auto home = XBenchScratch::xmakeFolder ("hv_first_open");
    home.createDirectory();
    const auto project = home.getChildFile ("Large.pjxml");

    if (xrunTool (home, "--write", project).isEmpty() && ! project.existsAsFile())
    {
        home.deleteRecursively();
        state.SkipWithError ("the project file could not be made");
        return;
    }

    std::vector<double> first, again, warmParse, freshParse, faults;

    for (auto _ : state)
    {
        const auto opened = xrunTool (home, "--open", project);
        const auto parsed = xrunTool (home, "--parse", project);

        if (xfigure (opened, "open_ms") < 0 || xfigure (parsed, "parse_ms") < 0)
        {
            state.SkipWithError ("the project did not open in the fresh process");
            break;
        }

        state.SetIterationTime (xfigure (opened, "open_ms") / 1000.0);
        first.push_back (xfigure (opened, "open_ms"));
        faults.push_back (xfigure (opened, "open_page_faults"));
        again.push_back (xfigure (opened, "warm_open_ms"));
        warmParse.push_back (xfigure (opened, "warm_parse_ms"));
        freshParse.push_back (xfigure (parsed, "parse_ms"));
    }

    if (! first.empty())
    {
        // Medians of the runs. first_to_parse is the first open against the plain parse of the
        // same file in the same (warm) process.
        state.counters["first_open_ms"] = xmedianOf (first);
        state.counters["first_open_page_faults"] = xmedianOf (faults);
        state.counters["second_open_ms"] = xmedianOf (again);
        state.counters["warm_parse_ms"] = xmedianOf (warmParse);
        state.counters["fresh_parse_ms"] = xmedianOf (freshParse);
        state.counters["first_to_parse"] = xmedianOf (first) / xmedianOf (warmParse);
        state.counters["project_kb"] = (double) project.getSize() / 1024.0;
    }

    home.deleteRecursively();
}
BENCHMARK (BM_ProjectFirstOpenInFreshProcess)->UseManualTime()->Iterations (xbenchIterations (9))->Unit (benchmark::kMillisecond);
