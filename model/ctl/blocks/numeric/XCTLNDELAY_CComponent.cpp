#include "model/ctl/blocks/numeric/XCTLNDELAY_CComponent.h"
#include "model/ctl/runtime/XCTLClock.h"
#include "foundation/XLogger.h"

void XCTLNDELAY_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    const auto channels = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, channels);
    waiting.resize ((size_t) channels);
    delay = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 200);
    updatePending = true;
}

void XCTLNDELAY_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    waiting.clear();
    delay = 0;
}

bool XCTLNDELAY_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        for (const auto& list : waiting)
            if (! list.empty())
                return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLNDELAY_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const auto now = XCTLClock::XnowMs();
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t i = 0; i < waiting.size(); ++i)
    {
        auto& list = waiting[i];
        const auto in = inputBuffers[i];
        double x = 0.0;

        if (runtime.XreadNumber (step, in, 0, (int) i, x) && (step.XisUpdated (in) || updatePending))
        {
            if (list.size() >= C_maxWaitingValues)
            {
                XLogger::Xlog (XLogLevelWarning, "XCTLNDELAY_CComponent::XprocessControlModule: too many waiting values"
                                                     " on block " + name + "; the oldest is dropped");
                list.pop_front();
            }

            list.emplace_back (now + delay, x);
        }

        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->first > now)
                continue;

            runtime.XwriteOutput (step, outputBuffers[i], 1, (int) i, juce::var (it->second));
            list.erase (it);
            break;
        }
    }

    updatePending = false;
}

void XCTLNDELAY_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 2 || (channel != 255 && channel >= waiting.size()))
        return;

    delay = XUtility::XparseInt (valueText);
    updatePending = true;
}
