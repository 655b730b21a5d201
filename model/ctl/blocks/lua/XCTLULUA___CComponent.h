#pragma once

#include "model/ctl/base/XCTLCompilableUserDefinedComponent.h"

/**
    The Lua script block (definition 800800): the user chooses its logic, numeric and byte-stream
    pins; the device runs its script with the input values keyed by pin. The script is kept and
    compiled as text only; this program never runs it.

    Message thread.
*/
class XCTLULUA___CComponent : public XCTLCompilableUserDefinedComponent
{
public:
    XCTLULUA___CComponent() = default;
    ~XCTLULUA___CComponent() override   { XcleanupProcessControl(); }

    /** The script's keys of the inputs (or outputs): the pin number, counted from 1 over the
        logic, then numeric, then byte-stream pins, and "_Logic", "_Numeric" or "_Binary". */
    juce::StringArray XgetPinKeys (bool inputs) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLULUA___CComponent)
};
