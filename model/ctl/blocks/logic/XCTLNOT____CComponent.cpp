#include "model/ctl/blocks/logic/XCTLNOT____CComponent.h"

void XCTLNOT____CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    updatePending = true;
}

void XCTLNOT____CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNOT____CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int i = 0; i < juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount()); ++i)
    {
        const auto in = inputBuffers[(size_t) i];

        if (! step.XisPresent (in) || ! step.XisUpdated (in))
            continue;

        bool state = false;
        runtime.XreadStateChange (step, in, 0, i, state);
        runtime.XwriteOutput (step, outputBuffers[(size_t) i], 1, i, juce::var (! state));
    }

    updatePending = false;
}
