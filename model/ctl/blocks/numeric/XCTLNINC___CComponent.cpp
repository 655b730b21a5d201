#include "model/ctl/blocks/numeric/XCTLNINC___CComponent.h"

void XCTLNINC___CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, 1);
    counter = (double) XCTLBlockRuntime::XcurrentValue (*this, 9, 255, 3, 0.0);
    step = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 4, 0.0);
    lowerLimit = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 5, 0.0);
    upperLimit = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 6, 0.0);
    startValue = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 7, 0.0);
    updatePending = true;
}

void XCTLNINC___CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    counter = step = lowerLimit = upperLimit = startValue = 0.0;
}

void XCTLNINC___CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep processStep (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto out = outputBuffers[0];

    if (! processStep.XisPresent (out))
    {
        counter = startValue;
        runtime.XwriteOutput (processStep, out, 3, 255, juce::var (counter));
    }

    for (int input = 0; input < 3; ++input)
    {
        bool state = false;

        // Acts on the release only: a change to false.
        if (! runtime.XreadStateChange (processStep, inputBuffers[(size_t) input], input, 255, state) || state)
            continue;

        if (input == 0)
            counter = startValue;
        else if (input == 1)
            counter = counter + step > upperLimit ? upperLimit : counter + step;
        else
            counter = counter - step < lowerLimit ? lowerLimit : counter - step;

        runtime.XwriteOutput (processStep, out, 3, 255, juce::var (counter));
    }

    updatePending = false;
}

void XCTLNINC___CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (channel != 255 && channel >= 3)
        return;

    const auto value = valueText.getDoubleValue();

    switch (parameter)
    {
        case 4: step = value; break;
        case 5: lowerLimit = value; break;
        case 6: upperLimit = value; break;
        case 7: startValue = value; break;
        default: return;
    }

    updatePending = true;
}
