#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyProcessor.h"
#include "network/proxy/XProxyTickSource.h"

std::atomic<XProxyProcessorPool*> XProxyProcessorPool::C_Singleton { nullptr };

XProxyProcessorPool::XProxyProcessorPool (XProxyTickSource* tickSource) : tick (tickSource)
{
    if (tick != nullptr)
        tick->XaddTickListener (this);
}

XProxyProcessorPool::~XProxyProcessorPool()
{
    if (tick != nullptr)
        tick->XremoveTickListener (this);

    // Shutdown waits for every running command; a processor still running keeps its proxy. One
    // that was handed out and never started (its caller gave up) is let go after a second.
    for (int waited = 0;; ++waited)
    {
        juce::Array<XBaseProxy::Ptr> released;
        juce::OwnedArray<XProxyProcessor> ended;

        {
            const juce::ScopedLock scope (lock);
            idle.clear();

            for (int i = inUse.size(); --i >= 0;)
            {
                auto* processor = inUse.getUnchecked (i);

                if (! processor->isThreadRunning() && (! processor->XisBusy() || waited >= 100))
                {
                    released.add (processor->XreleaseProxy());
                    ended.add (inUse.removeAndReturn (i));
                }
            }

            if (inUse.isEmpty())
                break;
        }

        released.clear();
        juce::Thread::sleep (10);
    }
}

XProxyProcessor* XProxyProcessorPool::XgetProcessor()
{
    const juce::ScopedLock scope (lock);

    auto* processor = idle.isEmpty() ? new XProxyProcessor() : idle.removeAndReturn (0);
    processor->busy = true;
    processor->idleCountdown = C_idleMilliseconds;
    inUse.add (processor);
    return processor;
}

void XProxyProcessorPool::XtimerCallback()
{
    juce::Array<XBaseProxy::Ptr> released;
    juce::OwnedArray<XProxyProcessor> expired;

    {
        const juce::ScopedLock scope (lock);
        juce::Array<XProxyProcessor*> finished;

        // A processor counts as finished once its thread has ended too, so that the next
        // startThread of a reused processor always starts a thread.
        for (auto* processor : inUse)
            if (! processor->XisBusy() && ! processor->isThreadRunning())
                finished.add (processor);

        for (int i = idle.size(); --i >= 0;)
        {
            auto* processor = idle.getUnchecked (i);
            const int before = processor->idleCountdown;
            processor->idleCountdown -= C_tickMilliseconds;

            if (before <= C_tickMilliseconds)
                expired.insert (0, idle.removeAndReturn (i));
        }

        for (auto* processor : finished)
        {
            inUse.removeObject (processor, false);
            processor->idleCountdown = C_idleMilliseconds;
            released.add (processor->XreleaseProxy());
            idle.add (processor);
        }
    }

    // Outside the lock: a released proxy may be the last hold and go now, and a processor's
    // destructor joins its (ended) thread.
    released.clear();
    expired.clear();
}

int XProxyProcessorPool::XgetNumInUse() const
{
    const juce::ScopedLock scope (lock);
    return inUse.size();
}

int XProxyProcessorPool::XgetNumIdle() const
{
    const juce::ScopedLock scope (lock);
    return idle.size();
}

juce::Array<XProxyProcessor*> XProxyProcessorPool::XgetIdleProcessors() const
{
    const juce::ScopedLock scope (lock);
    juce::Array<XProxyProcessor*> result;

    for (auto* processor : idle)
        result.add (processor);

    return result;
}

XProxyProcessorPool& XProxyProcessorPool::XgetInstance()
{
    if (auto* existing = C_Singleton.load())
        return *existing;

    // Made before it is published and under no lock of ours: its constructor takes the tick's
    // lock, and a tick listener may ask for the pool while the tick holds that lock. When two
    // threads make one at once, the loser's pool (unused) goes again.
    auto made = std::make_unique<XProxyProcessorPool> (XProxyTickSource::XgetDefault());
    XProxyProcessorPool* published = nullptr;

    if (C_Singleton.compare_exchange_strong (published, made.get()))
        return *made.release();

    return *published;
}

XProxyProcessorPool* XProxyProcessorPool::XgetExistingInstance() noexcept
{
    return C_Singleton.load();
}

void XProxyProcessorPool::XdeleteInstance()
{
    // Taken out first, deleted under no lock: the destructor takes the tick's lock.
    delete C_Singleton.exchange (nullptr);
}
