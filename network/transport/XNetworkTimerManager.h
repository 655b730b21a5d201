#pragma once

#include "network/transport/XNetworkTimerListener.h"

#include <juce_events/juce_events.h>

#include <atomic>

/**
    The one network tick: a 1000 ms timer on the message thread that calls every registered
    XNetworkTimerListener, last registered first, and a watchdog thread ("XNetworkTimerThrad")
    that restarts the timer when it has been silent for 4 to 5 s.

    Created on first use by XgetInstance; deleted once by XdeleteInstance at shutdown, after which
    XgetInstance answers null so that objects destroyed late never create a new tick. Tests may
    construct their own instance and drive timerCallback and xwatchdogStep by hand.

    Threads: XgetInstance, XaddTimerListener and XremoveTimerListener from any thread (the
    listener lock guards the list); timerCallback on the message thread; run on the watchdog.
*/
class XNetworkTimerManager : public juce::Timer,
                             public juce::Thread
{
public:
    /** A tick that is not running yet (stopped flag set); XgetInstance starts the shared one. */
    XNetworkTimerManager();
    ~XNetworkTimerManager() override;

    /** The shared tick, created and started on first use; null once the watchdog has exited. */
    static XNetworkTimerManager* XgetInstance();

    /** The shared tick when it exists; never creates one (for removals during teardown). */
    static XNetworkTimerManager* XgetExistingInstance();

    /** Shutdown: stops the watchdog (`XThreadStop::C_limitMs` limit) and deletes the shared tick. */
    static void XdeleteInstance();

    /** Adds a listener once; null and duplicates change nothing. */
    void XaddTimerListener (XNetworkTimerListener* listener);

    /** Removes a listener; safe from inside its own XtimerCallback. */
    void XremoveTimerListener (XNetworkTimerListener* listener);

    int XgetNumListeners() const;

    /** The tick: calls every listener, last registered first, with the listener lock held. */
    void timerCallback() override;

    /** The watchdog loop. */
    void run() override;

    /** One watchdog wait's work: lowers the countdown and restarts the timer when the tick was
        silent for five waits. Answers true when it restarted the timer. */
    bool xwatchdogStep();

    /** Clears the stopped flag without starting the watchdog (tests drive it by hand). */
    void xsetRunningForTesting()   { stopped = false; }

    static constexpr int C_tickMs = 1000;
    static constexpr int C_countdownMs = 4000;

private:
    juce::CriticalSection listenerLock;
    juce::Array<XNetworkTimerListener*> listeners;   // guarded by listenerLock
    std::atomic<bool> stopped { true };
    std::atomic<int> countdown { 0 };

    static XNetworkTimerManager* C_Singleton;        // guarded by C_createLock
    static juce::CriticalSection C_createLock;
    static std::atomic<bool> C_timerExited;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkTimerManager)
};
