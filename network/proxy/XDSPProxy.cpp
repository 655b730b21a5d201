#include "network/proxy/XDSPProxy.h"

juce::var XDSPProxy::XgetCurrentValue() const
{
    const juce::ScopedLock guard (lock);
    return currentValue;
}

void XDSPProxy::XsetCurrentValue (const juce::var& value)
{
    const juce::ScopedLock guard (lock);
    currentValue = value;
}
