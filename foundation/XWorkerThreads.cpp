#include "foundation/XWorkerThreads.h"

class XWorkerThreads::XWorker : public juce::Thread
{
public:
    XWorker (const juce::String& name, XWorkerThreads& ownerToUse)
        : juce::Thread (name), owner (ownerToUse)
    {
    }

    void run() override
    {
        std::function<void()> job;

        while (owner.xtakeJob (job))
        {
            job();
            job = nullptr;
        }
    }

private:
    XWorkerThreads& owner;
};

XWorkerThreads::XWorkerThreads (const juce::String& name, int numThreads)
{
    for (int i = 0; i < juce::jmax (1, numThreads); ++i)
    {
        workers.push_back (std::make_unique<XWorker> (name + " " + juce::String (i + 1), *this));
        workers.back()->startThread();
    }
}

XWorkerThreads::~XWorkerThreads()
{
    XstopAndWait();
}

bool XWorkerThreads::XaddJob (std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> scoped (lock);

        if (stopping || job == nullptr)
            return false;

        queue.push_back (std::move (job));
    }

    jobQueued.notify_one();
    return true;
}

bool XWorkerThreads::XstopAndWait (int limitMs)
{
    std::deque<std::function<void()>> dropped;

    {
        const std::lock_guard<std::mutex> scoped (lock);
        stopping = true;
        dropped.swap (queue);
    }

    // The dropped jobs (and what they captured) go here, outside the lock.
    dropped.clear();
    jobQueued.notify_all();

    // Every thread is told first: a job that waits for the message thread on the toolkit's
    // lock gives up at its thread's exit signal, and must not wait for its turn to be stopped.
    for (auto& worker : workers)
        worker->signalThreadShouldExit();

    bool ended = true;

    for (auto& worker : workers)
        ended = worker->stopThread (limitMs) && ended;

    return ended;
}

int XWorkerThreads::XgetNumQueuedJobs() const
{
    const std::lock_guard<std::mutex> scoped (lock);
    return (int) queue.size();
}

bool XWorkerThreads::xtakeJob (std::function<void()>& job)
{
    std::unique_lock<std::mutex> scoped (lock);
    jobQueued.wait (scoped, [this] { return stopping || ! queue.empty(); });

    if (stopping)
        return false;

    job = std::move (queue.front());
    queue.pop_front();
    return true;
}
