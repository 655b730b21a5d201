#pragma once

#include <juce_core/juce_core.h>

/**
    A wake-up a thread can wait on together with a socket: an eventfd that Xsignal makes
    readable until the waiting thread clears it. A thread that serves one socket sleeps in one
    poll on both, with no time-out of its own, and a stop or a send request wakes it at once:
    idle threads cost no wake-ups.

    Registered as a juce::Thread::Listener of its thread (addListener), it is also signalled by
    signalThreadShouldExit and stopThread.

    Should the system refuse the eventfd, waits fall back to steps of C_fallbackStepMs, so a
    stop still takes effect.

    Threads: Xsignal from any thread; XwaitForReading and Xclear on the one waiting thread.
*/
class XWakeUpEvent : public juce::Thread::Listener
{
public:
    XWakeUpEvent();
    ~XWakeUpEvent() override;

    /** Makes the next (or the running) wait return. */
    void Xsignal() noexcept;

    /** Clears a signal (the waiting thread, after it woke). */
    void Xclear() noexcept;

    /** Waits until the handle can be read (answers 1), the event is signalled (0, the signal
        cleared) or waitMs pass (0; a negative waitMs waits without end). -1 when the wait failed.
        A negative handle waits on the event alone. */
    int XwaitForReading (int handle, int waitMs);

    /** The same for writing. */
    int XwaitForWriting (int handle, int waitMs);

    /** The wait without a socket: true when signalled. */
    bool Xwait (int waitMs)     { return XwaitForReading (-1, waitMs) == 0; }

    void exitSignalSent() override   { Xsignal(); }

    static constexpr int C_fallbackStepMs = 250;

private:
    int xwait (int handle, short events, int waitMs);

    int eventHandle = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XWakeUpEvent)
};
