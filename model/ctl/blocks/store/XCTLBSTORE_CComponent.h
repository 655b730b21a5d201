#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800605: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLBSTORE_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBSTORE_CComponent() = default;
    ~XCTLBSTORE_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBSTORE_CComponent)
};
