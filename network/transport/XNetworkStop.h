#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/**
    The program-wide "the network is closing" state. Once the console starts its stop, every
    exchange still waiting for a peer (a reply, a busy device's pause) gives up within one wait
    step instead of sitting out its time-out: a device that accepts a connection and never
    answers must not hold the program's exit. The console clears it when the network starts.

    Threads: any; the flag is atomic.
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

private:
    static std::atomic<bool>& C_stopping() noexcept
    {
        static std::atomic<bool> stopping { false };
        return stopping;
    }
};
