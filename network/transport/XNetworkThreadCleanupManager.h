#pragma once

#include <juce_core/juce_core.h>
#include "foundation/XThreadStop.h"

/**
    A thread ("XNetworkCleanupThrad") that stops (`XThreadStop::C_limitMs` each) and
    deletes threads handed to it, first in, first out: connection and processor threads that
    have finished and cannot be stopped without blocking the thread that found them finished.

    Threads: XgetInstance and XaddThreadToCleanup from any thread; the instance is created once,
    behind a lock. Stopping and deleting happen on the manager's own thread, outside its lock.
*/
class XNetworkThreadCleanupManager : public juce::Thread
{
public:
    XNetworkThreadCleanupManager();
    ~XNetworkThreadCleanupManager() override;

    /** The shared manager, created and started on first use. */
    static XNetworkThreadCleanupManager* XgetInstance();

    /** Shutdown: stops the manager (`XThreadStop::C_limitMs`), then stops and deletes
        every thread still pending, in order. */
    static void XdeleteInstance();

    /** Takes ownership of a thread (which may still be running) and wakes the manager. */
    void XaddThreadToCleanup (juce::Thread* thread);

    /** Threads handed over and not deleted yet. */
    int XgetNumPending() const;

    void run() override;

    static constexpr int C_stopLimitMs = XThreadStop::C_limitMs;

private:
    juce::CriticalSection lock;
    juce::Array<juce::Thread*> pending;   // guarded by lock; owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkThreadCleanupManager)
};
