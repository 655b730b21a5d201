#include "model/ctl/blocks/ui/XCTLUIBTN__CComponent.h"

void XCTLUIBTN__CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xbuild (*this, 1);
    outputState = (bool) runtime.XgetRemembered (1, 255);
    buttonType = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    currentState = (bool) runtime.XgetRemembered (3, 255);
    uiOnly = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 4, 0) == 1;
    updatePending = true;
}

void XCTLUIBTN__CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto in = inputBuffers[0];
    const auto out = outputBuffers[0];

    if (step.XisPresent (in) && step.XisUpdated (in))
    {
        const bool a = (bool) step.XgetValue (in);
        runtime.XreportValue (step, 0, 255, juce::var (a));

        if (! uiOnly)
        {
            step.Xwrite (out, juce::var (a));

            if (a != outputState)
            {
                outputState = a;
                runtime.XreportValue (step, 1, 255, juce::var (a));
            }
        }

        currentState = a;
        runtime.XreportValue (step, 3, 255, juce::var (a));
    }
    else if (currentState != outputState || uiOnly)
    {
        step.Xwrite (out, juce::var (currentState));

        if (currentState != outputState)
        {
            outputState = currentState;
            runtime.XreportValue (step, 1, 255, juce::var (outputState));
        }
    }

    updatePending = false;
}

void XCTLUIBTN__CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (channel != 255)
        return;

    switch (parameter)
    {
        case 0: runtime.XsetRemembered (0, 255, juce::var (valueText == "1")); break;
        case 1: outputState = valueText == "1"; break;
        case 2: buttonType = XUtility::XparseInt (valueText); break;
        case 3: currentState = valueText == "1"; break;
        case 4: uiOnly = valueText == "1"; break;
        default: return;
    }

    updatePending = true;
}
