#pragma once

#include "foundation/XSystemSetting.h"

#include <juce_core/juce_core.h>

#include <stdlib.h>

#include <string>

/** Scratch folders for the benchmarks' fixtures. Benchmarks of one program run side by side in
    separate processes (bench/tools/run_each_benchmark_alone.sh), so a folder is made under a new
    name in one step, never chosen by looking for a name no one has yet: two processes would pick
    the same one, and one would delete or overwrite the other's files. */
struct XBenchScratch
{
    /** A new, empty folder in the temporary folder, its name starting with prefix. */
    static juce::File xmakeFolder (const juce::String& prefix)
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();

        if (::mkdtemp (pattern.data()) == nullptr)
            return {};

        return juce::File (juce::String (pattern));
    }

    /** The settings initialised, with a new scratch folder (its name starting with prefix) as
        the program's data folder and the log file off; the folder, for the caller to remove. */
    static juce::File xmakeDataFolder (const juce::String& prefix)
    {
        XSystemSetting::XensureInitialized();
        auto folder = xmakeFolder (prefix);
        folder.createDirectory();
        XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        return folder;
    }

    /** A folder of this process's own, made on first use and removed when the process ends. */
    static juce::File xprocessFolder()
    {
        static const XOwnedFolder folder;
        return folder.folder;
    }

private:
    struct XOwnedFolder
    {
        XOwnedFolder() : folder (xmakeFolder ("hv_bench_process")) {}
        ~XOwnedFolder() { folder.deleteRecursively(); }
        juce::File folder;
    };
};
