#include "foundation/widgets/XMouseMoveEventFilter.h"

#include <cmath>

std::unique_ptr<XMouseMoveEventFilter> XMouseMoveEventFilter::C_Singleton;
QueltaMouseEventType XMouseMoveEventFilter::C_mouseEventType = QueltaMouseEventNone;

XMouseMoveEventFilter& XMouseMoveEventFilter::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XMouseMoveEventFilter());

    return *C_Singleton;
}

void XMouseMoveEventFilter::XdeleteInstance()
{
    C_Singleton.reset();
}

void XMouseMoveEventFilter::XaddListener (XMouseFilterEventListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XMouseMoveEventFilter::XremoveListener (XMouseFilterEventListener* listener)
{
    XcancelEvent();
    listeners.removeFirstMatchingValue (listener);
}

void XMouseMoveEventFilter::XpostEvent (QueltaMouseEventType type, int value1, int value2, int value3, int value4)
{
    const juce::ScopedLock sl (lock);
    C_mouseEventType = type;
    values[0] = value1;
    values[1] = value2;
    values[2] = value3;
    values[3] = value4;

    if (! pending)
    {
        pending = true;
        wait.XstartWait();
    }
}

void XMouseMoveEventFilter::XcancelEvent()
{
    const juce::ScopedLock sl (lock);
    C_mouseEventType = QueltaMouseEventNone;
    pending = false;
    values[0] = values[1] = values[2] = values[3] = 0;
    wait.XstopWait();
}

bool XMouseMoveEventFilter::XisPending() const
{
    const juce::ScopedLock sl (lock);
    return pending;
}

bool XMouseMoveEventFilter::XtakePendingEvent (QueltaMouseEventType type, int (&taken)[4])
{
    const juce::ScopedLock sl (lock);

    if (! pending || C_mouseEventType != type)
        return false;

    std::copy (values, values + 4, taken);
    pending = false;
    wait.XstopWait();
    return true;
}

void XMouseMoveEventFilter::XWait::XstartWait()
{
    startedMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (C_delayMs);
}

void XMouseMoveEventFilter::XWait::timerCallback()
{
    const auto left = (double) C_delayMs - (juce::Time::getMillisecondCounterHiRes() - startedMs);

    if (left > 0.0)
    {
        startTimer (juce::jmax (1, (int) std::ceil (left)));
        return;
    }

    owner.timerCallback();
}

void XMouseMoveEventFilter::timerCallback()
{
    wait.XstopWait();

    bool wasPending;
    int v[4];

    {
        const juce::ScopedLock sl (lock);
        wasPending = pending;
        std::copy (values, values + 4, v);
        pending = false;
    }

    if (! wasPending)
        return;

    const auto type = C_mouseEventType;

    // Last registered first, over the list as it was when the walk began: a listener taken out
    // before its turn (by itself or another) is skipped, and none is called twice, whichever
    // entries go during the walk.
    const auto snapshot = listeners;

    for (int i = snapshot.size() - 1; i >= 0; --i)
        if (auto* listener = snapshot[i]; listener != nullptr && listeners.contains (listener))
            listener->XmouseFilterEventHandler (type, v[0], v[1], v[2], v[3]);
}
