#include "foundation/platform/XInputQueueWake.h"
#include "foundation/XLogger.h"

// The toolkit's display connection and its symbol table are only declared with its X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
    // The hidden window the toolkit creates on its display connection for its own messages;
    // its event callback passes over any client message addressed to it.
    extern ::Window juce_messageWindowHandle;
}

XInputQueueWake::~XInputQueueWake()
{
    Xstop();
}

void XInputQueueWake::Xstart (int intervalMs)
{
    startTimer (juce::jmax (1, intervalMs));
}

void XInputQueueWake::Xstop()
{
    stopTimer();
}

void XInputQueueWake::timerCallback()
{
    XwakeIfEventsWait();
}

int XInputQueueWake::XwakeIfEventsWait()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr || juce::juce_messageWindowHandle == 0)
        return 0;

    auto* x11 = juce::X11Symbols::getInstance();
    int waiting = 0;

    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;

        // QueuedAlready reads nothing from the socket: only what an earlier reply left behind.
        waiting = x11->xEventsQueued (display, QueuedAlready);

        if (waiting <= 0)
            return 0;

        XEvent wake {};
        wake.xclient.type = ClientMessage;
        wake.xclient.display = display;
        wake.xclient.window = juce::juce_messageWindowHandle;
        wake.xclient.message_type = XA_INTEGER;
        wake.xclient.format = 32;

        // No event mask: the event goes to the client that made the window, this program.
        x11->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &wake);
        x11->xFlush (display);
    }

    ++wakeCount;
    XLogger::Xlog (XLogLevelDebug, "XInputQueueWake: " + juce::String (waiting)
                                       + " display event(s) waited in the queue; the event loop is woken");
    return waiting;
}
