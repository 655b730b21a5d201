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
    double accumulator = 0.0;
    bool allPresent = true;
    bool anyUpdated = false;

    for (int i = 0; i < XgetRecordedInputCount(); ++i)
    {
        const auto in = inputBuffers[(size_t) i];
        double v = 0.0;

        if (! runtime.XreadNumber (step, in, 0, i, v))
        {
            allPresent = false;
            continue;
        }

        accumulator += v;
        anyUpdated = anyUpdated || step.XisUpdated (in);
    }

    if (allPresent && anyUpdated && XgetRecordedInputCount() > 0)
        runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var (accumulator));

    updatePending = false;
}
