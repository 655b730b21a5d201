#include "model/ctl/blocks/ui/XCTLUIMBTN_CComponent.h"

void XCTLUIMBTN_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xbuild (*this, 1);
    outputState = (bool) runtime.XgetRemembered (0, 255);
    currentState = (bool) runtime.XgetRemembered (1, 255);
    updatePending = true;
}

void XCTLUIMBTN_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    if (currentState != outputState)
    {
        outputState = currentState;
        runtime.XwriteOutput (step, outputBuffers[0], 0, 255, juce::var (outputState));
    }

    updatePending = false;
}

void XCTLUIMBTN_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (channel != 255 || parameter > 1)
        return;

    (parameter == 0 ? outputState : currentState) = valueText == "1";
    updatePending = true;
}
