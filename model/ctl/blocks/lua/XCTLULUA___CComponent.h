#pragma once

#include "model/ctl/base/XCTLCompilableUserDefinedComponent.h"

/** The control-logic block of definition 800800: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLULUA___CComponent : public XCTLCompilableUserDefinedComponent
{
public:
    XCTLULUA___CComponent() = default;
    ~XCTLULUA___CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLULUA___CComponent)
};
