#pragma once

#include <juce_core/juce_core.h>

#include "foundation/XThreadStop.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/**
    A few threads that run queued jobs in turn, for work that must not hold up its caller's
    thread (a reply awaited from a slow device).

    Unlike juce::ThreadPool, whose destructor gives its threads half a second to end and then
    kills them (which always ends this program: see XThreadStop), a stop here waits for the
    running jobs and the threads with the shared hang bound only. A stop raises each thread's
    exit signal (juce::Thread::currentThreadShouldExit) but never cuts a job short.

    Any thread may add jobs; XstopAndWait and the destructor are called from the owner's thread,
    never from a job.
*/
class XWorkerThreads
{
public:
    XWorkerThreads (const juce::String& name, int numThreads);

    /** Stops as XstopAndWait does. */
    ~XWorkerThreads();

    /** Queues the job; false (the job dropped) once the workers are stopping. */
    bool XaddJob (std::function<void()> job);

    /** Drops the jobs not yet started, waits for the running ones to return and for every
        thread to end, each thread at most limitMs (a hang bound, see XThreadStop). True when
        every thread ended. */
    bool XstopAndWait (int limitMs = XThreadStop::C_limitMs);

    /** Jobs queued and not yet started. */
    int XgetNumQueuedJobs() const;

private:
    class XWorker;

    /** Blocks until a job is queued or the workers stop; false when they stop. */
    bool xtakeJob (std::function<void()>& job);

    mutable std::mutex lock;                        // guards the queue and the stop flag
    std::condition_variable jobQueued;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::unique_ptr<XWorker>> workers;  // touched by the owner's thread only

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XWorkerThreads)
};
