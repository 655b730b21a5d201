#include "model/ctl/blocks/bytestream/XCTLBQUEUE_CComponent.h"

void XCTLBQUEUE_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    lastInputs.resize ((size_t) XgetRecordedInputCount());
    updatePending = true;
}

void XCTLBQUEUE_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    queue.Xclear();
    lastInputs.clear();
}

bool XCTLBQUEUE_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        if (! queue.XisEmpty() || updatePending)
            return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLBQUEUE_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t c = 0; c < lastInputs.size(); ++c)
    {
        const auto in = inputBuffers[c];
        const auto value = step.XgetValue (in);
        auto* bytes = value.getBinaryData();

        if (! step.XisPresent (in) || bytes == nullptr || (XCTLBlockRuntime::XsameBytes (*bytes, lastInputs[c]) && ! step.XisUpdated (in)))
            continue;

        XCTLBlockRuntime::XcopyBytes (lastInputs[c], *bytes);
        step.Xreport (runtime.XgetTarget (0, (int) c), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
        queue.XpushBack (0, *bytes, name);
    }

    juce::MemoryBlock head;

    if (queue.XtakeFirstDue (std::numeric_limits<juce::int64>::max(), head))
    {
        runtime.XwriteBytes (step, outputBuffers[0], 1, 255, head);
    }

    updatePending = false;
}
