#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include "XBenchProgramHome.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <unistd.h>

namespace
{
    // A check run (XBenchRunMode.h) starts 50 devices and reads the CPU over short windows.
    const int C_devicesPerFamily = xbenchSize (500, 25);
    constexpr int C_firstHost = 10;
    constexpr int C_simulatorSeconds = 150;
    const double C_cpuWindowMs = xbenchSize (30000, 2000);
    const double C_idleWindowMs = xbenchSize (10000, 1000);
    const int C_settleMs = xbenchSize (3000, 500);
    const int C_burstDevices = xbenchSize (1000, 50);

    /** The index-th simulated device address (hv_simulate_devices' rule: .2 to .254 of
        10.77.0.x, then 10.77.1.x, ...). */
    juce::String xsimulatedAddress (int index)
    {
        const int k = C_firstHost - 2 + index;
        return "10.77." + juce::String (k / 253) + "." + juce::String (2 + k % 253);
    }

    /** The process's thread count and the context switches of each live thread, from /proc.
        A thread is keyed by its ID and its start time, as the kernel hands the ID of a thread
        that ended to a new one. */
    struct XThreadFigures
    {
        int threads = 0;
        std::map<std::pair<juce::String, juce::int64>, juce::int64> switches;
    };

    XThreadFigures xthreadFigures (int pid)
    {
        XThreadFigures figures;
        const juce::File tasks ("/proc/" + juce::String (pid) + "/task");
        for (const auto& task : tasks.findChildFiles (juce::File::findDirectories, false))
        {
            ++figures.threads;
            // After the command: state is field 3 of the line, starttime 22.
            const auto stat = juce::StringArray::fromTokens (task.getChildFile ("stat").loadFileAsString()
                                                                 .fromLastOccurrenceOf (")", false, false), " ", {});
            const auto started = stat.size() > 19 ? stat[19].getLargeIntValue() : (juce::int64) -1;
            juce::int64 switches = 0;
            for (const auto& line : juce::StringArray::fromLines (task.getChildFile ("status").loadFileAsString()))
                if (line.startsWith ("voluntary_ctxt_switches:") || line.startsWith ("nonvoluntary_ctxt_switches:"))
                    switches += line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
            figures.switches[{ task.getFileName(), started }] = switches;
        }
        return figures;
    }

    /** Context switches between two readings: a thread's growth, or all of a thread's count when
        it started in between. A thread that ended in between is not read again, so what it did
        there is missing: a lower bound. (The difference of two sums over the live threads was not:
        the pool's threads retire and start, and one that ends takes its whole count with it.) */
    juce::int64 xswitchesBetween (const XThreadFigures& before, const XThreadFigures& after)
    {
        juce::int64 total = 0;
        for (const auto& [thread, count] : after.switches)
        {
            const auto earlier = before.switches.find (thread);
            total += earlier == before.switches.end() ? count : std::max ((juce::int64) 0, count - earlier->second);
        }
        return total;
    }

    /** User plus system CPU time of a process in seconds, from /proc; -1 when it is gone. */
    double xprocessCPUSeconds (int pid)
    {
        auto fields = juce::StringArray::fromTokens (juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString()
                                                         .fromLastOccurrenceOf (")", false, false), " ", {});
        // After the command: state is field 3 of the line, utime 14 and stime 15.
        if (fields.size() < 14)
            return -1.0;
        return (fields[11].getLargeIntValue() + fields[12].getLargeIntValue()) / (double) sysconf (_SC_CLK_TCK);
    }

    int xcountLines (const juce::File& file, const char* text)
    {
        int count = 0;
        for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
            count += line.contains (text) ? 1 : 0;
        return count;
    }

    /** Devices whose last "Go ONLINE"/"Go OFFLINE" line says online. */
    int xcountOnline (const juce::File& log)
    {
        std::map<juce::String, bool> online;
        for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        {
            const bool up = line.endsWith ("Go ONLINE");
            if (up || line.endsWith ("Go OFFLINE"))
                online[line.fromFirstOccurrenceOf ("Device ", false, false).upToFirstOccurrenceOf (" ", false, false)] = up;
        }
        int count = 0;
        for (const auto& [id, up] : online)
            count += up ? 1 : 0;
        return count;
    }

    bool xrun (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        return process.start (command, 0) && process.waitForProcessToFinish (10000) && process.getExitCode() == 0;
    }
}

