#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The byte-stream input selector (definition 800406): the input the selector names (counted from 1)
    goes to the output.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBINSEL_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBINSEL_CComponent() = default;
    ~XCTLBINSEL_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    /** Reads a byte selector's numeric input: s truncated toward zero (saturated), changed when
        it differs from the kept selection, then kept and reported as a decimal integer. */
    static void XreadSelector (XCTLBlockRuntime& runtime, XCTLProcessStep& step, int bufferID, double& selection,
                               int& s, bool& changed);

private:
    XCTLBlockRuntime runtime;
    std::vector<juce::MemoryBlock> lastInputs;
    double selection = 0.0;     // 0 until a selector value arrives; kept across re-initialisation

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBINSEL_CComponent)
};
