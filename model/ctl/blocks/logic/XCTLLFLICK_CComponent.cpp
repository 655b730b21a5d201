#include "model/ctl/blocks/logic/XCTLLFLICK_CComponent.h"
#include "model/ctl/runtime/XCTLClock.h"

void XCTLLFLICK_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto count = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, count);
    channels.resize ((size_t) count);
    filterDelay = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    updatePending = true;
}

void XCTLLFLICK_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    channels.clear();
    filterDelay = 0;
}

bool XCTLLFLICK_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        for (const auto& channel : channels)
            if (channel.due != 0)
                return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLLFLICK_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const auto now = XCTLClock::XnowMs();
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t i = 0; i < channels.size(); ++i)
    {
        auto& channel = channels[i];
        const auto in = inputBuffers[i];

        if (step.XisPresent (in))
        {
            bool a = false;
            runtime.XreadStateChange (step, in, 0, (int) i, a);

            if (channel.due == 0)
            {
                if (a == (bool) runtime.XgetRemembered (1, (int) i))
                    continue;

                channel.candidate = a;
                channel.due = now + filterDelay;
            }
            else if (a != channel.candidate)
            {
                channel.candidate = a;
                channel.due = now + filterDelay;
            }
        }

        if (channel.due != 0 && now >= channel.due)
        {
            runtime.XwriteOutput (step, outputBuffers[i], 1, (int) i, juce::var (channel.candidate));
            channel.due = 0;
        }
    }

    updatePending = false;
}

void XCTLLFLICK_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 2 || (channel != 255 && channel >= channels.size()))
        return;

    filterDelay = XUtility::XparseInt (valueText);
    updatePending = true;
}
