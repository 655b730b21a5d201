#include "model/ctl/blocks/bytestream/XCTLBCONST_CComponent.h"

void XCTLBCONST_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = XgetRecordedOutputCount();
    runtime.Xbuild (*this, channels);

    for (int c = 0; c < channels; ++c)
    {
        const auto stored = XCTLBlockRuntime::XcurrentValue (*this, 9, c, 0, {});
        constants.add (stored.getBinaryData() != nullptr ? *stored.getBinaryData() : juce::MemoryBlock());
    }

    updatePending = true;
}

void XCTLBCONST_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    constants.clear();
}

void XCTLBCONST_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int c = 0; c < constants.size(); ++c)
    {
        const auto out = outputBuffers[(size_t) c];

        if (step.XisPresent (out) && ! updatePending)
            continue;

        runtime.XwriteBytes (step, out, 0, c, constants.getReference (c));
    }

    updatePending = false;
}

void XCTLBCONST_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 0 || ! juce::isPositiveAndBelow ((int) channel, constants.size()))
        return;

    juce::MemoryBlock bytes;
    bytes.loadFromHexString (valueText);
    constants.getReference (channel) = std::move (bytes);
    updatePending = true;
}
