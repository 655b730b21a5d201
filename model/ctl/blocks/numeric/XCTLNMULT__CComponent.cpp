#include "model/ctl/blocks/numeric/XCTLNMULT__CComponent.h"

void XCTLNMULT__CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    updatePending = true;
}

void XCTLNMULT__CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNMULT__CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    double result = 0.0;

    if (runtime.XfoldNumbers (step, inputBuffers.data(), XgetRecordedInputCount(), 1.0,
                              [] (double a, double b) { return a * b; }, result))
        runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var (result));

    updatePending = false;
}
