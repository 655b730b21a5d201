#include "model/ctl/blocks/numeric/XCTLNADD___CComponent.h"

void XCTLNADD___CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    updatePending = true;
}

void XCTLNADD___CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNADD___CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    double result = 0.0;

    if (runtime.XfoldNumbers (step, inputBuffers.data(), XgetRecordedInputCount(), 0.0,
                              [] (double a, double b) { return a + b; }, result))
        runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var (result));

    updatePending = false;
}
