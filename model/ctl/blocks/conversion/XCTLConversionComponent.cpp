#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

#include "model/ctl/runtime/XCTLValueKind.h"
#include "model/core/connectivity/XIO.h"

#include <cmath>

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
    {
        if (! juce::isPositiveAndBelow ((int) channel, channels))
            return;

        // Parameter 0 is the channel's last input, 1 its last output, each of its point's kind.
        auto* point = parameter == 0 ? XgetInputPoint (0) : XgetOutputPoint (0);

        if (point == nullptr)
            return;

        runtime.XsetRemembered (parameter, channel, XvalueFromText (point->pointType, valueText));
        updatePending = true;
        return;
    }

    if (channel != 255 && ! juce::isPositiveAndBelow ((int) channel, channels))
        return;

    if (xsetSetting (parameter, valueText))
        updatePending = true;
}

juce::var XCTLConversionComponent::XvalueFromText (QueltaIOType kind, const juce::String& valueText)
{
    // A state from the device is on only for the text "1"; numbers and bytes as every block reads them.
    if (kind == QueltaIOTypeControllerLogic)
        return juce::var (valueText == "1");

    return XCTLValueKind::XfromText (kind, valueText);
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

void XCTLConversionComponent::xreadNumberInput (XCTLProcessStep& step, int channel, double value, const juce::String& text)
{
    const auto before = runtime.XgetRemembered (0, channel);

    if (std::isnan (value) || before.isVoid() || std::isnan ((double) before) || (double) before != value)
    {
        runtime.XsetRemembered (0, channel, juce::var (value));
        step.Xreport (runtime.XgetTarget (0, channel), text);
    }
}

void XCTLConversionComponent::xreadStateInput (XCTLProcessStep& step, int channel, bool value)
{
    const auto before = runtime.XgetRemembered (0, channel);

    if (before.isVoid() || (bool) before != value)
    {
        runtime.XsetRemembered (0, channel, juce::var (value));
        step.Xreport (runtime.XgetTarget (0, channel), value ? "1" : "0");
    }
}

void XCTLConversionComponent::xreadBytesInput (XCTLProcessStep& step, int channel, const juce::MemoryBlock& value)
{
    if (XCTLBlockRuntime::XsameBytes (XbytesOf (runtime.XgetRemembered (0, channel)), value) && ! runtime.XgetRemembered (0, channel).isVoid())
        return;

    runtime.XsetRemembered (0, channel, juce::var (value));
    step.Xreport (runtime.XgetTarget (0, channel), xhex (value));
}

void XCTLConversionComponent::xemit (XCTLProcessStep& step, int channel, int out, const juce::var& value, const juce::String& text)
{
    step.Xwrite (out, value);
    runtime.XsetRemembered (1, channel, value);
    step.Xreport (runtime.XgetTarget (1, channel), text);
}

juce::String XCTLConversionComponent::xhex (const juce::MemoryBlock& bytes)
{
    return XUtility::XconvertVarDataValueToString (juce::var (bytes), QueltaValueDataTypeBinary);
}
