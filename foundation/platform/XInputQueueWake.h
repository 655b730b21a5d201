#pragma once

#include <juce_events/juce_events.h>

/**
    Keeps the display's input from waiting unseen in the toolkit's event queue.

    The toolkit reads the display connection only when its socket turns readable. Any request
    that waits for a reply on the message thread (the tooltip's pointer query, the check for a
    finished shared-memory paint) also reads every event the display sent before the reply into
    the queue of the display library; the socket is then empty, and those events (a click, a
    key) wait until the next event arrives, however long that is. On a busy machine a click
    sent while the program paints could wait minutes and be taken together with the next one.

    While started, a timer looks at that queue a few dozen times a second and, when events wait
    there, sends the program's own message window an empty client message, which makes the
    socket readable and so lets the toolkit take every waiting event in order. Each wake is
    logged (debug level) with the number of events found; the count is kept.

    Without an X display (headless tests, another platform) it does nothing.
    Message thread only.
*/
class XInputQueueWake : private juce::Timer
{
public:
    XInputQueueWake() = default;
    ~XInputQueueWake() override;

    /** Starts looking at the queue every intervalMs milliseconds. */
    void Xstart (int intervalMs = C_defaultIntervalMs);

    /** Stops looking; safe to call when not started. */
    void Xstop();

    /** Looks at the queue once now and wakes the event loop when events wait there; answers
        how many events were waiting (0 without a display). */
    int XwakeIfEventsWait();

    /** How many times events were found waiting since construction. */
    int XgetWakeCount() const noexcept { return wakeCount; }

    static constexpr int C_defaultIntervalMs = 40;

private:
    void timerCallback() override;

    int wakeCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XInputQueueWake)
};
