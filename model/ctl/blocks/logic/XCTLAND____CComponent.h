#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800100: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLAND____CComponent : public XCTLCompilableComponent
{
public:
    XCTLAND____CComponent() = default;
    ~XCTLAND____CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLAND____CComponent)
};
