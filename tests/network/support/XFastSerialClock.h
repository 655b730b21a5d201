#pragma once

#include "network/proxy/XProxyClock.h"
#include "network/support/XSimulatedSerialBoard.h"

#include <atomic>

namespace HVTest
{
    /**
        A proxy clock for serial runs against simulated boards: the boot loaders' long waits pass
        in a few milliseconds (a cycle of N ms takes N / speedUp ms, at most 5), and a cycle cut
        short by the board's answer stands for its real length at the same pace.

        While a board has not yet taken what the program wrote (bytes still in the line, or its
        thread answering them), time stands still: on a loaded machine or under a sanitizer the
        board's thread can be late by seconds, which would otherwise use up the waits they stand
        for (a block's 10 s acknowledgement) before the board had its turn. A board that holds
        its answer on purpose, or whose erase takes its time, has taken its input: the waits that
        must run out then still do. A board that never takes its input holds a wait 10 s at most.
    */
    class XFastSerialClock : public XProxyClock
    {
    public:
        juce::int64 XgetMilliseconds() const override   { return virtualMs.load(); }

        void XsleepMilliseconds (int milliseconds) const override
        {
            xholdWhileBoardsTakeInput (nullptr);
            virtualMs += milliseconds;
            juce::Thread::sleep (xrealWait (milliseconds));
        }

        bool XwaitMilliseconds (int milliseconds, juce::WaitableEvent& wake) const override
        {
            if (xholdWhileBoardsTakeInput (&wake))
            {
                virtualMs += 1;
                return true;
            }

            const auto start = juce::Time::getMillisecondCounterHiRes();
            const bool woken = wake.wait (xrealWait (milliseconds));
            const auto stoodFor = (juce::Time::getMillisecondCounterHiRes() - start) * xpace();
            virtualMs += woken ? juce::jlimit (1, milliseconds, (int) stoodFor) : milliseconds;
            return woken;
        }

        mutable std::atomic<juce::int64> virtualMs { 0 };

        /** How many times faster than real time the waits pass. */
        std::atomic<int> speedUp { 20 };

        /** Waits as long as asked: for runs whose first second must leave the board time to
            answer on a loaded machine. */
        std::atomic<bool> realTime { false };

        static constexpr int C_holdLimitMs = 10000;

    private:
        int xpace() const       { return realTime.load() ? 1 : juce::jmax (1, speedUp.load()); }

        int xrealWait (int milliseconds) const
        {
            return realTime.load() ? milliseconds : juce::jlimit (0, 5, milliseconds / xpace());
        }

        // True when wake came while the time stood still.
        static bool xholdWhileBoardsTakeInput (juce::WaitableEvent* wake)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) C_holdLimitMs;

            while (XSimulatedSerialBoard::XanyIsTakingInput() && juce::Time::getMillisecondCounter() < end)
            {
                if (wake == nullptr)
                    juce::Thread::sleep (1);
                else if (wake->wait (1))
                    return true;
            }

            return false;
        }
    };
}
