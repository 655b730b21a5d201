#include "model/ctl/blocks/bytestream/XCTLBIF____CComponent.h"

void XCTLBIF____CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto entries = XgetRecordedOutputCount();
    runtime.Xbuild (*this, entries);

    for (int c = 0; c < entries; ++c)
    {
        const auto stored = XCTLBlockRuntime::XcurrentValue (*this, 0, c, 3, {});
        constants.push_back (stored.getBinaryData() != nullptr ? *stored.getBinaryData() : juce::MemoryBlock());
        states.push_back (false);
    }

    updatePending = true;
}

void XCTLBIF____CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInput.reset();
    constants.clear();
    states.clear();
    matched = 0.0;
}

void XCTLBIF____CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto in = inputBuffers[0];
    const auto value = step.XgetValue (in);
    auto* bytes = value.getBinaryData();

    if (step.XisPresent (in) && bytes != nullptr)
    {
        XCTLBlockRuntime::XcopyBytes (lastInput, *bytes);
        step.Xreport (runtime.XgetTarget (0, 255), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));

        if (step.XisUpdated (in) || updatePending)
        {
            // Channels are the condition outputs 1 .. N; output 0 is the matched number.
            const auto channels = juce::jmin ((int) constants.size(), XgetRecordedOutputCount() - 1);
            int match = 0;

            for (int c = 0; c < channels; ++c)
            {
                const bool hit = match == 0 && XCTLBlockRuntime::XsameBytes (constants[(size_t) c], *bytes);

                if (hit)
                    match = c + 1;

                states[(size_t) c] = hit;
                step.Xreport (runtime.XgetTarget (2, c), hit ? "1" : "0");
                step.Xwrite (outputBuffers[(size_t) c + 1], juce::var (hit));
            }

            matched = (double) match;
            step.Xwrite (outputBuffers[0], juce::var (matched));
            step.Xreport (runtime.XgetTarget (1, 255), juce::String (match));
        }
    }

    updatePending = false;
}

void XCTLBIF____CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);
    const bool channelValid = juce::isPositiveAndBelow ((int) channel, (int) constants.size());

    switch (parameter)
    {
        case 0:
            if (channel != 255 && ! channelValid) return;
            lastInput.reset();
            lastInput.loadFromHexString (valueText);
            break;
        case 1:
            if (channel != 255 && ! channelValid) return;
            matched = valueText.getDoubleValue();
            break;
        case 2:
            if (! channelValid) return;
            states[channel] = valueText == "1";
            break;
        case 3:
            if (! channelValid) return;
            constants[channel].reset();
            constants[channel].loadFromHexString (valueText);
            break;
        default:
            return;
    }

    updatePending = true;
}
