#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800306: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNMULT__CComponent : public XCTLCompilableComponent
{
public:
    XCTLNMULT__CComponent() = default;
    ~XCTLNMULT__CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNMULT__CComponent)
};
