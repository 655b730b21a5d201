#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The console: the main window's content, its menu-bar model and the command target. It brings
    the program up in small steps driven by its one-shot start-up timer, so the window is on
    screen (with the start-up label) while the heavy work runs. Message thread only.

    Start-up events: 1 (addresses and the start-up choice), 2 (load, build, open the first view),
    3 (quit).
*/
class VOREvozezi : public juce::Component,
                   public juce::MenuBarModel,
                   public juce::ApplicationCommandTarget,
                   private juce::Timer
{
public:
    VOREvozezi();
    ~VOREvozezi() override;

    /** Covers the console with the full-size start-up label and gives it its first size. */
    void XshowStartupLabel();

    /** Creates the tooltip window. */
    void XcreateTooltipWindow();

    /** Sets view mode 0 and start-up event 1 and starts the start-up timer. */
    void XstartStartupEvents();

    /** Answers true when the application may end now (it has then closed the project). */
    bool XcheckAndPrepareToExitApplication();

    void XsetCommandManager (juce::ApplicationCommandManager* manager) noexcept { commandManager = manager; }

    /** Remembers a project handed over by the system; start-up event 2 opens it. */
    void XsetWaitingProjectPath (const juce::String& path) { waitingProjectPath = path; }
    const juce::String& XgetWaitingProjectPath() const noexcept { return waitingProjectPath; }

    /** The pending start-up event (0 none). */
    int XgetStartupEvent() const noexcept { return startupEvent; }

    /** The usable addresses of an interface list: without "127.0.0.1", "0.0.0.0" and multicast
        addresses (first byte 224 to 239), in their order. */
    static juce::StringArray XfilterUsableAddresses (const juce::StringArray& addresses);

    /** The start-up label while it is shown, else null. */
    juce::Label* XgetStatusLabel() const noexcept { return statusLabel.get(); }

    //==============================================================================
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    /** Runs the pending start-up event now. */
    void timerCallback() override;

private:
    void xrunStartupEvent1();
    void xrunStartupEvent2();
    void xloadDefinitionLibraries();

    juce::ApplicationCommandManager* commandManager = nullptr;
    int startupEvent = 0;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    juce::uint8 viewMode = 0;
    int leftPanelWidth = 250;
    bool leftPanelMinimised = false;
    int rightPanelWidth = 250;
    bool rightPanelMinimised = false;
    juce::String waitingProjectPath;
    bool startupBusy = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VOREvozezi)
};
