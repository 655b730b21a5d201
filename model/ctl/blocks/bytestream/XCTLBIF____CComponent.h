#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800403: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBIF____CComponent : public XCTLCompilableComponent
{
public:
    XCTLBIF____CComponent() = default;
    ~XCTLBIF____CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBIF____CComponent)
};
