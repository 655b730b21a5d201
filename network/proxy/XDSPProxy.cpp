#include "network/proxy/XDSPProxy.h"
#include "model/dsp/values/XModuleValue.h"

juce::var XDSPProxy::XgetCurrentValue() const
{
    const juce::ScopedLock guard (lock);
    return XModuleValue::XcopyValue (currentValue);
}

void XDSPProxy::XsetCurrentValue (const juce::var& value)
{
    const juce::ScopedLock guard (lock);
    currentValue = XModuleValue::XcopyValue (value);
}
