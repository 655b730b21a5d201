#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800402: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBCOMB__CComponent : public XCTLCompilableComponent
{
public:
    XCTLBCOMB__CComponent() = default;
    ~XCTLBCOMB__CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBCOMB__CComponent)
};
