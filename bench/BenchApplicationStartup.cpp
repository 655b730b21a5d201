#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "XBenchDeviceList.h"
#include "foundation/XXMLUtility.h"
#include "XBenchProgramHome.h"
#include "XBenchWiredProject.h"

#include <juce_core/juce_core.h>

#include <X11/Xlib.h>

// The X headers define macros (KeyPress, None, Status, ...) that would reach the sources a unity
// file puts after this one; a file-scope #undef also has this source compiled alone.
#undef KeyPress

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Start-up of the application against the floor of a minimal JUCE window program
// (bench/tools/hv_minimal_window), both started in the same run, turn about:
//  - process start to the first window mapped on the display, read off the X server's own
//    notifications (and whether that first window is the main window at its full size);
//  - process start to the first log line, to "Main window shown" and to the end of start-up
//    (embedded catalogue, network services, managers and registry started), off the log;
//  - what a "Devices.xml" of 1,000 entries adds to the end of start-up;
//  - what a project of 500 wired devices given on the command line adds to it, beside the same
//    file opened in this process as BM_ProjectOpen opens its project;
//  - the command-line open and the list's replay as the program's own log times them.
// Needs a display and the private network namespace:
//     scripts/isolated-net xvfb-run -a -s "-noreset" build/bin/hv_benchmarks --benchmark_filter=ApplicationStart
namespace
{
    constexpr int C_listedDevices = 1000;

    double xnow()   { return juce::Time::getMillisecondCounterHiRes(); }

    double xmedian (std::vector<double> values)
    {
        if (values.empty())
            return -1.0;

        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    int xignoreXErrors (Display*, XErrorEvent*)   { return 0; }

    /** The windows mapped on the display's root, with the size each had when it was mapped. */
    class XWindowWatch
    {
    public:
        XWindowWatch()
        {
            XSetErrorHandler (xignoreXErrors);
            display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return;

            root = DefaultRootWindow (display);
            rootWidth = DisplayWidth (display, DefaultScreen (display));
            rootHeight = DisplayHeight (display, DefaultScreen (display));
            XSelectInput (display, root, SubstructureNotifyMask);
            XSync (display, True);
        }

        ~XWindowWatch()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        bool XisOpen() const noexcept   { return display != nullptr; }

        struct Mapped
        {
            double ms = -1.0;
            int width = 0, height = 0;
            bool popup = false;
        };

        /** Forgets what was seen; times are then measured from start. */
        void Xreset (double newStart)
        {
            xdrain();
            mapped.clear();
            sizes.clear();
            start = newStart;
        }

        /** Reads the notifications that have arrived. */
        void xdrain()
        {
            while (display != nullptr && XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);

                if (event.type == CreateNotify && event.xcreatewindow.parent == root)
                    sizes[event.xcreatewindow.window] = { event.xcreatewindow.width, event.xcreatewindow.height,
                                                          event.xcreatewindow.override_redirect != 0 };
                else if (event.type == ConfigureNotify && event.xconfigure.event == root)
                    sizes[event.xconfigure.window] = { event.xconfigure.width, event.xconfigure.height,
                                                       event.xconfigure.override_redirect != 0 };
                else if (event.type == MapNotify && event.xmap.event == root)
                {
                    const auto size = sizes[event.xmap.window];
                    mapped.push_back ({ xnow() - start, size.width, size.height, size.popup });
                }
            }
        }

        /** The main window's full size: the screen's (no window manager runs under Xvfb). */
        bool XisFullSize (const Mapped& window) const noexcept
        {
            return ! window.popup && window.width >= rootWidth * 9 / 10 && window.height >= rootHeight * 8 / 10;
        }

        const Mapped* XfirstMapped() const        { return mapped.empty() ? nullptr : &mapped.front(); }

        const Mapped* XfirstFullSize() const
        {
            for (auto& window : mapped)
                if (XisFullSize (window))
                    return &window;

            return nullptr;
        }

    private:
        struct Size
        {
            int width = 0, height = 0;
            bool popup = false;
        };

        Display* display = nullptr;
        Window root = 0;
        int rootWidth = 0, rootHeight = 0;
        double start = 0.0;
        std::map<Window, Size> sizes;
        std::vector<Mapped> mapped;
    };

    /** What one start of a program showed, in milliseconds from the process start. */
    struct XStartRun
    {
        double firstMapped = -1.0;
        bool firstIsMain = false;
        double mainMapped = -1.0;
        double firstLogLine = -1.0;
        double windowLogged = -1.0;
        double startupDone = -1.0;
        double projectShown = -1.0;
        juce::String log;   // the program's log as it stood at the end
    };

