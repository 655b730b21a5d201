#include "model/ctl/blocks/numeric/XCTLNRCONV_CComponent.h"

void XCTLNRCONV_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    inLow = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0.0);
    inHigh = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0.0);
    outLow = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 4, 0.0);
    outHigh = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 5, 0.0);
    updatePending = true;
}

void XCTLNRCONV_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    inLow = inHigh = outLow = outHigh = 0.0;
}

void XCTLNRCONV_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int i = 0; i < juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount()); ++i)
    {
        const auto in = inputBuffers[(size_t) i];
        double x = 0.0;

        if (! runtime.XreadNumber (step, in, 0, i, x))
            continue;

        if (! step.XisUpdated (in) && ! updatePending)
            continue;

        // The tests run in this order: the first parameter is the lower end of the input range
        // whatever its name says.
        double y;

        if (inLow >= x)
            y = outLow;
        else if (x >= inHigh)
            y = outHigh;
        else
            y = (outHigh - outLow) * ((x - inLow) / (inHigh - inLow)) + outLow;

        runtime.XwriteOutput (step, outputBuffers[(size_t) i], 1, i, juce::var (y));
    }

    updatePending = false;
}

void XCTLNRCONV_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);
    const auto value = valueText.getDoubleValue();

    switch (parameter)
    {
        case 0:
        case 1:
            if (! juce::isPositiveAndBelow ((int) channel, XgetRecordedInputCount()))
                return;
            runtime.XsetRemembered (parameter, channel, juce::var (value));
            break;
        case 2: inLow = value; break;
        case 3: inHigh = value; break;
        case 4: outLow = value; break;
        case 5: outHigh = value; break;
        default: return;
    }

    updatePending = true;
}
