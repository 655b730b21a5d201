#pragma once

#include "network/proxy/XDSPValueRules.h"

/**
    The model's value rules for the parameter proxies: kinds as XModuleValue tells them apart,
    byte blocks compared as the control-logic run-time compares them, copies as XModuleValue
    makes them. XinstallInProxies hands the one instance to the proxies; XregisterModelClasses
    calls it.
*/
class XModuleValueRules final : public XDSPValueRules
{
public:
    bool XisSameValue (const juce::var& a, const juce::var& b) const override;
    juce::var XcopyValue (const juce::var& value) const override;

    static void XinstallInProxies();
};
