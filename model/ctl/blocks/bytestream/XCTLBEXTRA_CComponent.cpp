#include "model/ctl/blocks/bytestream/XCTLBEXTRA_CComponent.h"

juce::MemoryBlock XCTLBEXTRA_CComponent::XextractRange (const juce::MemoryBlock& input, int fromByte, int toByte)
{
    const auto length = (juce::int64) input.getSize();
    const juce::int64 from = juce::jmax (0, fromByte);

    if (toByte < fromByte)
        return {};

    const auto end = (juce::int64) toByte >= length ? length : (juce::int64) toByte + 1;

    if (end - from <= 0)
        return {};

    return juce::MemoryBlock (static_cast<const char*> (input.getData()) + from, (size_t) (end - from));
}

void XCTLBEXTRA_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = XgetRecordedOutputCount();
    runtime.Xbuild (*this, channels);

    for (int c = 0; c < channels; ++c)
    {
        fromBytes.add ((int) XCTLBlockRuntime::XcurrentValue (*this, 0, c, 2, 0));
        toBytes.add ((int) XCTLBlockRuntime::XcurrentValue (*this, 0, c, 3, 0));
    }

    updatePending = true;
}

void XCTLBEXTRA_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInput.reset();
    fromBytes.clear();
    toBytes.clear();
}

void XCTLBEXTRA_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto value = runtime.XreadByteInput (step, inputBuffers[0], lastInput, updatePending);

    if (auto* input = value.getBinaryData())
        for (int c = 0; c < fromBytes.size(); ++c)
            runtime.XwriteBytes (step, outputBuffers[(size_t) c], 1, c, XextractRange (*input, fromBytes[c], toBytes[c]));

    updatePending = false;
}

void XCTLBEXTRA_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (! juce::isPositiveAndBelow ((int) channel, fromBytes.size()) || (parameter != 2 && parameter != 3))
        return;

    (parameter == 2 ? fromBytes : toBytes).set (channel, XUtility::XparseInt (valueText));
    updatePending = true;
}
