#include "network/proxy/XDSPProxy.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "foundation/XLogger.h"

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

void XDSPProxy::XsetValueReadFromDevice (const juce::var& value)
{
    const juce::ScopedLock guard (lock);
    currentValue = XModuleValue::XcopyValue (value);
    valueValid = true;
}

void XDSPProxy::XsetProxyOnlineStatus (bool online) noexcept
{
    proxyOnline = online;

    if (! online)
        valueValid = false;
}

bool XDSPProxy::XisSameValue (const juce::var& a, const juce::var& b)
{
    if (XModuleValue::XgetValueTypeOf (a) != XModuleValue::XgetValueTypeOf (b))
        return false;

    const auto* bytesA = a.getBinaryData();
    const auto* bytesB = b.getBinaryData();

    if (bytesA != nullptr || bytesB != nullptr)
        return bytesA != nullptr && bytesB != nullptr && XCTLBlockRuntime::XsameBytes (*bytesA, *bytesB);

    return a.hasSameTypeAs (b) && a == b;
}

bool XDSPProxy::XupdateNetwork (juce::var& value, bool force)
{
    if (! force)
    {
        const juce::ScopedLock guard (lock);

        if (XisSameValue (value, currentValue))
            return false;
    }

    XLogger::Xlog (XLogLevelError, "XDSPProxy::XupdateNetwork: writing to the device is not available");
    return false;
}
