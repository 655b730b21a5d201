#include "model/ctl/blocks/logic/XCTLLDELAY_CComponent.h"
#include "model/ctl/runtime/XCTLClock.h"
#include "foundation/XLogger.h"

void XCTLLDELAY_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto count = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, count);
    channels.resize ((size_t) count);
    onTime = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    offTime = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0);
    updatePending = true;
}

void XCTLLDELAY_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    channels.clear();
    onTime = offTime = 0;
}

bool XCTLLDELAY_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        for (const auto& channel : channels)
            if (! channel.rising.empty() || ! channel.falling.empty())
                return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLLDELAY_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const auto now = XCTLClock::XnowMs();
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t i = 0; i < channels.size(); ++i)
    {
        auto& channel = channels[i];
        const auto in = inputBuffers[i];
        const auto out = outputBuffers[i];

        if (step.XisPresent (in))
        {
            bool state = false;
            runtime.XreadStateChange (step, in, 0, (int) i, state);

            if (step.XisUpdated (in) || updatePending)
            {
                auto& queue = state ? channel.rising : channel.falling;

                if (queue.size() >= C_maxQueuedChanges)
                {
                    XLogger::Xlog (XLogLevelWarning, "XCTLLDELAY_CComponent::XprocessControlModule: too many waiting changes"
                                                         " on block " + name + "; the oldest is dropped");
                    queue.pop_front();
                }

                queue.push_back (now + (state ? onTime : offTime));
            }
        }

        juce::int64 latest = 0;
        bool fired = false;
        bool outputState = (bool) runtime.XgetRemembered (1, (int) i);

        for (auto* queue : { &channel.rising, &channel.falling })
        {
            const bool level = queue == &channel.rising;

            for (auto it = queue->begin(); it != queue->end();)
            {
                if (*it > now)
                {
                    ++it;
                    continue;
                }

                if (*it > latest)
                {
                    outputState = level;
                    latest = *it;
                    fired = true;
                }

                it = queue->erase (it);
            }
        }

        if (fired)
            runtime.XwriteOutput (step, out, 1, (int) i, juce::var (outputState));
    }

    updatePending = false;
}

void XCTLLDELAY_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    switch (parameter)
    {
        case 0:
        case 1:
            if (! juce::isPositiveAndBelow ((int) channel, (int) channels.size()))
                return;
            runtime.XsetRemembered (parameter, channel, juce::var (valueText == "1"));
            break;
        case 2:
        case 3:
            // The block-wide times come on 255 or on a channel the block has.
            if (channel != 255 && ! juce::isPositiveAndBelow ((int) channel, (int) channels.size()))
                return;
            (parameter == 2 ? onTime : offTime) = XUtility::XparseInt (valueText);
            break;
        default: return;
    }

    updatePending = true;
}
