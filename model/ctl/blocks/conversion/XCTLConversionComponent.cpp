#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

void XCTLConversionComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount()));
    xloadSettings();
    updatePending = true;
}

void XCTLConversionComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    xclearSettings();
}

void XCTLConversionComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                     juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int c = 0; c < juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount()); ++c)
    {
        const auto in = inputBuffers[(size_t) c];

        if (step.XisPresent (in) && (step.XisUpdated (in) || updatePending))
            xconvertChannel (step, c, in, outputBuffers[(size_t) c]);
    }

    updatePending = false;
}

void XCTLConversionComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                             juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    // Per-channel values need a real channel; settings take 255 or any channel of the block.
    const auto channels = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());

    if (parameter < 2)
        return;

    if (channel != 255 && ! juce::isPositiveAndBelow ((int) channel, channels))
        return;

    if (xsetSetting (parameter, valueText))
        updatePending = true;
}

juce::String XCTLConversionComponent::XgeneralNumberText (double value)
{
    return XUtility::XconvertVarDataValueToString (juce::var (value), QueltaValueDataTypeDouble);
}

juce::MemoryBlock XCTLConversionComponent::XbytesOf (const juce::var& value)
{
    if (auto* block = value.getBinaryData())
        return *block;

    return {};
}
