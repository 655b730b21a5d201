#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

/**
    The program-wide "the network is closing" state. Once the console starts its stop, every
    exchange still waiting for a peer (a reply, a busy device's pause) gives up within one wait
    step instead of sitting out its time-out: a device that accepts a connection and never
    answers must not hold the program's exit. The console clears it when the network starts.

    It also lists the workers: threads outside the network's own that call into it (a setup
    page's worker, a 3rd-party parameter test). Their jobs hold raw pointers to services, clients
    and proxies' service links, so the network's stop ends them first (XstopWorkers), before any
    of those goes; their own waits honour the flag (XpauseUnlessStopping), so that this is quick
    and a stopped job sends nothing more.

    Threads: any; the flag is atomic. XaddWorker and XremoveWorker from any thread; XstopWorkers
    from the thread that stops the network (the message thread).
*/
struct XNetworkStop
{
    static void XrequestStop() noexcept     { C_stopping() = true; }
    static void XclearStop() noexcept       { C_stopping() = false; }
    static bool XisStopping() noexcept      { return C_stopping().load(); }

    /** Sleeps ms in short steps; false (at once) when the network is closing. */
    static bool XpauseUnlessStopping (int ms)
    {
        for (int slept = 0; slept < ms; slept += C_stepMs)
        {
            if (XisStopping())
                return false;
            juce::Thread::sleep (juce::jmin (C_stepMs, ms - slept));
        }
        return ! XisStopping();
    }

    static constexpr int C_stepMs = 20;

    //==============================================================================
    /** Lists a worker until XremoveWorker (owner: its key). endWork drops the worker's waiting
        jobs and returns once the job in progress (if any) has returned and its thread ended; the
        worker may take new jobs afterwards. endWork must not add or remove a worker, and its
        thread must not wait for the thread that stops the network. */
    static void XaddWorker (const void* owner, std::function<void()> endWork);

    /** Unlists the worker; waits while XstopWorkers is ending it, so its owner may go at once
        afterwards. Call it first in the owner's destructor. */
    static void XremoveWorker (const void* owner);

    /** Requests the stop (XrequestStop), then ends every listed worker's work, one at a time. */
    static void XstopWorkers();

    /** Workers listed now (tests). */
    static int XgetNumWorkers();

private:
    static std::atomic<bool>& C_stopping() noexcept
    {
        static std::atomic<bool> stopping { false };
        return stopping;
    }
};
