#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800506: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBTOL___CComponent : public XCTLCompilableComponent
{
public:
    XCTLBTOL___CComponent() = default;
    ~XCTLBTOL___CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTOL___CComponent)
};
