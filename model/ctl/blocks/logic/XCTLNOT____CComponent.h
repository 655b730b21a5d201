#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/** The logic NOT block: per channel, the inverse of each updated input. Run-time operations on
    the engine's threads. */
class XCTLNOT____CComponent : public XCTLCompilableComponent
{
public:
    XCTLNOT____CComponent() = default;
    ~XCTLNOT____CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNOT____CComponent)
};
