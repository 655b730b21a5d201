#include "model/ctl/blocks/bytestream/XCTLBBUFFERCComponent.h"

void XCTLBBUFFERCComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = juce::jmin (juce::jmax (0, XgetRecordedInputCount() - 1), XgetRecordedOutputCount());
    runtime.Xbuild (*this, channels);
    lastInputs.resize ((size_t) channels);
    enableState = (int) XCTLBlockRuntime::XcurrentValue (*this, 9, 255, 0, 0) == 1;
    levelMode = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0) == 1;
    updatePending = true;
}

void XCTLBBUFFERCComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInputs.clear();
    enableState = levelMode = false;
}

void XCTLBBUFFERCComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto enableBuffer = inputBuffers[0];
    const bool written = step.XisPresent (enableBuffer);
    const bool enabled = written && (bool) step.XgetValue (enableBuffer);

    if (enabled != enableState)
    {
        enableState = enabled;
        step.Xreport (runtime.XgetTarget (0, 255), enabled ? "1" : "0");
    }

    for (size_t c = 0; c < lastInputs.size(); ++c)
    {
        const auto in = inputBuffers[c + 1];
        const auto value = step.XgetValue (in);
        auto* bytes = value.getBinaryData();

        if (! step.XisPresent (in) || bytes == nullptr)
            continue;

        if (! XCTLBlockRuntime::XsameBytes (*bytes, lastInputs[c]))
        {
            XCTLBlockRuntime::XcopyBytes (lastInputs[c], *bytes);
            step.Xreport (runtime.XgetTarget (1, (int) c), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
        }

        if (enabled && (step.XisUpdated (enableBuffer) || levelMode))
        {
            step.Xwrite (outputBuffers[c], juce::var (*bytes));
            step.Xreport (runtime.XgetTarget (2, (int) c), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
        }
    }

    updatePending = false;
}

void XCTLBBUFFERCComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 3 || (channel != 255 && channel >= XgetRecordedInputCount()))
        return;

    levelMode = valueText == "1";
    updatePending = true;
}
