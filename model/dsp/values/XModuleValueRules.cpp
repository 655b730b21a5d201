#include "model/dsp/values/XModuleValueRules.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

bool XModuleValueRules::XisSameValue (const juce::var& a, const juce::var& b) const
{
    if (XModuleValue::XgetValueTypeOf (a) != XModuleValue::XgetValueTypeOf (b))
        return false;

    const auto* bytesA = a.getBinaryData();
    const auto* bytesB = b.getBinaryData();

    if (bytesA != nullptr || bytesB != nullptr)
        return bytesA != nullptr && bytesB != nullptr && XCTLBlockRuntime::XsameBytes (*bytesA, *bytesB);

    return a.hasSameTypeAs (b) && a == b;
}

juce::var XModuleValueRules::XcopyValue (const juce::var& value) const
{
    return XModuleValue::XcopyValue (value);
}

void XModuleValueRules::XinstallInProxies()
{
    static const XModuleValueRules C_rules;
    XDSPValueRules::XsetInstance (&C_rules);
}
