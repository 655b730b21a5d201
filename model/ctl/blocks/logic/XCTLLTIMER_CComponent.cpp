#include "model/ctl/blocks/logic/XCTLLTIMER_CComponent.h"
#include "model/ctl/runtime/XCTLClock.h"

void XCTLLTIMER_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, 1);
    started = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 1, 0) == 1;
    triggerTime = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    updatePending = true;
}

void XCTLLTIMER_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    started = pulsing = false;
    triggerTime = dueTime = 0;
}

bool XCTLLTIMER_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        if (started || pulsing || dueTime != 0 || updatePending)
            return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLLTIMER_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const auto now = XCTLClock::XnowMs();
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto out = outputBuffers[0];

    if (pulsing)
    {
        pulsing = false;
        dueTime = 0;
        runtime.XwriteOutput (step, out, 0, 255, juce::var (false));
    }

    if (! started)
    {
        dueTime = 0;
    }
    else if (dueTime != 0 && dueTime < now)
    {
        pulsing = true;
        dueTime = 0;
        runtime.XwriteOutput (step, out, 0, 255, juce::var (true));
    }
    else if (dueTime == 0 && triggerTime > 0)
    {
        dueTime = now + triggerTime;
    }

    updatePending = false;
}

void XCTLLTIMER_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (channel != 255)
        return;

    switch (parameter)
    {
        case 0: runtime.XsetRemembered (0, 255, juce::var (valueText == "1")); break;
        case 1: started = valueText == "1"; break;
        case 2: triggerTime = XUtility::XparseInt (valueText); break;
        default: return;
    }

    updatePending = true;
}
