#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/platform/XInputQueueWake.h"

class VOREvozeziWindow;

/**
    The application object that the toolkit starts: builds the main window and its console,
    prepares the foundation (brand, settings, data folder, look-and-feel) and runs the exit
    sequence. Message thread only.
*/
class DevoziApplication : public juce::JUCEApplication
{
public:
    DevoziApplication();
    ~DevoziApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    /** The project file a command line names: surrounding quotes stripped, a relative path
        taken from workingDirectory; empty unless it contains ".pjxml" and names an existing
        file (not a folder). */
    static juce::String XresolveProjectPath (const juce::String& commandLine, const juce::File& workingDirectory);

    /** The main window, or null before initialise and after shutdown. */
    VOREvozeziWindow* XgetMainWindow() const noexcept { return mainWindow.get(); }

private:
    std::unique_ptr<VOREvozeziWindow> mainWindow;
    XInputQueueWake inputQueueWake;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DevoziApplication)
};
