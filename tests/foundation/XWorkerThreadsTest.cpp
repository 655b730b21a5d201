#include <gtest/gtest.h>

#include "foundation/XWorkerThreads.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
    // A bound for waits that only catches a hang.
    constexpr int C_hangMs = 60000;
}

// The toolkit's own pool gives a job 5 s and its thread half a second after a stop, then kills
// the thread, which aborts the program (a slow device reply at exit ended it with SIGABRT).
// A job that runs on past those limits is waited for and finishes.
TEST (XWorkerThreads, AJobStillRunningAtTheStopIsWaitedForNotKilled)
{
    std::atomic<bool> started { false }, finished { false };
    juce::WaitableEvent running;

    XWorkerThreads workers ("test worker", 2);
    ASSERT_TRUE (workers.XaddJob ([&]
    {
        started = true;
        running.signal();
        std::this_thread::sleep_for (std::chrono::milliseconds (6000));
        finished = true;
    }));

    ASSERT_TRUE (running.wait (C_hangMs));
    EXPECT_TRUE (workers.XstopAndWait());
    EXPECT_TRUE (started);
    EXPECT_TRUE (finished);
}

// Jobs queued behind a busy thread are dropped at the stop (never run), and nothing is taken
// once the workers stop.
TEST (XWorkerThreads, QueuedJobsAreDroppedAtTheStopAndLaterOnesRefused)
{
    juce::WaitableEvent running, release;
    std::atomic<int> ran { 0 };

    XWorkerThreads workers ("test worker", 1);
    ASSERT_TRUE (workers.XaddJob ([&] { running.signal(); release.wait (C_hangMs); ++ran; }));
    ASSERT_TRUE (running.wait (C_hangMs));

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (workers.XaddJob ([&] { ++ran; }));

    EXPECT_EQ (5, workers.XgetNumQueuedJobs());

    std::thread stopper ([&] { workers.XstopAndWait(); });

    // The stop drops the queue before it waits for the running job.
    for (int i = 0; i < 600 && workers.XgetNumQueuedJobs() > 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (100));

    EXPECT_EQ (0, workers.XgetNumQueuedJobs());
    EXPECT_FALSE (workers.XaddJob ([&] { ++ran; }));
    release.signal();
    stopper.join();

    EXPECT_EQ (1, ran.load());
}

// Every thread takes work: as many jobs as threads all run at the same time.
TEST (XWorkerThreads, EachThreadRunsAJobAtTheSameTime)
{
    constexpr int threads = 4;
    std::atomic<int> inside { 0 };
    std::atomic<bool> allInside { false };
    juce::WaitableEvent release (true);     // stays signalled: every job is let go

    XWorkerThreads workers ("test worker", threads);

    for (int i = 0; i < threads; ++i)
        ASSERT_TRUE (workers.XaddJob ([&]
        {
            if (++inside == threads)
                allInside = true;

            release.wait (C_hangMs);
        }));

    for (int i = 0; i < 600 && ! allInside; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (100));

    EXPECT_TRUE (allInside);
    release.signal();
    EXPECT_TRUE (workers.XstopAndWait());
}
