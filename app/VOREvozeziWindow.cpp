#include "app/VOREvozeziWindow.h"
#include "app/VOREvozezi.h"
#include "app/XTimedMenuBar.h"
#include "foundation/XLogger.h"
#include "foundation/XVersion.h"
#include "network/transport/XNetworkStop.h"

VOREvozeziWindow::VOREvozeziWindow()
    : juce::DocumentWindow (XVersion::C_windowTitle, juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
{
    // The window joins the desktop in XshowCentred, at its full size: a desktop window made
    // here was mapped at the minimum size while start-up went on, and resized later.
    setResizable (true, false);
    setResizeLimits (400, 300, 8192, 8192);
    setUsingNativeTitleBar (true);
}

VOREvozeziWindow::~VOREvozeziWindow()
{
    stopTimer();
    setMenuBar (nullptr);
    clearContentComponent();
    console.reset();
}

void VOREvozeziWindow::XsetConsole (std::unique_ptr<VOREvozezi> newConsole)
{
    setMenuBar (nullptr);
    clearContentComponent();
    console = std::move (newConsole);

    if (console == nullptr)
        return;

    console->XsetCommandManager (&commandManager);
    commandManager.registerAllCommandsForTarget (console.get());

    if (auto* app = juce::JUCEApplication::getInstance())
        commandManager.registerAllCommandsForTarget (app);

    // The window is already on screen at its size: the console takes the window's content area.
    setContentNonOwned (console.get(), false);

    // The toolkit's bar with the height the look-and-feel gives it, then the timed one in its
    // place.
    setMenuBar (console.get());
    setMenuBarComponent (new XTimedMenuBar (console.get()));
}

void VOREvozeziWindow::XshowCentred()
{
    auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                    ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                    : juce::Rectangle<int> (0, 0, 1280, 1024);

    centreWithSize (area.getWidth(), area.getHeight());
    setFullScreen (false);

    if (! isOnDesktop())
        addToDesktop();

    setVisible (true);
    quitReady = false;
}

void VOREvozeziWindow::closeButtonPressed()
{
    // A quit already on its way: a second request adds nothing.
    if (isTimerRunning() || quitReady)
    {
        XLogger::Xlog (XLogLevelInfo, "VOREvozeziWindow::closeButtonPressed: a quit is already on its way");
        return;
    }

    if (console != nullptr && ! console->XcheckAndPrepareToExitApplication())
    {
        XLogger::Xlog (XLogLevelInfo, "VOREvozeziWindow::closeButtonPressed: the quit was refused");
        return;
    }

    XLogger::Xlog (XLogLevelInfo, "VOREvozeziWindow::closeButtonPressed: quitting");

    // From here on no exchange waits for a peer: a device that accepted a connection and never
    // answers gives up its reply wait, a retry pause ends, before the network is even stopped.
    XNetworkStop::XrequestStop();

    startTimer (50);
}

void VOREvozeziWindow::XtakeOffScreen()
{
    // Taking the window off the desktop destroys it on the display and waits for the display to
    // have done so: the message loop, which would send a hide, ends right after this.
    if (isOnDesktop())
        removeFromDesktop();
}

void VOREvozeziWindow::timerCallback()
{
    stopTimer();
    quitReady = true;

    // The shutdown notice has been shown; the window goes before the teardown starts.
    XtakeOffScreen();

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
