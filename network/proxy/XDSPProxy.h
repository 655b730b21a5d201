#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/**
    The proxy of one parameter of a device on the network: the value the device last reported
    for it, under the proxy's own lock, because the network services write it from their threads
    while the model and the control-logic engine read it on theirs.

    The online status and the value-valid flag are atomics: a bridge block reads them at every
    step without taking the lock. Going offline clears the valid flag, so a stale value is never
    handed on as the device's.

    Only the value is here so far; the write state machine and the traffic to the device come
    with the proxy framework, so XupdateNetwork drops repeats and otherwise reports that writing
    is not available.

    @see XDSPProxyManager, XCTLIOModuleComponent
*/
class XDSPProxy
{
public:
    XDSPProxy() = default;
    virtual ~XDSPProxy() = default;

    /** A copy of the current value, taken under the lock. Any thread. */
    juce::var XgetCurrentValue() const;

    /** Replaces the current value under the lock; the valid flag stays as it is. Any thread. */
    void XsetCurrentValue (const juce::var& value);

    /** Stores a value read from the device and marks the value valid. Any thread. */
    void XsetValueReadFromDevice (const juce::var& value);

    /** Whether the proxy holds a value read from the device since it last went offline. Any thread. */
    bool XisValueValid() const noexcept   { return valueValid.load(); }

    /** Online or offline; going offline clears the valid flag. Any thread. */
    void XsetProxyOnlineStatus (bool online) noexcept;
    bool XisProxyOnline() const noexcept   { return proxyOnline.load(); }

    /** Hands a new value to the proxy for writing to the device. Unless force is set, a value
        equal to the current one (same kind and equal) is dropped. Answers whether the value was
        taken for writing. Any thread. */
    virtual bool XupdateNetwork (juce::var& value, bool force);

    /** Whether a and b are of the same kind and equal (byte blocks byte for byte). */
    static bool XisSameValue (const juce::var& a, const juce::var& b);

private:
    mutable juce::CriticalSection lock;
    juce::var currentValue;
    std::atomic<bool> proxyOnline { false };
    std::atomic<bool> valueValid { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPProxy)
};
