#include "model/ctl/blocks/numeric/XCTLNINSEL_CComponent.h"

void XCTLNINSEL_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, juce::jmax (0, XgetRecordedInputCount() - 1));
    updatePending = true;
}

void XCTLNINSEL_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

bool XCTLNINSEL_CComponent::XreadSelector (XCTLBlockRuntime& runtime, XCTLProcessStep& step, int bufferID, int& selection)
{
    selection = 0;

    if (! step.XisPresent (bufferID))
        return false;

    const juce::var read = step.XgetValue (bufferID);
    selection = XCTLBlockRuntime::XtruncateToInt32 ((double) read);
    const auto before = XCTLBlockRuntime::XtruncateToInt32 ((double) runtime.XgetRemembered (0, 255));

    if (selection == before && ! runtime.XgetRemembered (0, 255).isVoid())
        return false;

    runtime.XsetRemembered (0, 255, juce::var ((double) read));
    step.Xreport (runtime.XgetTarget (0, 255), juce::String ((juce::uint32) selection));
    return true;
}

void XCTLNINSEL_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    int selection = 0;
    const bool changed = XreadSelector (runtime, step, inputBuffers[0], selection);
    const int count = XgetRecordedInputCount() - 1;

    for (int k = 1; k <= count; ++k)
    {
        double ignored = 0.0;
        runtime.XreadNumber (step, inputBuffers[(size_t) k], 1, k - 1, ignored);
    }

    // Nothing selected, or nothing to pass on yet: the block keeps asking to run.
    if (selection < 1 || selection > count || ! step.XisPresent (inputBuffers[(size_t) selection]))
        return;

    const auto in = inputBuffers[(size_t) selection];

    if (step.XisPresent (inputBuffers[0]) && (changed || step.XisUpdated (in)))
        runtime.XwriteOutput (step, outputBuffers[0], 2, 255, step.XgetValue (in));

    updatePending = false;
}
