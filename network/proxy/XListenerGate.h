#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/**
    The message-thread lock as the proxy managers take it around their listener calls: on the
    message thread the call runs at once; on any other thread it runs under the toolkit's
    message-thread lock, or not at all when that lock cannot be gained (the calling thread was
    asked to stop). Shutdown closes the gate so that no listener is called any more; tests
    replace it with a plain lock (XsetDefault).

    Threads: any. The caller holds none of its own locks.
*/
class XListenerGate
{
public:
    virtual ~XListenerGate() = default;

    /** Runs the call under the gate; false (call not run) when the gate is closed or the lock
        could not be gained. */
    virtual bool XrunLocked (const std::function<void()>& call);

    /** Closed: XrunLocked runs nothing from now on. */
    void XsetClosed (bool shouldBeClosed) noexcept  { closed = shouldBeClosed; }
    bool XisClosed() const noexcept                 { return closed.load(); }

    /** The gate the managers use unless given one; the message-thread gate by default. */
    static XListenerGate& XgetDefault();

    /** Replaces the default gate (null restores the message-thread gate). The caller keeps it
        alive while it is set. */
    static void XsetDefault (XListenerGate* gate) noexcept;

protected:
    std::atomic<bool> closed { false };

private:
    static std::atomic<XListenerGate*> C_default;
};
