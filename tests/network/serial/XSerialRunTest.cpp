#include "network/support/XSimulatedSerialBoard.h"

#include "foundation/text/XLiteral.h"
#include "network/proxy/XProxyClock.h"
#include "network/serial/XSerialRun.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    class XRecordingHost : public XSerialRunHost
    {
    public:
        void XsetUSBStatusText (const juce::String& text) override  { const juce::ScopedLock s (lock); status = text; }
        void XsetUSBProgress (double) override {}
        void XannounceUSBState (char state) override                { const juce::ScopedLock s (lock); states << juce::String::charToString (state); }
        bool XisUSBCancelRequested() const override                 { return false; }
        void XclearUSBCancel() override {}
        bool XisUSBUpgradeRunning() const override                  { return false; }

        juce::String XgetStatus() const                             { const juce::ScopedLock s (lock); return status; }

    private:
        juce::CriticalSection lock;
        juce::String status, states;
    };

    // The computer's time, with cycle waits that last the given length unless woken, counted.
    class XWakeCountingClock : public XProxyClock
    {
    public:
        explicit XWakeCountingClock (int cycleWaitMs) : cycleWait (cycleWaitMs) {}

        bool XwaitMilliseconds (int, juce::WaitableEvent& wake) const override
        {
            const bool woken = wake.wait ((double) cycleWait);
            ++waits;

            if (woken)
                ++wokenWaits;

            return woken;
        }

        const int cycleWait;
        mutable std::atomic<int> waits { 0 }, wokenWaits { 0 };
    };

    juce::MemoryBlock xtext (const char* text)     { return XSerialRun::Xbytes (text); }

    XSimulatedSerialBoard::Options xsilent()
    {
        XSimulatedSerialBoard::Options options;
        options.silent = true;
        return options;
    }
}

// The device's answer ends the cycle's wait: a cycle that would last a minute is cut short,
// after a question of its own phase and in a block loop (acknowledgement -> next block in the
// same cycle -> back to the acknowledgement).
TEST (XSerialRunTest, TheAnswerEndsTheCyclesWaitAtOnce)
{
    XSimulatedSerialBoard board (XSimulatedSerialBoard::Kind::virentol, xsilent());
    ASSERT_TRUE (board.XisReady());
    XRecordingHost host;
    XWakeCountingClock clock (60000);
    XSerialRun run (host, clock, board.XgetPortPath());
    std::atomic<bool> finished { false };
    int acknowledged = 0;

    std::thread device ([&]
    {
        // Answers every question once it is in (bounded: a hang guard only).
        size_t answered = 0;

        for (int i = 0; i < 60000 && ! finished.load(); ++i)
        {
            const auto received = board.XgetReceived().getSize();

            for (; answered < received; ++answered)
                board.XsendRaw ("ok\r\n", 4);

            juce::Thread::sleep (1);
        }
    });

    const std::vector<XSerialRun::XPhase> phases {
        { "ask", 0, [&] { run.Xsend ({ '?' }); return 1; } },
        { "answer", 0, [&] {
            if (run.Xreceive ({ xtext ("ok") }) != 0)
                return 1;
            return ++acknowledged == 4 ? XSerialRun::succeeded : XSerialRun::now (2); } },
        { "next question", 0, [&] { run.Xsend ({ '?' }); return 1; } },
    };

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (run.Xrun (phases, 115200));
    finished = true;
    device.join();

    EXPECT_EQ (acknowledged, 4);
    EXPECT_GE (clock.wokenWaits.load(), 4);
    EXPECT_LE (run.XgetCycleCount(), 8);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 50000u);     // a hang guard
    EXPECT_EQ (host.XgetStatus(), XLiteral::XgetText (253));
}

// A chattering line does not make the engine cycle faster where no answer is awaited: a phase
// that reads nothing, and one that sends its probe every cycle (a boot loader is woken at the
// cycle's pace), wait whole cycles.
TEST (XSerialRunTest, AChatteringLineDoesNotSpeedUpIdleOrProbingPhases)
{
    for (const bool probing : { false, true })
    {
        XSimulatedSerialBoard board (XSimulatedSerialBoard::Kind::virentol, xsilent());
        ASSERT_TRUE (board.XisReady());
        XRecordingHost host;
        XWakeCountingClock clock (20);
        XSerialRun run (host, clock, board.XgetPortPath());
        std::atomic<bool> finished { false };
        int cyclesInPhase = 0;

        std::thread device ([&]
        {
            for (int i = 0; i < 20000 && ! finished.load(); ++i)
            {
                board.XsendRaw ("x", 1);
                juce::Thread::sleep (1);
            }
        });

        const std::vector<XSerialRun::XPhase> phases {
            { "wait", 0, [&] {
                if (probing)
                {
                    run.Xreceive ({ xtext ("prompt") });
                    run.Xsend ({ 0x7E });
                }
                return ++cyclesInPhase < 10 ? 0 : XSerialRun::succeeded; } },
        };

        EXPECT_TRUE (run.Xrun (phases, 115200)) << probing;
        finished = true;
        device.join();

        EXPECT_EQ (cyclesInPhase, 10) << probing;
        EXPECT_EQ (clock.wokenWaits.load(), 0) << probing;
    }
}

// The time-out counts the time the waits took, not the cycles: a board that sends a byte every
// millisecond, waking every cycle, does not end a one-second wait early.
TEST (XSerialRunTest, AChattyBoardDoesNotShortenTheTimeOut)
{
    XSimulatedSerialBoard board (XSimulatedSerialBoard::Kind::virentol, xsilent());
    ASSERT_TRUE (board.XisReady());
    XRecordingHost host;
    XSerialRun run (host, XProxyClock::XgetSystemClock(), board.XgetPortPath());
    std::atomic<bool> finished { false };

    std::thread device ([&]
    {
        for (int i = 0; i < 20000 && ! finished.load(); ++i)
        {
            board.XsendRaw ("x", 1);
            juce::Thread::sleep (1);
        }
    });

    const std::vector<XSerialRun::XPhase> phases {
        { "start", 0, [&] { run.XsetCountdown (1000); return 1; } },
        { "wait for the prompt", 1000, [&] { return run.Xreceive ({ xtext ("prompt") }) == 0 ? XSerialRun::succeeded : 1; } },
    };

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (run.Xrun (phases, 115200));
    const auto elapsed = juce::Time::getMillisecondCounter() - start;
    finished = true;
    device.join();

    EXPECT_EQ (host.XgetStatus(), XLiteral::XgetText (248));
    EXPECT_GE (elapsed, 980u);
}
