#pragma once

#include <juce_core/juce_core.h>

/**
    The proxy of one parameter of a device on the network: the value the device last reported
    for it, under the proxy's own lock, because the network services write it from their threads
    while the model reads it on the message thread.

    Only the value is here so far; the write state and the traffic to the device come with the
    proxy framework.

    @see XDSPProxyManager
*/
class XDSPProxy
{
public:
    XDSPProxy() = default;
    virtual ~XDSPProxy() = default;

    /** A copy of the current value, taken under the lock. Any thread. */
    juce::var XgetCurrentValue() const;

    /** Replaces the current value under the lock. Any thread. */
    void XsetCurrentValue (const juce::var& value);

private:
    mutable juce::CriticalSection lock;
    juce::var currentValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPProxy)
};
