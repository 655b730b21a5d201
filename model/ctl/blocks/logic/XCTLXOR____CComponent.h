#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800103: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLXOR____CComponent : public XCTLCompilableComponent
{
public:
    XCTLXOR____CComponent() = default;
    ~XCTLXOR____CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLXOR____CComponent)
};
