#include "model/ctl/blocks/numeric/XCTLNCONST_CComponent.h"

void XCTLNCONST_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();

    const auto channels = XgetRecordedOutputCount();
    runtime.Xbuild (*this, channels);

    for (int i = 0; i < channels; ++i)
        constants.add ((double) XCTLBlockRuntime::XcurrentValue (*this, 9, i, 0, 0.0));

    updatePending = true;
}

void XCTLNCONST_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    constants.clear();
}

void XCTLNCONST_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int i = 0; i < constants.size(); ++i)
    {
        const auto out = outputBuffers[(size_t) i];

        if (step.XisPresent (out) && ! updatePending)
            continue;

        runtime.XwriteOutput (step, out, 0, i, juce::var (constants[i]));
    }

    updatePending = false;
}

void XCTLNCONST_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    // A per-channel constant needs a real channel: 255 (every channel at once) is not taken.
    if (parameter != 0 || ! juce::isPositiveAndBelow ((int) channel, constants.size()))
        return;

    constants.set (channel, valueText.getDoubleValue());
    updatePending = true;
}
