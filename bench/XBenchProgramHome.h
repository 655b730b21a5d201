#pragma once

#include <juce_core/juce_core.h>
#include "XBenchScratch.h"

#include <cstdlib>
#include <functional>

/** A home folder for one run of the program, given to it as XDG_DATA_HOME: its data folder holds
    settings with logging to a file on and no start-up choice. Deleted with its contents. */
struct XBenchProgramHome
{
    XBenchProgramHome()
    {
        home.createDirectory();
        data.createDirectory();
        data.getChildFile ("Settings.xml").replaceWithText ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                                            "<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE=\"TRUE\" DISPLAY_STARTUP=\"FALSE\"/></QUELTA>\n");
    }

    ~XBenchProgramHome()   { home.deleteRecursively(); }

    juce::File home { XBenchScratch::xmakeFolder ("hv_bench_home") };
    juce::File data { home.getChildFile ("HalvernZuvovaz") };
    juce::File log { data.getChildFile ("DevoziSystem.log") };
    juce::File deviceList { data.getChildFile ("Devices.xml") };

    JUCE_DECLARE_NON_COPYABLE (XBenchProgramHome)
};

/** True inside scripts/isolated-net with a display: where a benchmark may start the program. */
inline bool xbenchIsolatedWithDisplay()
{
    auto* flag = std::getenv ("HV_ISOLATED_NET");
    return flag != nullptr && juce::String (flag) == "1" && std::getenv ("DISPLAY") != nullptr;
}

/** Asks condition every pollMs until it holds (true) or limitMs have passed (false). */
inline bool xbenchWaitFor (const std::function<bool()>& condition, double limitMs, int pollMs = 20)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();

    while (juce::Time::getMillisecondCounterHiRes() - start < limitMs)
    {
        if (condition())
            return true;

        juce::Thread::sleep (pollMs);
    }

    return false;
}
