#include "model/ctl/blocks/ui/XCTLUISLID_CComponent.h"

int XCTLUISLID_CComponent::XpositionOf (double value, double high, double low) noexcept
{
    if (high >= value)
        return 0;

    if (value >= low)
        return 1000;

    return XCTLBlockRuntime::XtruncateToInt32 (1000.0 * (value - high) / (low - high));
}

void XCTLUISLID_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xbuild (*this, 1);
    rangeHigh = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0.0);
    rangeLow = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0.0);
    position = (int) runtime.XgetRemembered (4, 255);
    uiOnly = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 5, 0) == 1;
    updatePending = true;
}

void XCTLUISLID_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto in = inputBuffers[0];
    const auto out = outputBuffers[0];

    if (step.XisPresent (in) && step.XisUpdated (in))
    {
        const auto x = (double) step.XgetValue (in);
        runtime.XreportValue (step, 0, 255, juce::var (x));

        if (! uiOnly)
            runtime.XwriteOutput (step, out, 1, 255, juce::var (x));

        position = XpositionOf (x, rangeHigh, rangeLow);
        runtime.XsetRemembered (4, 255, juce::var (position));
        step.Xreport (runtime.XgetTarget (4, 255), juce::String (position));
    }
    else if (updatePending || ! positionNeedsRefresh)
    {
        const auto shown = XpositionOf ((double) runtime.XgetRemembered (1, 255), rangeHigh, rangeLow);

        if (shown != position || uiOnly)
            runtime.XwriteOutput (step, out, 1, 255, juce::var (position * (rangeLow - rangeHigh) / 1000.0 + rangeHigh));
    }

    updatePending = false;
}

void XCTLUISLID_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (channel != 255)
        return;

    switch (parameter)
    {
        case 0: runtime.XsetRemembered (0, 255, juce::var (valueText.getDoubleValue())); break;
        case 1: runtime.XsetRemembered (1, 255, juce::var (valueText.getDoubleValue())); break;
        case 2: rangeHigh = valueText.getDoubleValue(); break;
        case 3: rangeLow = valueText.getDoubleValue(); break;
        case 4: position = XUtility::XparseInt (valueText); runtime.XsetRemembered (4, 255, juce::var (position)); break;
        case 5: uiOnly = valueText == "1"; break;
        default: return;
    }

    updatePending = true;
}
