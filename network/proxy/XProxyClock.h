#pragma once

#include "network/transport/XNetworkStop.h"

#include <juce_core/juce_core.h>

/**
    The wall clock of the proxy managers (milliseconds since 1970), behind an interface so that
    heartbeat spacing, refresh periods and the pacing of parameter writes are tested without
    waiting.

    Threads: any.
*/
class XProxyClock
{
public:
    virtual ~XProxyClock() = default;

    /** Milliseconds since 1970. */
    virtual juce::int64 XgetMilliseconds() const    { return juce::Time::currentTimeMillis(); }

    /** Waits that long on the calling thread (write pacing, the pause after a write, a retry's
        pause), ending at once when the network is closing; a test clock moves its time on instead. */
    virtual void XsleepMilliseconds (int milliseconds) const    { XNetworkStop::XpauseUnlessStopping (milliseconds); }

    /** Waits that long on the calling thread, or less when wake is signalled (a serial run's
        cycle, cut short by the device's answer); true when woken. A test clock moves its time
        on by what the wait stood for instead. */
    virtual bool XwaitMilliseconds (int milliseconds, juce::WaitableEvent& wake) const
    {
        return wake.wait ((double) milliseconds);
    }

    /** The computer's clock. */
    static XProxyClock& XgetSystemClock()
    {
        static XProxyClock C_systemClock;
        return C_systemClock;
    }
};
