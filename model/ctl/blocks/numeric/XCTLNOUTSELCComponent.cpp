#include "model/ctl/blocks/numeric/XCTLNOUTSELCComponent.h"
#include "model/ctl/blocks/numeric/XCTLNINSEL_CComponent.h"

void XCTLNOUTSELCComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedOutputCount());
    updatePending = true;
}

void XCTLNOUTSELCComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNOUTSELCComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    int selection = 0;
    const bool changed = XCTLNINSEL_CComponent::XreadSelector (runtime, step, inputBuffers[0], selection);
    double value = 0.0;
    const bool inputPresent = runtime.XreadNumber (step, inputBuffers[1], 1, 255, value);

    if (selection < 1 || selection > XgetRecordedOutputCount())
        return;

    if (step.XisPresent (inputBuffers[0]) && inputPresent && (changed || step.XisUpdated (inputBuffers[1])))
        runtime.XwriteOutput (step, outputBuffers[(size_t) selection - 1], 2, selection - 1, step.XgetValue (inputBuffers[1]));

    updatePending = false;
}
