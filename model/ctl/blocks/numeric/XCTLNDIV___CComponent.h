#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800307: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNDIV___CComponent : public XCTLCompilableComponent
{
public:
    XCTLNDIV___CComponent() = default;
    ~XCTLNDIV___CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNDIV___CComponent)
};
