#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800603: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLLSTORE_CComponent : public XCTLCompilableComponent
{
public:
    XCTLLSTORE_CComponent() = default;
    ~XCTLLSTORE_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLSTORE_CComponent)
};
