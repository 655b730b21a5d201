#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800505: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNTOBS__CComponent : public XCTLCompilableComponent
{
public:
    XCTLNTOBS__CComponent() = default;
    ~XCTLNTOBS__CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNTOBS__CComponent)
};