    /** Milliseconds between the first log lines holding `from` and `to`, read off the program's
        own time stamps ("YYYY-MM-DD HH:MM:SS.mmm" at the start of each line); -1 when either is
        missing. Unlike a difference between two runs, this leaves out everything else the start
        did, so it compares like with like against work timed in this process. */
    double xloggedSpan (const juce::String& log, const juce::String& from, const juce::String& to)
    {
        auto stamp = [&log] (const juce::String& marker)
        {
            const auto at = log.indexOf (marker);

            if (at < 0)
                return -1.0;

            const auto line = log.substring (log.substring (0, at).lastIndexOfChar ('\n') + 1);

            if (line.length() < 23)
                return -1.0;

            return line.substring (11, 13).getIntValue() * 3600000.0 + line.substring (14, 16).getIntValue() * 60000.0
                   + line.substring (17, 23).getDoubleValue() * 1000.0;
        };

        const auto start = stamp (from), end = stamp (to);
        return start < 0 || end < 0 ? -1.0 : end - start;
    }

    constexpr const char* C_networkViewLine = "Vevidez->xselectView: view 0 shown";
    constexpr const char* C_managersListenLine = "Vevidez->xconnectManagersToServices: proxy managers listen to the services";
    constexpr const char* C_replayedLine = "Vevidez->xstartRegistry: ";

    constexpr const char* C_projectShownLine = "Vevidez->XshowProjectView: the project editor panel for \"";

    /** Sets variables in this process's environment, which a started program inherits, and puts
        the earlier values back when it goes: started through /usr/bin/env, the program would pay
        for a second exec that the floor program does not. */
    class XScopedEnvironment
    {
    public:
        explicit XScopedEnvironment (const juce::StringPairArray& variables)
        {
            for (auto& name : variables.getAllKeys())
            {
                const auto* before = std::getenv (name.toRawUTF8());
                saved.push_back ({ name.toStdString(), before != nullptr, before != nullptr ? before : "" });
                ::setenv (name.toRawUTF8(), variables[name].toRawUTF8(), 1);
            }
        }

        ~XScopedEnvironment()
        {
            for (auto& entry : saved)
            {
                if (entry.wasSet)
                    ::setenv (entry.name.c_str(), entry.value.c_str(), 1);
                else
                    ::unsetenv (entry.name.c_str());
            }
        }

    private:
        struct XSaved { std::string name; bool wasSet; std::string value; };
        std::vector<XSaved> saved;
    };

    /** What starts a program: its command line and the variables it gets beside this process's. */
    struct XLaunch
    {
        juce::StringArray command;
        juce::StringPairArray environment;
    };

    /** Starts a program and follows it until its end of start-up (the floor program: until its
        window is mapped), 30 s at most; then ends it. */
    XStartRun xstart (XWindowWatch& watch, const XLaunch& launch, const juce::File* log, bool project = false)
    {
        XStartRun run;
        juce::ChildProcess process;
        const auto start = xnow();
        watch.Xreset (start);

        {
            const XScopedEnvironment environment (launch.environment);

            if (! process.start (launch.command, 0))
                return run;
        }

        juce::String text;

        while (xnow() - start < 30000.0)
        {
            watch.xdrain();

            if (log != nullptr && log->existsAsFile())
                text = log->loadFileAsString();

            const auto at = xnow() - start;

            if (run.firstLogLine < 0 && text.isNotEmpty())
                run.firstLogLine = at;

            if (run.windowLogged < 0 && text.contains ("Vevidez->initialise: Main window shown"))
                run.windowLogged = at;

            if (run.startupDone < 0 && text.contains ("Vevidez->timerCallback: Start-up complete"))
                run.startupDone = at;

            if (project && run.projectShown < 0 && text.contains (C_projectShownLine))
                run.projectShown = at;

            const bool done = log != nullptr ? run.startupDone >= 0 && (! project || run.projectShown >= 0)
                                             : watch.XfirstFullSize() != nullptr;

            if (done)
                break;

            juce::Thread::sleep (1);
        }

        watch.xdrain();
        run.log = text;

        if (auto* first = watch.XfirstMapped())
        {
            run.firstMapped = first->ms;
            run.firstIsMain = watch.XisFullSize (*first);
        }

        if (auto* main = watch.XfirstFullSize())
            run.mainMapped = main->ms;

        process.kill();
        process.waitForProcessToFinish (5000);
        return run;
    }

    XLaunch xapplication (const XBenchProgramHome& folder, const juce::String& projectPath = {})
    {
        XLaunch launch;
        launch.command.add (HV_APPLICATION_BINARY);

        if (projectPath.isNotEmpty())
            launch.command.add (projectPath);

        launch.environment.set ("HV_LOG_LEVEL", "3");
        launch.environment.set ("XDG_DATA_HOME", folder.home.getFullPathName());
        return launch;
    }

    /** The same file opened in this process, as BM_ProjectOpen opens its project. */
    double xopenInProcess (const juce::File& file)
    {
        auto project = XBenchWiredProject::xnewProject();
        const auto start = xnow();
        const bool loaded = project->XloadProjectXML (file.getFullPathName());
        const auto took = xnow() - start;
        project.reset();
        return loaded ? took : -1.0;
    }
}

