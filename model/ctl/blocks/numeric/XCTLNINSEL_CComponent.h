#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric input selector (definition 800312): the data input the selector names (counted
    from 1) is passed to the output, at once when newly selected and then on every update.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLNINSEL_CComponent : public XCTLCompilableComponent
{
public:
    XCTLNINSEL_CComponent() = default;
    ~XCTLNINSEL_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    /** Reads the selector input: s truncated toward zero (saturated; NaN gives 0), reported as
        the unsigned 32-bit text when it changed. Answers whether it changed. */
    static bool XreadSelector (XCTLBlockRuntime& runtime, XCTLProcessStep& step, int bufferID, int& selection);

private:
    XCTLBlockRuntime runtime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNINSEL_CComponent)
};
