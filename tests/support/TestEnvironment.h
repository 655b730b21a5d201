#pragma once

#include <juce_core/juce_core.h>

namespace HVTest
{
    /** The longest one step of a test may take before it counts as hung, in seconds. It is far
        beyond what a loaded machine makes of a step that takes a second: a test never measures
        speed with it (the benchmarks in bench/ do), it only stops a hang or a runaway cost. */
    constexpr double C_hangSeconds = 120.0;

    /** The same bound in milliseconds, for the toolkit's millisecond counters. */
    constexpr juce::uint32 C_hangMilliseconds = 120000;

    /** Points XDG_DATA_HOME at a new temporary folder for this test process. */
    void XprepareTestProcess();

    /** Creates on the X display (when there is one) the window-manager atoms a bare virtual
        display lacks, as a desktop has them. The toolkit only looks them up when it opens the
        display, and a window placed on the desktop without WM_STATE ends the program with an X
        error. Called before the toolkit starts. */
    void XinternWindowManagerAtoms();

    /** Removes the temporary folder made by XprepareTestProcess. */
    void XcleanUpTestProcess();

    /** Frees what the GUI layer made once for the whole program (before JUCE shuts down). */
    void XreleaseGUIResources();

    /** A fresh, empty folder below this process's temporary folder, for one test. */
    juce::File XmakeScratchFolder (const juce::String& name);

    /** The folder for pictures that people look at (never compared pixel by pixel):
        HV_ARTEFACT_DIR, else build/artefacts beside the test program's folder; made if missing. */
    juce::File XgetArtefactFolder();

    /** Reads a whole file as raw bytes into a std::string (exact byte comparisons). */
    std::string XreadBytes (const juce::File& file);

    /** A saved project's text from the end of its header on: the header carries the save's time
        and the program's version, so two saves of one project differ only before it. The whole
        text when there is no header. */
    std::string XprojectBody (const juce::File& project);

    /** Expects a project file a test saved to say after its header what the committed fixture
        says. With HV_REGENERATE_GOLDEN set, the fixture is first rewritten from the saved file. */
    void XexpectProjectFixture (const juce::File& saved, const juce::File& fixture);
}
