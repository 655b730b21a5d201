#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800003: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBUDPIN_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBUDPIN_CComponent() = default;
    ~XCTLBUDPIN_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBUDPIN_CComponent)
};
