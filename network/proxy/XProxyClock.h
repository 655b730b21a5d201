#pragma once

#include <juce_core/juce_core.h>

/**
    The wall clock of the proxy managers (milliseconds since 1970), behind an interface so that
    heartbeat spacing and refresh periods are tested without waiting.

    Threads: any.
*/
class XProxyClock
{
public:
    virtual ~XProxyClock() = default;

    /** Milliseconds since 1970. */
    virtual juce::int64 XgetMilliseconds() const    { return juce::Time::currentTimeMillis(); }

    /** The computer's clock. */
    static XProxyClock& XgetSystemClock()
    {
        static XProxyClock C_systemClock;
        return C_systemClock;
    }
};
