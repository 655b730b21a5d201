#include "model/ctl/blocks/bytestream/XCTLBEXVAR_CComponent.h"

juce::Array<juce::MemoryBlock> XCTLBEXVAR_CComponent::XsplitFields (const juce::MemoryBlock& input,
                                                                    const std::vector<Field>& fieldList)
{
    juce::Array<juce::MemoryBlock> outputs;
    const auto* bytes = static_cast<const juce::uint8*> (input.getData());
    const size_t length = input.getSize();
    size_t cursor = 0;

    for (const auto& field : fieldList)
    {
        size_t size = 0;

        if (field.variableLength)
        {
            size_t end = cursor;

            while (end < length && bytes[end] != field.terminator)
                ++end;

            size = end > cursor ? end - cursor : 0;
        }
        else
        {
            const auto width = (size_t) juce::jmax (1, field.width);
            size = cursor < length ? juce::jmin (width, length - cursor) : 0;
        }

        outputs.add (size > 0 ? juce::MemoryBlock (bytes + cursor, size) : juce::MemoryBlock());
        cursor += size;
    }

    return outputs;
}

void XCTLBEXVAR_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = XgetRecordedOutputCount();
    runtime.Xbuild (*this, channels);

    for (int c = 0; c < channels; ++c)
    {
        Field field;
        field.variableLength = (bool) XCTLBlockRuntime::XcurrentValue (*this, 0, c, 2, false);
        field.width = juce::jmax (1, (int) XCTLBlockRuntime::XcurrentValue (*this, 0, c, 3, 1));
        field.terminator = (juce::uint8) ((int) XCTLBlockRuntime::XcurrentValue (*this, 0, c, 4, 0) & 0xFF);
        fields.push_back (field);
    }

    updatePending = true;
}

void XCTLBEXVAR_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInput.reset();
    fields.clear();
}

void XCTLBEXVAR_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto value = runtime.XreadByteInput (step, inputBuffers[0], lastInput, updatePending);

    if (auto* input = value.getBinaryData())
    {
        const auto outputs = XsplitFields (*input, fields);

        for (int c = 0; c < outputs.size(); ++c)
            runtime.XwriteBytes (step, outputBuffers[(size_t) c], 1, c, outputs.getReference (c));
    }

    updatePending = false;
}

void XCTLBEXVAR_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (! juce::isPositiveAndBelow ((int) channel, (int) fields.size()))
        return;

    const auto number = XUtility::XparseInt (valueText);
    auto& field = fields[(size_t) channel];

    switch (parameter)
    {
        case 2: field.variableLength = number == 1; break;
        case 3: field.width = juce::jmax (1, number); break;
        case 4: field.terminator = (juce::uint8) (number & 0xFF); break;
        default: return;
    }

    updatePending = true;
}
