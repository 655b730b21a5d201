#include "model/ctl/base/XCTLFeedbackModuleComponent.h"
#include "model/core/connectivity/XIO.h"

#include <cmath>

void XCTLFeedbackModuleComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();

    if (auto* point = XgetRecordedOutputCount() > 0 ? XgetOutputPoint (0) : nullptr)
        kind = point->pointType;

    const auto channels = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, channels);

    for (int c = 0; c < channels; ++c)
    {
        lastInputs.push_back (xasKind (XCTLBlockRuntime::XcurrentValue (*this, 9, c, 0, {})));
        const auto initial = XCTLBlockRuntime::XcurrentValue (*this, 0, c, 2, {});
        initialValues.push_back (kind == QueltaIOTypeControllerLogic ? juce::var ((int) initial == 1) : xasKind (initial));
        pending.push_back (false);
    }

    updatePending = true;
}

void XCTLFeedbackModuleComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInputs.clear();
    initialValues.clear();
    pending.clear();
}

void XCTLFeedbackModuleComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                         juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t c = 0; c < pending.size(); ++c)
    {
        const auto out = outputBuffers[c];

        if (pending[c])
        {
            step.Xwrite (out, lastInputs[c]);
            pending[c] = false;
        }
        else if (! step.XisPresent (out))
        {
            step.Xwrite (out, initialValues[c]);
        }
    }

    updatePending = false;
}

void XCTLFeedbackModuleComponent::XpostProcessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                             juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t c = 0; c < pending.size(); ++c)
    {
        const auto in = inputBuffers[c];

        if (! step.XisPresent (in) || ! step.XisUpdated (in))
            continue;

        const auto raw = step.XgetValue (in);

        if (kind == QueltaIOTypeControllerByteStream && raw.getBinaryData() == nullptr)
            continue;

        const auto value = xasKind (raw);

        if (xdiffers (value, lastInputs[c]))
        {
            lastInputs[c] = value;
            step.Xreport (runtime.XgetTarget (0, (int) c), xtext (value));
        }

        pending[c] = true;
    }
}

void XCTLFeedbackModuleComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                                 juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 2 || channel >= initialValues.size())
        return;

    initialValues[channel] = xfromText (valueText);
    updatePending = true;
}

juce::var XCTLFeedbackModuleComponent::xasKind (const juce::var& value) const
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:     return juce::var ((double) value);
        case QueltaIOTypeControllerByteStream:  return juce::var (value.getBinaryData() != nullptr ? *value.getBinaryData()
                                                                                                : XCTLModuleComponent::C_emptyMemoryBlock);
        default:                                return juce::var ((bool) value);
    }
}

juce::var XCTLFeedbackModuleComponent::xfromText (const juce::String& text) const
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:     return juce::var (text.getDoubleValue());
        case QueltaIOTypeControllerByteStream:
        {
            juce::MemoryBlock bytes;
            bytes.loadFromHexString (text);
            return juce::var (bytes);
        }
        default:                                return juce::var (XUtility::XparseInt (text) == 1);
    }
}

bool XCTLFeedbackModuleComponent::xdiffers (const juce::var& a, const juce::var& b) const
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:
            return std::isnan ((double) a) || std::isnan ((double) b) || (double) a != (double) b;
        case QueltaIOTypeControllerByteStream:
            return a.getBinaryData() == nullptr || b.getBinaryData() == nullptr || *a.getBinaryData() != *b.getBinaryData();
        default:
            return (bool) a != (bool) b;
    }
}

juce::String XCTLFeedbackModuleComponent::xtext (const juce::var& value) const
{
    switch (kind)
    {
        case QueltaIOTypeControllerNumeric:     return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeDouble);
        case QueltaIOTypeControllerByteStream:  return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary);
        default:                                return (bool) value ? "1" : "0";
    }
}
