#pragma once

#include "model/ctl/base/XCTLFeedbackModuleComponent.h"

/** The control-logic block of definition 800600: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLLFB____CComponent : public XCTLFeedbackModuleComponent
{
public:
    XCTLLFB____CComponent() = default;
    ~XCTLLFB____CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLFB____CComponent)
};
