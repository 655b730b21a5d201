#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800303: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNDELAY_CComponent : public XCTLCompilableComponent
{
public:
    XCTLNDELAY_CComponent() = default;
    ~XCTLNDELAY_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNDELAY_CComponent)
};
