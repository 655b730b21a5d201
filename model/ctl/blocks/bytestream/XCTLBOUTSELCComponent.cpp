#include "model/ctl/blocks/bytestream/XCTLBOUTSELCComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBINSEL_CComponent.h"

void XCTLBOUTSELCComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedOutputCount());
    updatePending = true;
}

void XCTLBOUTSELCComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInput.reset();
    // The selection stays: a re-initialisation changes nothing the selector chose.
}

void XCTLBOUTSELCComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto selector = inputBuffers[0];
    const bool selectorWritten = step.XisPresent (selector);
    int s = 0;
    bool changed = false;
    XCTLBINSEL_CComponent::XreadSelector (runtime, step, selector, selection, s, changed);

    const auto in = inputBuffers[1];
    const auto value = step.XgetValue (in);
    auto* bytes = value.getBinaryData();
    const bool usable = selectorWritten && step.XisPresent (in) && bytes != nullptr;

    if (step.XisPresent (in) && bytes != nullptr && ! XCTLBlockRuntime::XsameBytes (*bytes, lastInput))
    {
        XCTLBlockRuntime::XcopyBytes (lastInput, *bytes);
        step.Xreport (runtime.XgetTarget (1, 255), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
    }

    if (s < 1 || s > XgetRecordedOutputCount())
        return;

    if (usable && (changed || step.XisUpdated (in)))
    {
        step.Xwrite (outputBuffers[(size_t) s - 1], juce::var (*bytes));
        step.Xreport (runtime.XgetTarget (2, s - 1), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
    }

    updatePending = false;
}
