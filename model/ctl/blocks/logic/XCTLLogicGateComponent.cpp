#include "model/ctl/blocks/logic/XCTLLogicGateComponent.h"

void XCTLLogicGateComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    updatePending = true;
}

void XCTLLogicGateComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLLogicGateComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                    juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    bool accumulator = xstartValue();
    bool allPresent = XgetRecordedInputCount() > 0;
    bool anyUpdated = false;

    for (int i = 0; i < XgetRecordedInputCount(); ++i)
    {
        const auto in = inputBuffers[(size_t) i];

        if (! step.XisPresent (in))
        {
            allPresent = false;
            continue;
        }

        bool state = false;
        runtime.XreadStateChange (step, in, 0, i, state);
        accumulator = xcombine (accumulator, state);
        anyUpdated = anyUpdated || step.XisUpdated (in);
    }

    if (allPresent && anyUpdated)
        runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var (accumulator));

    updatePending = false;
}
