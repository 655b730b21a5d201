#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

/**
    The message-thread lock as the proxy managers take it around their listener calls: on the
    message thread the call runs at once; on any other thread it runs under the toolkit's
    message-thread lock, or not at all when that lock cannot be gained (the calling thread was
    asked to stop). Shutdown closes the gate so that no listener is called any more; tests
    replace it with a plain lock (XsetDefault).

    A call that need not finish before its caller goes on can be posted instead: the gate
    queues it and runs every queued call in one pass on the message thread, so a burst of
    devices costs one turn of the message loop rather than one message-thread lock each. Posted
    and locked calls keep one order: a locked call runs the queue first.

    Threads: any. The caller holds none of its own locks.
*/
class XListenerGate : private juce::AsyncUpdater
{
public:
    XListenerGate() = default;
    ~XListenerGate() override;

    /** Runs the call under the gate, after any posted call still queued; false (call not run)
        when the gate is closed or the lock could not be gained. */
    virtual bool XrunLocked (const std::function<void()>& call);

    /** Runs the call under the gate soon: at once on the message thread (or when there is no
        message loop, or the queue is full: then it waits as XrunLocked does), otherwise queued
        for the next pass of the message thread. owner tags the call for XdropPosted. False
        when the gate is closed or the call could not be run. */
    virtual bool XpostLocked (const void* owner, std::function<void()> call);

    /** Forgets the queued calls of an owner that is going away (any thread). */
    void XdropPosted (const void* owner);

    /** Closed: nothing runs from now on and the queued calls are dropped. */
    void XsetClosed (bool shouldBeClosed);
    bool XisClosed() const noexcept                 { return closed.load(); }

    /** The gate the managers use unless given one; the message-thread gate by default. */
    static XListenerGate& XgetDefault();

    /** Replaces the default gate (null restores the message-thread gate). The caller keeps it
        alive while it is set. */
    static void XsetDefault (XListenerGate* gate) noexcept;

    /** More queued calls than this make the poster wait for the message thread instead. */
    static constexpr size_t C_maxQueuedCalls = 50000;

protected:
    /** Runs the queued calls in order (under the gate: message thread or its lock). */
    void xrunQueued();

    std::atomic<bool> closed { false };

private:
    struct Posted
    {
        const void* owner;
        std::function<void()> call;
    };

    void handleAsyncUpdate() override;

    juce::CriticalSection queueLock;                // guards queued
    std::deque<Posted> queued;

    static std::atomic<XListenerGate*> C_default;
};
