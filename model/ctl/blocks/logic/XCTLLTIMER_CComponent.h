#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800105: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLLTIMER_CComponent : public XCTLCompilableComponent
{
public:
    XCTLLTIMER_CComponent() = default;
    ~XCTLLTIMER_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLTIMER_CComponent)
};
