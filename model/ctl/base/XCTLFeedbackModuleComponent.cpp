#include "model/ctl/base/XCTLFeedbackModuleComponent.h"
#include "model/ctl/runtime/XCTLValueKind.h"

void XCTLFeedbackModuleComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();

    kind = XCTLValueKind::XofBlock (*this, kind);

    const auto channels = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, channels);

    for (int c = 0; c < channels; ++c)
    {
        lastInputs.push_back (XCTLValueKind::XasKind (kind, XCTLBlockRuntime::XcurrentValue (*this, 9, c, 0, {})));
        initialValues.push_back (XCTLValueKind::XfromStored (kind, XCTLBlockRuntime::XcurrentValue (*this, 0, c, 2, {})));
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
        juce::var value;

        if (! XCTLValueKind::XreadWritten (kind, step, inputBuffers[c], value))
            continue;

        if (XCTLValueKind::Xdiffers (kind, value, lastInputs[c]))
        {
            lastInputs[c] = value;
            step.Xreport (runtime.XgetTarget (0, (int) c), XCTLValueKind::Xtext (kind, value));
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

    initialValues[channel] = XCTLValueKind::XfromText (kind, valueText);
    updatePending = true;
}