// The program as the console of 1,000 devices (500 Devozi, 500 Virentol), each heartbeating once
// a second: one device to an address on the standard ports, as sites have them (argument 1), or
// four or ten to an address (arguments 4 and 10: the first on an address takes the standard
// ports, the others free ones). Reported: how long until every one is online in the registry after the last of
// them started announcing; the program's CPU while it has no device (idle_cpu_percent, 10 s
// after its start-up) and while they all heartbeat (cpu_percent, 30 s, in per cent of one core);
// the simulator's over the same window (simulator_cpu_percent); the program's threads and the
// context switches a second of its threads over that window. The program and the simulator
// are separate processes, so the CPU figures are the program's alone. Needs a display and the
// private network namespace, and takes about two minutes per argument:
//     scripts/isolated-net xvfb-run -a -s "-noreset" build/bin/hv_benchmarks --benchmark_filter=Discovery1000
static void BM_Discovery1000DevicesHeartbeating (benchmark::State& state)
{
    if (! xbenchIsolatedWithDisplay())
    {
        state.SkipWithError ("starts the application and 1,000 simulated devices: run inside scripts/isolated-net under a display");
        return;
    }

    const int perAddress = (int) state.range (0);
    const int devices = 2 * C_devicesPerFamily;

    for (auto _ : state)
    {
        const XBenchProgramHome program;
        const auto& home = program.home;
        const auto& log = program.log;

        // The debug level carries each device's "Go ONLINE" line.
        juce::ChildProcess app;
        // The shell writes its process number and becomes the program, whose CPU is read from /proc.
        const auto pidFile = home.getChildFile ("program.pid");
        if (! app.start (juce::StringArray { "/bin/sh", "-c", "echo $$ > \"" + pidFile.getFullPathName() + "\"; exec \"$0\" \"$@\"",
                                             "/usr/bin/env", juce::String ("HV_LOG_LEVEL=") + (std::getenv ("HV_BENCH_LOG_LEVEL") != nullptr ? std::getenv ("HV_BENCH_LOG_LEVEL") : "4"), "XDG_DATA_HOME=" + home.getFullPathName(),
                                             HV_APPLICATION_BINARY }, 0))
        {
            state.SkipWithError ("the application did not start");
            break;
        }
        if (! xbenchWaitFor ([&] { return xcountLines (log, "Vevidez->timerCallback: Start-up complete") > 0; }, 60000.0))
        {
            app.kill();
            state.SkipWithError ("the application did not reach the end of its start-up");
            break;
        }
        // The program alone, with no device: what it costs while it waits.
        const int programPid = pidFile.loadFileAsString().trim().getIntValue();
        juce::Thread::sleep (C_settleMs);
        const auto idleBefore = xprocessCPUSeconds (programPid);
        const auto idleStart = juce::Time::getMillisecondCounterHiRes();
        juce::Thread::sleep ((int) C_idleWindowMs);
        const auto idleAfter = xprocessCPUSeconds (programPid);
        const auto idleMs = juce::Time::getMillisecondCounterHiRes() - idleStart;
        const auto idleThreads = xthreadFigures (programPid).threads;

        // The devices' addresses join lan0 now, so the idle figure is that of an ordinary LAN.
        for (int index = 0; index < (devices + perAddress - 1) / perAddress; ++index)
            xrun ({ "ip", "addr", "replace", xsimulatedAddress (index) + "/24", "dev", "lan0" });
        // The simulator's words go to a file: a pipe could only be read by blocking.
        juce::ChildProcess simulator;
        const auto said = home.getChildFile ("simulator.txt");
        const auto spawned = juce::Time::getMillisecondCounterHiRes();
        const auto simulatorPidFile = home.getChildFile ("simulator.pid");
        if (! simulator.start (juce::StringArray { "/bin/sh", "-c", "echo $$ > \"" + simulatorPidFile.getFullPathName() + "\"; exec \"$0\" \"$@\" > \""
                                                                        + said.getFullPathName() + "\" 2>&1",
                                                   HV_SIMULATOR_BINARY, "--devozi", juce::String (C_devicesPerFamily),
                                                   "--virentol", juce::String (C_devicesPerFamily), "--per-address",
                                                   juce::String (perAddress), "--first-host", juce::String (C_firstHost),
                                                   "--seconds", juce::String (C_simulatorSeconds) }, 0))
        {
            app.kill();
            state.SkipWithError ("the simulator did not start");
            break;
        }
        // It says so once every device has started (each announces itself as it starts).
        xbenchWaitFor ([&] { return said.loadFileAsString().contains ("started)"); }, 60000.0);
        const auto allStarted = juce::Time::getMillisecondCounterHiRes();
        // The registry lists a device in "Devices.xml" once it has its proxy; online is the
        // device's own state, which a device that is not heard for three ticks loses again.
        const auto& deviceList = program.deviceList;
        const bool allListed = xbenchWaitFor ([&] { return xcountLines (deviceList, "<DEVICE_") >= devices; }, 60000.0);
        const auto listed = juce::Time::getMillisecondCounterHiRes();
        const bool allOnline = xbenchWaitFor ([&] { return xcountOnline (log) >= devices; }, 60000.0);
        const auto online = juce::Time::getMillisecondCounterHiRes();
        const int onlineCount = xcountOnline (log);
        const int offlineBeforeWindow = xcountLines (log, "Go OFFLINE");

        // Steady state: every device heartbeats; the program's CPU over the window.
        juce::Thread::sleep (C_settleMs);
        const int simulatorPid = simulatorPidFile.loadFileAsString().trim().getIntValue();
        const auto cpuBefore = xprocessCPUSeconds (programPid);
        const auto simulatorBefore = xprocessCPUSeconds (simulatorPid);
        const auto threadsBefore = xthreadFigures (programPid);
        const auto windowStart = juce::Time::getMillisecondCounterHiRes();
        juce::Thread::sleep ((int) C_cpuWindowMs);
        const auto cpuAfter = xprocessCPUSeconds (programPid);
        const auto simulatorAfter = xprocessCPUSeconds (simulatorPid);
        const auto threadsAfter = xthreadFigures (programPid);
        const auto windowMs = juce::Time::getMillisecondCounterHiRes() - windowStart;
        const int offlineDuringWindow = xcountLines (log, "Go OFFLINE") - offlineBeforeWindow;
        const int onlineAfterWindow = xcountOnline (log);

        simulator.kill();
        app.kill();
        app.waitForProcessToFinish (10000);
        simulator.waitForProcessToFinish (10000);
        if (auto* keep = std::getenv ("HV_BENCH_KEEP_LOG"))
            log.copyFileTo (juce::File (keep));

        if (! allListed || ! allOnline || programPid == 0 || cpuBefore < 0.0 || cpuAfter < 0.0 || idleBefore < 0.0 || idleAfter < 0.0)
        {
            std::cerr << onlineCount << " of " << devices << " devices online, " << (allListed ? "all" : "not all")
                      << " listed, program process " << programPid << std::endl;
            state.SkipWithError ("not every device came online, or the program's CPU could not be read");
            break;
        }
        state.SetIterationTime ((listed - allStarted) / 1000.0);
        state.counters["listed_after_last_started_ms"] = listed - allStarted;
        state.counters["listed_after_spawn_ms"] = listed - spawned;
        state.counters["online_after_last_started_ms"] = online - allStarted;
        state.counters["online_at_end"] = onlineAfterWindow;
        state.counters["cpu_percent"] = 100.0 * (cpuAfter - cpuBefore) / (windowMs / 1000.0);
        // The simulator's CPU over the same window: it makes the traffic, and on a loaded machine
        // both figures move together (a busy machine slows both).
        if (simulatorPid > 0 && simulatorBefore >= 0.0 && simulatorAfter >= 0.0)
            state.counters["simulator_cpu_percent"] = 100.0 * (simulatorAfter - simulatorBefore) / (windowMs / 1000.0);
        state.counters["idle_cpu_percent"] = 100.0 * (idleAfter - idleBefore) / (idleMs / 1000.0);
        state.counters["idle_threads"] = idleThreads;
        state.counters["threads"] = threadsAfter.threads;
        state.counters["context_switches_per_s"] = (double) xswitchesBetween (threadsBefore, threadsAfter) / (windowMs / 1000.0);
        state.counters["offline_before_window"] = offlineBeforeWindow;
        state.counters["offline_in_window"] = offlineDuringWindow;
        state.counters["devices"] = devices;
    }
}
BENCHMARK (BM_Discovery1000DevicesHeartbeating)->Arg (1)->Arg (4)->Arg (10)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