static void BM_ApplicationStartToWindowAndStartupDone (benchmark::State& state)
{
    if (! xbenchIsolatedWithDisplay())
    {
        state.SkipWithError ("starts the application: run inside scripts/isolated-net under a display");
        return;
    }

    XWindowWatch watch;

    if (! watch.XisOpen())
    {
        state.SkipWithError ("the display cannot be opened");
        return;
    }

    // The project file and the device list, made with the embedded catalogue in this process.
    XregisterModelClasses();
    XSystemSetting::XensureInitialized();
    XBenchProgramHome files;
    XSystemSetting::C_Singleton.applicationDataFolder = files.data.getFullPathName();
    XSystemSetting::C_Singleton.LOG_TO_FILE = false;
    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XloadEmbeddedLibraries();
    const auto projectFile = files.home.getChildFile ("Large.pjxml");
    const auto deviceList = files.home.getChildFile ("Devices.xml");
    XBenchDeviceList::xwriteDeviceList (deviceList, C_listedDevices);

    if (! XBenchWiredProject::xwrite (projectFile))
    {
        state.SkipWithError ("the project file could not be made");
        return;
    }

    std::vector<double> floorMapped, firstMapped, mainMapped, firstLog, windowLogged, startupDone, devicesAdded,
                        projectAdded, projectOpen, projectOpenLogged, replayLogged;
    int firstIsMain = 0, runs = 0;

    for (auto _ : state)
    {
        // The floor: a minimal JUCE program showing a window of the same size.
        const auto floor = xstart (watch, { { HV_MINIMAL_WINDOW_BINARY }, {} }, nullptr);

        XBenchProgramHome plain;
        const auto app = xstart (watch, xapplication (plain), &plain.log);

        XBenchProgramHome listed;
        deviceList.copyFileTo (listed.data.getChildFile (XDeviceListFile::C_deviceListFileName));
        const auto withList = xstart (watch, xapplication (listed), &listed.log);

        XBenchProgramHome opening;
        const auto copy = opening.home.getChildFile (projectFile.getFileName());
        projectFile.copyFileTo (copy);
        const auto withProject = xstart (watch, xapplication (opening, copy.getFullPathName()), &opening.log, true);

        if (floor.mainMapped < 0 || app.startupDone < 0 || withList.startupDone < 0 || withProject.startupDone < 0)
        {
            state.SkipWithError ("a program did not reach the end of its start-up");
            break;
        }

        if (withProject.projectShown < 0)
        {
            state.SkipWithError ("the project given on the command line was not opened");
            break;
        }

        state.SetIterationTime (app.startupDone / 1000.0);
        floorMapped.push_back (floor.mainMapped);
        firstMapped.push_back (app.firstMapped);
        mainMapped.push_back (app.mainMapped);
        firstLog.push_back (app.firstLogLine);
        windowLogged.push_back (app.windowLogged);
        startupDone.push_back (app.startupDone);
        devicesAdded.push_back (withList.startupDone - app.startupDone);
        projectAdded.push_back (juce::jmax (withProject.startupDone, withProject.projectShown) - app.startupDone);
        projectOpen.push_back (xopenInProcess (projectFile));

        if (projectOpen.back() < 0)
        {
            state.SkipWithError ("the project file did not open in this process");
            break;
        }

        projectOpenLogged.push_back (xloggedSpan (withProject.log, C_networkViewLine, C_projectShownLine));
        replayLogged.push_back (xloggedSpan (withList.log, C_managersListenLine, C_replayedLine));
        firstIsMain += app.firstIsMain ? 1 : 0;
        ++runs;
    }

    if (runs == 0)
        return;

    // Medians of the runs; first_window_is_main is the share of runs whose first window mapped
    // was the main window at its full size.
    state.counters["floor_window_ms"] = xmedian (floorMapped);
    state.counters["window_mapped_ms"] = xmedian (mainMapped);
    state.counters["first_window_mapped_ms"] = xmedian (firstMapped);
    state.counters["window_to_floor"] = xmedian (mainMapped) / xmedian (floorMapped);
    state.counters["first_window_is_main"] = (double) firstIsMain / runs;
    state.counters["first_log_line_ms"] = xmedian (firstLog);
    state.counters["window_logged_ms"] = xmedian (windowLogged);
    state.counters["startup_done_ms"] = xmedian (startupDone);
    state.counters["devices_1000_add_ms"] = xmedian (devicesAdded);
    state.counters["project_add_ms"] = xmedian (projectAdded);
    state.counters["project_open_in_process_ms"] = xmedian (projectOpen);
    // The same spans inside the program, off its own log: the command-line open (header check,
    // read, checks and the project editor's view built and shown) and the list's replay.
    state.counters["project_open_logged_ms"] = xmedian (projectOpenLogged);
    state.counters["devices_1000_replay_logged_ms"] = xmedian (replayLogged);
    state.counters["project_kb"] = (double) projectFile.getSize() / 1024.0;
}
BENCHMARK (BM_ApplicationStartToWindowAndStartupDone)->UseManualTime()->Iterations (xbenchIterations (7))->Unit (benchmark::kMillisecond);
