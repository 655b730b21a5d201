#include "model/ctl/blocks/bytestream/XCTLBDELAY_CComponent.h"
#include "model/ctl/runtime/XCTLClock.h"

void XCTLBDELAY_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, channels);
    pending.resize ((size_t) channels);
    lastInputs.resize ((size_t) channels);
    delay = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    updatePending = true;
}

void XCTLBDELAY_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    pending.clear();
    lastInputs.clear();
    delay = 0;
}

bool XCTLBDELAY_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        for (const auto& list : pending)
            if (! list.XisEmpty())
                return true;

        if (updatePending)
            return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLBDELAY_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const auto now = XCTLClock::XnowMs();
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t c = 0; c < pending.size(); ++c)
    {
        const auto in = inputBuffers[c];
        const auto value = step.XgetValue (in);

        if (auto* bytes = value.getBinaryData(); step.XisPresent (in) && bytes != nullptr)
        {
            if (! XCTLBlockRuntime::XsameBytes (*bytes, lastInputs[c]))
            {
                XCTLBlockRuntime::XcopyBytes (lastInputs[c], *bytes);
                step.Xreport (runtime.XgetTarget (0, (int) c), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
            }

            if (step.XisUpdated (in) || updatePending)
                pending[c].XpushBack (now + delay, *bytes, name);
        }

        juce::MemoryBlock due;

        if (pending[c].XtakeFirstDue (now, due))
        {
            runtime.XwriteBytes (step, outputBuffers[c], 1, (int) c, due);
        }
    }

    updatePending = false;
}

void XCTLBDELAY_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 2 || (channel != 255 && channel >= pending.size()))
        return;

    delay = XUtility::XparseInt (valueText);
    updatePending = true;
}