// 1,000 Virentol devices, one to an address on the standard ports, started by the simulator while
// the program runs and silent until all are started; then all announce their records at once
// (`--together`: a site whose power returns), each with its first heartbeat. Reported: whether all
// are listed in "Devices.xml" and how long after they spoke, and how many datagrams the program's
// UDP servers dropped (their rate-bounded "Message dropped" log lines carry the count so far).
// Needs a display and the private network namespace:
//     scripts/isolated-net xvfb-run -a -s "-noreset" build/bin/hv_benchmarks --benchmark_filter=VirentolAnnounceBurst
static void BM_VirentolAnnounceBurst1000 (benchmark::State& state)
{
    if (! xbenchIsolatedWithDisplay())
    {
        state.SkipWithError ("starts the application and 1,000 simulated devices: run inside scripts/isolated-net under a display");
        return;
    }

    const int devices = C_burstDevices;

    for (auto _ : state)
    {
        const XBenchProgramHome program;
        const auto& home = program.home;
        const auto& log = program.log;
        const auto& deviceList = program.deviceList;

        juce::ChildProcess app;
        if (! app.start (juce::StringArray { "/usr/bin/env", "HV_LOG_LEVEL=3", "XDG_DATA_HOME=" + home.getFullPathName(),
                                             HV_APPLICATION_BINARY }, 0))
        {
            state.SkipWithError ("the application did not start");
            break;
        }
        const bool started = xbenchWaitFor ([&] { return xcountLines (log, "Vevidez->timerCallback: Start-up complete") > 0; }, 60000.0);

        // The devices' addresses join lan0 once the program runs: taken before, they would be
        // the program's own interfaces, each carrying its broadcasts.
        for (int index = 0; index < devices; ++index)
            xrun ({ "ip", "addr", "replace", xsimulatedAddress (index) + "/24", "dev", "lan0" });

        juce::ChildProcess simulator;
        const auto said = home.getChildFile ("simulator.txt");
        const auto spawned = juce::Time::getMillisecondCounterHiRes();
        if (! started || ! simulator.start (juce::StringArray { "/bin/sh", "-c", "exec \"$0\" \"$@\" > \"" + said.getFullPathName() + "\" 2>&1",
                                                                HV_SIMULATOR_BINARY, "--devozi", "0", "--virentol", juce::String (devices),
                                                                "--first-host", juce::String (C_firstHost), "--seconds", "90",
                                                                "--together" }, 0))
        {
            app.kill();
            state.SkipWithError ("the program did not start, or the simulator did not");
            break;
        }
        const bool allStarted = xbenchWaitFor ([&] { return said.loadFileAsString().contains ("speak together"); }, 60000.0);
        const auto spoke = juce::Time::getMillisecondCounterHiRes();
        const bool allListed = allStarted && xbenchWaitFor ([&] { return xcountLines (deviceList, "<DEVICE_") >= devices; }, 30000.0);
        const auto listed = juce::Time::getMillisecondCounterHiRes();
        juce::Thread::sleep (2000);

        int dropped = 0, dropLines = 0;
        for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        {
            if (! line.contains ("Message dropped"))
                continue;
            ++dropLines;
            dropped = juce::jmax (dropped, line.fromLastOccurrenceOf ("Message dropped, ", false, false).getIntValue());
        }
        const int listedCount = xcountLines (deviceList, "<DEVICE_");

        app.kill();
        simulator.kill();
        app.waitForProcessToFinish (10000);
        simulator.waitForProcessToFinish (10000);
        if (auto* keep = std::getenv ("HV_BENCH_KEEP_LOG"))
            log.copyFileTo (juce::File (keep));

        if (! allListed)
        {
            std::cerr << listedCount << " of " << devices << " devices listed; " << dropped << " datagrams dropped" << std::endl;
            state.SkipWithError ("the program did not list every device");
            break;
        }
        state.SetIterationTime ((listed - spoke) / 1000.0);
        state.counters["listed"] = listedCount;
        state.counters["started_after_spawn_ms"] = spoke - spawned;
        state.counters["listed_after_speaking_ms"] = listed - spoke;
        state.counters["dropped"] = dropped;
        state.counters["drop_log_lines"] = dropLines;
    }
}
BENCHMARK (BM_VirentolAnnounceBurst1000)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
