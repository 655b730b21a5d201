#include "network/proxy/XListenerGate.h"

std::atomic<XListenerGate*> XListenerGate::C_default { nullptr };

XListenerGate::~XListenerGate()
{
    cancelPendingUpdate();
}

bool XListenerGate::XrunLocked (const std::function<void()>& call)
{
    if (closed)
        return false;

    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager == nullptr || manager->isThisTheMessageThread())
    {
        xrunQueued();
        call();
        return true;
    }

    const juce::MessageManagerLock messageLock (juce::Thread::getCurrentThread());

    if (! messageLock.lockWasGained() || closed)
        return false;

    xrunQueued();
    call();
    return true;
}

bool XListenerGate::XpostLocked (const void* owner, std::function<void()> call)
{
    if (closed)
        return false;

    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager != nullptr && ! manager->isThisTheMessageThread())
    {
        bool queuedNow = false;

        {
            const juce::ScopedLock scope (queueLock);

            // A message thread that cannot keep up makes the senders wait, as the lock did.
            if (queued.size() < C_maxQueuedCalls)
            {
                queued.push_back ({ owner, std::move (call) });
                queuedNow = true;
            }
        }

        if (queuedNow)
        {
            triggerAsyncUpdate();
            return true;
        }
    }

    return XrunLocked (call);
}

void XListenerGate::xrunQueued()
{
    // One call at a time: a call that takes the gate again runs the rest of the queue in order.
    for (;;)
    {
        Posted next;

        {
            const juce::ScopedLock scope (queueLock);

            if (queued.empty())
                return;

            next = std::move (queued.front());
            queued.pop_front();
        }

        if (closed)
            return;

        next.call();
    }
}

void XListenerGate::handleAsyncUpdate()
{
    if (! closed)
        xrunQueued();
}

void XListenerGate::XdropPosted (const void* owner)
{
    std::deque<Posted> dropped;

    {
        const juce::ScopedLock scope (queueLock);

        for (auto it = queued.begin(); it != queued.end();)
        {
            if (it->owner == owner)
            {
                dropped.push_back (std::move (*it));
                it = queued.erase (it);
            }
            else
            {
                ++it;
            }
        }
    }

    // What the calls held (proxies) goes here, outside the lock.
}

void XListenerGate::XsetClosed (bool shouldBeClosed)
{
    closed = shouldBeClosed;

    if (! shouldBeClosed)
        return;

    std::deque<Posted> dropped;

    {
        const juce::ScopedLock scope (queueLock);
        dropped.swap (queued);
    }
}

XListenerGate& XListenerGate::XgetDefault()
{
    static XListenerGate C_messageThreadGate;

    if (auto* gate = C_default.load())
        return *gate;

    return C_messageThreadGate;
}

void XListenerGate::XsetDefault (XListenerGate* gate) noexcept
{
    C_default.store (gate);
}
