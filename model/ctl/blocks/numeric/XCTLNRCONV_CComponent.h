#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/** The control-logic block of definition 800301: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class XCTLNRCONV_CComponent : public XCTLCompilableComponent
{
public:
    XCTLNRCONV_CComponent() = default;
    ~XCTLNRCONV_CComponent() override   { XcleanupProcessControl(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNRCONV_CComponent)
};
