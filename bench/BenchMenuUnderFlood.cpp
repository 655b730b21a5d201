#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include <juce_core/juce_core.h>

#include "XBenchProgramHome.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
    constexpr int C_floodIDs = 30000;
    constexpr int C_floodRate = 1000;
    constexpr int C_simulatorSeconds = 60;
    const int C_menuOpenings = xbenchSize (10, 2);    // a check run (XBenchRunMode.h): two
    constexpr const char* C_title = "Halvern Vevidez";

    /** Runs a command and answers its output (empty when it failed). */
    juce::String xoutput (const juce::StringArray& command, int timeoutMs = 10000)
    {
        juce::ChildProcess process;
        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return {};
        auto text = process.readAllProcessOutput();
        process.waitForProcessToFinish (timeoutMs);
        return text.trim();
    }

    bool xmenuShown()
    {
        return xoutput ({ "xdotool", "search", "--onlyvisible", "--name", "^menu$" }).isNotEmpty();
    }

    /** Opens the File menu n times by a click on its title; how long each took to show. */
    std::vector<double> xopenMenu (const juce::String& window, int n)
    {
        std::vector<double> openings;
        for (int i = 0; i < n && window.isNotEmpty(); ++i)
        {
            const auto clicked = juce::Time::getMillisecondCounterHiRes();
            xoutput ({ "xdotool", "mousemove", "--window", window, "90", "12", "click", "1" });
            if (! xbenchWaitFor (xmenuShown, 30000.0, 1))
                break;
            openings.push_back (juce::Time::getMillisecondCounterHiRes() - clicked);
            xoutput ({ "xdotool", "key", "Escape" });
            xbenchWaitFor ([] { return ! xmenuShown(); }, 10000.0, 10);
            juce::Thread::sleep (300);
        }
        std::sort (openings.begin(), openings.end());
        return openings;
    }

    /** The program's own timings of its menu openings, in log order: the time from the click
        reaching the menu bar to the menu's first paint, and how long the click waited before. */
    struct XLoggedOpening { double paintedMs, waitedMs; };

    std::vector<XLoggedOpening> xloggedOpenings (const juce::File& log)
    {
        std::vector<XLoggedOpening> openings;
        for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        {
            if (! line.contains ("XTimedMenuBar: menu "))
                continue;
            const auto painted = line.fromFirstOccurrenceOf (" painted ", false, false).upToFirstOccurrenceOf (" ms", false, false);
            const auto waited = line.fromFirstOccurrenceOf ("(the click waited ", false, false).upToFirstOccurrenceOf (" ms", false, false);
            openings.push_back ({ painted.getDoubleValue(), waited.getDoubleValue() });
        }
        return openings;
    }

    double xpercentile (std::vector<double> values, double share)
    {
        if (values.empty())
            return -1.0;
        std::sort (values.begin(), values.end());
        return values[juce::jmin (values.size() - 1, (size_t) (share * (double) values.size()))];
    }

    juce::int64 xresidentKilobytes (int pid)
    {
        for (const auto& line : juce::StringArray::fromLines (juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString()))
            if (line.startsWith ("VmRSS:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
        return -1;
    }
}

// The program while one host of the private namespace announces 1,000 made-up devices a second
// (heartbeats and device-information records of both families, scripts/simulate-devices
// --flood): how long the File menu takes to open from the click until its window is on screen
// (the slowest of ten openings, xdotool's own time included; the median of five openings before
// the flood shows what the click and xdotool cost by themselves), with the program's memory and
// "Devices.xml" at the end. Beside it, the program's own figure for the same openings (its menu
// bar logs each one: from the click reaching the bar to the menu's first paint, and how long the
// click waited for the message loop before), which xdotool's cost does not blur. Needs a display, xdotool and the private network namespace:
//     scripts/isolated-net xvfb-run -a -s "-noreset" build/bin/hv_benchmarks --benchmark_filter=FileMenu
static void BM_FileMenuOpensWhileUnknownDevicesFlood (benchmark::State& state)
{
    if (! xbenchIsolatedWithDisplay() || ! juce::File ("/usr/bin/xdotool").existsAsFile())
    {
        state.SkipWithError ("starts the application and a flood of made-up devices: run inside scripts/isolated-net under a display with xdotool");
        return;
    }
    xoutput ({ "ip", "addr", "replace", "10.77.0.66/24", "dev", "lan0" });

    for (auto _ : state)
    {
        const XBenchProgramHome program;
        const auto& home = program.home;
        const auto& log = program.log;
        const auto pidFile = home.getChildFile ("program.pid");

        juce::ChildProcess app;
        if (! app.start (juce::StringArray { "/bin/sh", "-c", "echo $$ > \"" + pidFile.getFullPathName() + "\"; exec \"$0\" \"$@\"",
                                             "/usr/bin/env", "HV_LOG_LEVEL=3", "XDG_DATA_HOME=" + home.getFullPathName(),
                                             HV_APPLICATION_BINARY }, 0))
        {
            state.SkipWithError ("the application did not start");
            break;
        }
        if (! xbenchWaitFor ([&] { return log.loadFileAsString().contains ("Vevidez->timerCallback: Start-up complete"); }, 120000.0, 100))
        {
            app.kill();
            state.SkipWithError ("the application did not reach the end of its start-up");
            break;
        }

        // The same openings before the flood: what the click and xdotool cost by themselves.
        const auto window = xoutput ({ "xdotool", "search", "--name", juce::String ("^") + C_title + "$" }).upToFirstOccurrenceOf ("\n", false, false);
        const auto quiet = xopenMenu (window, C_menuOpenings / 2);
        const auto quietLogged = xloggedOpenings (log).size();

        juce::ChildProcess flood;
        if (! flood.start (juce::StringArray { "/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/null 2>&1", HV_SIMULATOR_BINARY,
                                               "--devozi", "0", "--virentol", "0", "--flood", juce::String (C_floodIDs),
                                               "--flood-rate", juce::String (C_floodRate), "--seconds", juce::String (C_simulatorSeconds) }, 0))
        {
            app.kill();
            state.SkipWithError ("the simulator did not start");
            break;
        }
        juce::Thread::sleep (xbenchSize (5000, 1000));     // the flood has run for a while

        auto openings = xopenMenu (window, C_menuOpenings);
        const auto logged = xloggedOpenings (log);

        const int programPid = pidFile.loadFileAsString().trim().getIntValue();
        const auto residentKilobytes = xresidentKilobytes (programPid);
        const auto& deviceList = program.deviceList;
        const auto listBytes = deviceList.getSize();

        flood.kill();
        app.kill();
        app.waitForProcessToFinish (10000);
        flood.waitForProcessToFinish (10000);

        if ((int) openings.size() < C_menuOpenings || quiet.empty())
        {
            state.SkipWithError ("the File menu did not open every time");
            break;
        }
        std::sort (openings.begin(), openings.end());
        state.SetIterationTime (openings.back() / 1000.0);
        state.counters["menu_open_max_ms"] = openings.back();
        state.counters["menu_open_median_ms"] = openings[openings.size() / 2];
        state.counters["menu_open_quiet_median_ms"] = quiet[quiet.size() / 2];

        // The program's own figures: the flood's openings, and the quiet ones before it.
        std::vector<double> painted, waited, quietPainted;
        for (size_t i = 0; i < logged.size(); ++i)
        {
            if (i < quietLogged)
            {
                quietPainted.push_back (logged[i].paintedMs);
                continue;
            }
            painted.push_back (logged[i].paintedMs);
            waited.push_back (logged[i].waitedMs);
        }
        state.counters["in_program_openings"] = (double) painted.size();
        state.counters["in_program_paint_median_ms"] = xpercentile (painted, 0.5);
        state.counters["in_program_paint_max_ms"] = xpercentile (painted, 1.0);
        state.counters["in_program_click_wait_median_ms"] = xpercentile (waited, 0.5);
        state.counters["in_program_click_wait_max_ms"] = xpercentile (waited, 1.0);
        state.counters["in_program_quiet_paint_median_ms"] = xpercentile (quietPainted, 0.5);
        state.counters["program_rss_mb"] = (double) residentKilobytes / 1024.0;
        state.counters["device_list_kb"] = (double) listBytes / 1024.0;
    }
}
BENCHMARK (BM_FileMenuOpensWhileUnknownDevicesFlood)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
