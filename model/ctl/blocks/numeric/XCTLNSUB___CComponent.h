#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800305: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNSUB___CComponent : public XCTLCompilableComponent
{
public:
    XCTLNSUB___CComponent() = default;
    ~XCTLNSUB___CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNSUB___CComponent)
};
