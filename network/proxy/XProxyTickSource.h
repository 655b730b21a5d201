#pragma once

#include <juce_core/juce_core.h>

#include "network/proxy/XProxyTickListener.h"

/**
    The network tick as the proxies see it: a list of tick listeners and XtickNow, which calls
    each of them once, the last registered first. The application's 1000 ms network timer calls
    XtickNow; tests and benchmarks call it by hand, so that heartbeat countdowns and idle
    processors are counted without real waits.

    The proxies and the processor pool find the tick through XgetDefault(), which the start-up
    (or a test) sets; without one nothing registers and nothing is counted.

    Threads: XaddTickListener and XremoveTickListener from any thread; XtickNow from the thread
    that drives the tick. One recursive lock guards the list and is held while the listeners run,
    so a listener may remove itself (or another) from within its callback, and a listener that
    has been removed is never called afterwards.
*/
class XProxyTickSource
{
public:
    XProxyTickSource() = default;
    ~XProxyTickSource();

    /** Registers a listener; null and a listener already registered are ignored. */
    void XaddTickListener (XProxyTickListener* listener);

    /** Unregisters a listener; safe from within a tick. */
    void XremoveTickListener (XProxyTickListener* listener);

    /** True while the listener is registered. */
    bool XisRegistered (XProxyTickListener* listener) const;

    /** Number of registered listeners. */
    int XgetNumListeners() const;

    /** Calls every registered listener once, the last registered first. */
    void XtickNow();

    //==============================================================================
    /** The tick the proxies and the pool register with; null until one is set. */
    static XProxyTickSource* XgetDefault() noexcept;

    /** Sets (or with null clears) the default tick. The caller keeps ownership and clears it
        before the tick goes. */
    static void XsetDefault (XProxyTickSource* tick) noexcept;

private:
    juce::CriticalSection lock;               // guards listeners; held while they run
    juce::Array<XProxyTickListener*> listeners;

    static std::atomic<XProxyTickSource*> C_default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProxyTickSource)
};
