#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800702: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLUIMBTN_CComponent : public XCTLCompilableComponent
{
public:
    XCTLUIMBTN_CComponent() = default;
    ~XCTLUIMBTN_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUIMBTN_CComponent)
};
