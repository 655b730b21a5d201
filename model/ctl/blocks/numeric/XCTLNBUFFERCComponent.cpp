#include "model/ctl/blocks/numeric/XCTLNBUFFERCComponent.h"

void XCTLNBUFFERCComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, juce::jmax (0, XgetRecordedInputCount() - 1));
    levelMode = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0) == 1;
    updatePending = true;
}

void XCTLNBUFFERCComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    levelMode = false;
}

void XCTLNBUFFERCComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto enableBuffer = inputBuffers[0];
    const bool enablePresent = step.XisPresent (enableBuffer);
    const bool enabled = enablePresent && (bool) step.XgetValue (enableBuffer);

    if ((bool) runtime.XgetRemembered (0, 255) != enabled)
        runtime.XreportValue (step, 0, 255, juce::var (enabled));

    for (int k = 1; k < juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount() + 1); ++k)
    {
        double v = 0.0;

        if (! runtime.XreadNumber (step, inputBuffers[(size_t) k], 1, k - 1, v))
            continue;

        if (enabled && (step.XisUpdated (enableBuffer) || levelMode))
            runtime.XwriteOutput (step, outputBuffers[(size_t) k - 1], 2, k - 1, juce::var (v));
    }

    updatePending = false;
}

void XCTLNBUFFERCComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 3 || (channel != 255 && channel >= XgetRecordedInputCount()))
        return;

    levelMode = valueText == "1";
    updatePending = true;
}
