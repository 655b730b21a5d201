#include "model/ctl/blocks/bytestream/XCTLBCOMB__CComponent.h"

void XCTLBCOMB__CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    lastInputs.resize ((size_t) XgetRecordedInputCount());
    updatePending = true;
}

void XCTLBCOMB__CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInputs.clear();
}

void XCTLBCOMB__CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    bool allWritten = true;
    bool anyNew = false;
    juce::MemoryBlock combined;

    for (size_t c = 0; c < lastInputs.size(); ++c)
    {
        const auto in = inputBuffers[c];

        if (! step.XisPresent (in))
        {
            allWritten = false;
            continue;
        }

        const auto value = step.XgetValue (in);
        auto* bytes = value.getBinaryData();

        if (bytes == nullptr)
            continue;

        if (step.XisUpdated (in) || ! XCTLBlockRuntime::XsameBytes (*bytes, lastInputs[c]))
        {
            XCTLBlockRuntime::XcopyBytes (lastInputs[c], *bytes);
            step.Xreport (runtime.XgetTarget (0, (int) c), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
            anyNew = true;
        }

        combined.append (bytes->getData(), bytes->getSize());
    }

    if (allWritten && anyNew)
    {
        runtime.XwriteBytes (step, outputBuffers[0], 1, 255, combined);
    }

    updatePending = false;
}
