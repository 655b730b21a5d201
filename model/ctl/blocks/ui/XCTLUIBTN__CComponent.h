#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800700: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLUIBTN__CComponent : public XCTLCompilableComponent
{
public:
    XCTLUIBTN__CComponent() = default;
    ~XCTLUIBTN__CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUIBTN__CComponent)
};
