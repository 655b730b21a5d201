#pragma once

#include "foundation/widgets/XMouseFilterEventListener.h"

#include <juce_events/juce_events.h>

#include <memory>

/**
    Coalesces fast mouse events (drags of components, selection rectangles, thumbs, hovering):
    the first event of a burst starts a 40 ms one-shot timer, later ones only replace it, and the
    latest is delivered once to every listener, the last registered first.

    One instance, created on first use and deleted at shutdown. Message thread only.
*/
class XMouseMoveEventFilter
{
public:
    static XMouseMoveEventFilter& XgetInstance();

    /** Shutdown: deletes the instance when it exists. */
    static void XdeleteInstance();

    /** True while the instance exists. */
    static bool XhasInstance() noexcept { return C_Singleton != nullptr; }

    /** Adds listener once (a second registration keeps one entry). */
    void XaddListener (XMouseFilterEventListener* listener);

    /** Cancels the pending event and removes listener (its first occurrence). */
    void XremoveListener (XMouseFilterEventListener* listener);

    /** Posts an event: replaces a pending one, or becomes pending and starts the 40 ms wait. */
    void XpostEvent (QueltaMouseEventType type, int value1, int value2, int value3, int value4);

    /** Drops the pending event and stops the wait. */
    void XcancelEvent();

    /** True while an event waits for delivery. */
    bool XisPending() const;

    /** Takes the pending event when it is of this kind: its values go to values, nothing is
        delivered and the wait stops. False (and nothing changes) otherwise. For a gesture that
        ends while its latest event still waits: the caller applies it before it leaves. */
    bool XtakePendingEvent (QueltaMouseEventType type, int (&values)[4]);

    /** The delivery step (the wait's; tests call it directly). */
    void timerCallback();

    static constexpr int C_delayMs = 40;

    /** The kind of the pending event, shared by every poster. */
    static QueltaMouseEventType C_mouseEventType;

private:
    /** The 40 ms wait. The toolkit's timer can fire a few milliseconds early on a loaded
        machine (its thread counts time it overslept against a timer started meanwhile), so the
        wait checks the clock and waits out the rest before it delivers: deliveries never come
        closer together than 40 ms. */
    struct XWait : private juce::Timer
    {
        explicit XWait (XMouseMoveEventFilter& filter) : owner (filter) {}
        ~XWait() override { stopTimer(); }

        void XstartWait();
        void XstopWait() { stopTimer(); }

    private:
        void timerCallback() override;

        XMouseMoveEventFilter& owner;
        double startedMs = 0.0;
    };

    XWait wait { *this };
    bool pending = false;
    int values[4] {};
    juce::Array<XMouseFilterEventListener*> listeners;
    juce::CriticalSection lock;

    static std::unique_ptr<XMouseMoveEventFilter> C_Singleton;
};
