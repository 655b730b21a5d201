#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800507: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBTON___CComponent : public XCTLCompilableComponent
{
public:
    XCTLBTON___CComponent() = default;
    ~XCTLBTON___CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTON___CComponent)
};
