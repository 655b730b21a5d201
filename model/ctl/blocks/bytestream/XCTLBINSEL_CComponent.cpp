#include "model/ctl/blocks/bytestream/XCTLBINSEL_CComponent.h"

void XCTLBINSEL_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = juce::jmax (0, XgetRecordedInputCount() - 1);
    runtime.Xbuild (*this, channels);
    lastInputs.resize ((size_t) channels);
    updatePending = true;
}

void XCTLBINSEL_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInputs.clear();
    // The selection stays: a re-initialisation changes nothing the selector chose.
}

void XCTLBINSEL_CComponent::XreadSelector (XCTLBlockRuntime& runtime, XCTLProcessStep& step, int bufferID,
                                           double& selection, int& s, bool& changed)
{
    s = 0;
    changed = false;

    if (! step.XisPresent (bufferID))
        return;

    const auto read = (double) step.XgetValue (bufferID);
    s = XCTLBlockRuntime::XtruncateToInt32 (read);
    changed = s != XCTLBlockRuntime::XtruncateToInt32 (selection);

    if (changed)
    {
        selection = read;
        step.Xreport (runtime.XgetTarget (0, 255), juce::String (s));
    }
}

void XCTLBINSEL_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto selector = inputBuffers[0];
    const bool selectorWritten = step.XisPresent (selector);
    int s = 0;
    bool changed = false;
    XreadSelector (runtime, step, selector, selection, s, changed);

    for (size_t c = 0; c < lastInputs.size(); ++c)
    {
        const auto value = step.XgetValue (inputBuffers[c + 1]);

        if (auto* bytes = value.getBinaryData(); step.XisPresent (inputBuffers[c + 1]) && bytes != nullptr && ! XCTLBlockRuntime::XsameBytes (*bytes, lastInputs[c]))
        {
            XCTLBlockRuntime::XcopyBytes (lastInputs[c], *bytes);
            step.Xreport (runtime.XgetTarget (1, (int) c), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
        }
    }

    if (s < 1 || s > (int) lastInputs.size() || ! step.XisPresent (inputBuffers[(size_t) s]))
        return;

    if (selectorWritten && (changed || step.XisUpdated (inputBuffers[(size_t) s])))
    {
        runtime.XwriteBytes (step, outputBuffers[0], 2, 255, lastInputs[(size_t) s - 1]);
    }

    updatePending = false;
}
