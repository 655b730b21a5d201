#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800107: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLLFLICK_CComponent : public XCTLCompilableComponent
{
public:
    XCTLLFLICK_CComponent() = default;
    ~XCTLLFLICK_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLFLICK_CComponent)
};
