#pragma once

#include "model/ctl/base/XCTLFeedbackModuleComponent.h"

/** The control-logic block of definition 800601: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNFB____CComponent : public XCTLFeedbackModuleComponent
{
public:
    XCTLNFB____CComponent() = default;
    ~XCTLNFB____CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNFB____CComponent)
};
