#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800101: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLOR_____CComponent : public XCTLCompilableComponent
{
public:
    XCTLOR_____CComponent() = default;
    ~XCTLOR_____CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLOR_____CComponent)
};
