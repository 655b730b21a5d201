#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VOREvozezi;

/**
    The main window "Halvern Vevidez": owns the command manager and the console, and completes
    an accepted exit 50 ms after the close request so the console can finish what it shows. An
    accepted exit tells the network to stop waiting for peers at once, and the window leaves the
    screen before the console's teardown.
    Message thread only.
*/
class VOREvozeziWindow : public juce::DocumentWindow,
                         private juce::Timer
{
public:
    VOREvozeziWindow();
    ~VOREvozeziWindow() override;

    /** Installs the console as content and menu-bar model, replacing any earlier console. */
    void XsetConsole (std::unique_ptr<VOREvozezi> console);

    /** The console, or null. */
    VOREvozezi* XgetConsole() const noexcept { return console.get(); }

    /** Sizes the window to its monitor's usable area, centres and shows it. */
    void XshowCentred();

    /** Takes the window off the screen at once (the quit's first step; the teardown follows). */
    void XtakeOffScreen();

    /** True once an accepted exit is ready to end the message loop. */
    bool XisQuitReady() const noexcept { return quitReady; }

    juce::ApplicationCommandManager& XgetCommandManager() noexcept { return commandManager; }

    void closeButtonPressed() override;

private:
    void timerCallback() override;

    juce::ApplicationCommandManager commandManager;
    std::unique_ptr<VOREvozezi> console;
    bool quitReady = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VOREvozeziWindow)
};
