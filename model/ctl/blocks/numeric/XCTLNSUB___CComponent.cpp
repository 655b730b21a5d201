#include "model/ctl/blocks/numeric/XCTLNSUB___CComponent.h"

void XCTLNSUB___CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, juce::jmax (0, XgetRecordedInputCount() - 1));
    updatePending = true;
}

void XCTLNSUB___CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNSUB___CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    double result = 0.0;
    bool allPresent = runtime.XreadNumber (step, inputBuffers[0], 0, 255, result);
    bool anyUpdated = step.XisUpdated (inputBuffers[0]);

    for (int k = 1; k < XgetRecordedInputCount(); ++k)
    {
        const auto in = inputBuffers[(size_t) k];
        double v = 0.0;

        if (! runtime.XreadNumber (step, in, 1, k - 1, v))
        {
            allPresent = false;
            continue;
        }

        result -= v;
        anyUpdated = anyUpdated || step.XisUpdated (in);
    }

    if (allPresent && anyUpdated)
        runtime.XwriteOutput (step, outputBuffers[0], 2, 255, juce::var (result));

    updatePending = false;
}
