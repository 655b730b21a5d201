#include "model/ctl/blocks/logic/XCTLLTRIG__CComponent.h"
#include "model/ctl/runtime/XCTLClock.h"
#include "foundation/XLogger.h"

void XCTLLTRIG__CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    width = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    updatePending = true;
}

void XCTLLTRIG__CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    starts.clear();
    ends.clear();
    width = lastPulseEnd = 0;
}

bool XCTLLTRIG__CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        if (! starts.empty() || ! ends.empty())
            return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLLTRIG__CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const auto now = XCTLClock::XnowMs();
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int i = 0; i < XgetRecordedInputCount(); ++i)
    {
        const auto in = inputBuffers[(size_t) i];
        bool state = false;

        if (! step.XisPresent (in) || ! runtime.XreadStateChange (step, in, 0, i, state) || ! state)
            continue;

        juce::int64 start;

        if (! ends.empty())
            start = ends.back() + width;
        else if (now < lastPulseEnd + width)
            start = lastPulseEnd + width;
        else
            start = now;

        if (ends.size() >= C_maxQueuedPulses)
        {
            XLogger::Xlog (XLogLevelWarning, "XCTLLTRIG__CComponent::XprocessControlModule: too many waiting pulses"
                                                 " on block " + name + "; the oldest is dropped");

            // A pulse whose start has gone out keeps only its end in the queue.
            if (starts.size() == ends.size())
                starts.pop_front();

            ends.pop_front();
        }

        starts.push_back (start);
        ends.push_back (start + width);
    }

    bool fired = false;
    bool newState = true;
    juce::int64 latest = 0;

    while (! starts.empty() && starts.front() <= now)
    {
        latest = starts.front();
        fired = true;
        starts.pop_front();
    }

    while (! ends.empty() && ends.front() <= now)
    {
        if (ends.front() > latest)
        {
            fired = true;
            newState = false;
            latest = ends.front();
        }

        ends.pop_front();
    }

    if (fired)
    {
        if (! newState)
            lastPulseEnd = latest;

        if (newState != (bool) runtime.XgetRemembered (1, 255))
            runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var (newState));
    }

    updatePending = false;
}

void XCTLLTRIG__CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 2 || (channel != 255 && channel >= XgetRecordedInputCount()))
        return;

    width = XUtility::XparseInt (valueText);
    updatePending = true;
}
