#pragma once

#include <juce_core/juce_core.h>

namespace HVTest
{
    /** Points XDG_DATA_HOME at a new temporary folder for this test process. */
    void XprepareTestProcess();

    /** Removes the temporary folder made by XprepareTestProcess. */
    void XcleanUpTestProcess();

    /** Frees what the GUI layer made once for the whole program (before JUCE shuts down). */
    void XreleaseGUIResources();

    /** A fresh, empty folder below this process's temporary folder, for one test. */
    juce::File XmakeScratchFolder (const juce::String& name);

    /** Reads a whole file as raw bytes into a std::string (exact byte comparisons). */
    std::string XreadBytes (const juce::File& file);
}
