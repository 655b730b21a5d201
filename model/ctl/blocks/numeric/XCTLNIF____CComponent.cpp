#include "model/ctl/blocks/numeric/XCTLNIF____CComponent.h"

void XCTLNIF____CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();

    // One entry per output point: Condition # and the N condition outputs.
    const auto entries = XgetRecordedOutputCount();
    runtime.Xbuild (*this, entries);
    runtime.XsetRemembered (0, 255, juce::var (0.0));
    runtime.XsetRemembered (1, 255, juce::var (0.0));

    for (int i = 0; i < entries; ++i)
    {
        operators.add ((int) XCTLBlockRuntime::XcurrentValue (*this, 0, i, 3, 0));
        operands.add ((double) XCTLBlockRuntime::XcurrentValue (*this, 0, i, 4, 0.0));
    }

    updatePending = true;
}

void XCTLNIF____CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    operators.clear();
    operands.clear();
}

void XCTLNIF____CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto in = inputBuffers[0];
    double x = 0.0;

    if (runtime.XreadNumber (step, in, 0, 255, x) && (step.XisUpdated (in) || updatePending))
    {
        // Compared in thousandths, truncated; values beyond the 64-bit range saturate.
        const auto scaled = XCTLBlockRuntime::XtruncateToInt64 (x * 1000.0);
        int matched = 0;
        const auto conditions = juce::jmin (XgetRecordedOutputCount() - 1, operators.size() - 1);

        for (int k = 1; k <= conditions; ++k)
        {
            const auto operand = XCTLBlockRuntime::XtruncateToInt64 (operands[k - 1] * 1000.0);
            bool holds = false;

            switch (operators[k - 1])
            {
                case 0: holds = scaled == operand; break;
                case 1: holds = scaled != operand; break;
                case 2: holds = scaled > operand; break;
                case 3: holds = scaled >= operand; break;
                case 4: holds = scaled < operand; break;
                case 5: holds = scaled <= operand; break;
                default: break;
            }

            const bool wins = holds && matched == 0;

            if (wins)
                matched = k;

            runtime.XwriteOutput (step, outputBuffers[(size_t) k], 2, k - 1, juce::var (wins));
        }

        runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var ((double) matched));
    }

    updatePending = false;
}

void XCTLNIF____CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);
    const bool perChannel = parameter >= 2 && parameter <= 4;

    if (perChannel && ! juce::isPositiveAndBelow ((int) channel, operators.size()))
        return;

    switch (parameter)
    {
        case 0: runtime.XsetRemembered (0, 255, juce::var (valueText.getDoubleValue())); break;
        case 1: runtime.XsetRemembered (1, 255, juce::var (valueText.getDoubleValue())); break;
        case 2: runtime.XsetRemembered (2, channel, juce::var (valueText == "1")); break;
        case 3: operators.set (channel, XUtility::XparseInt (valueText)); break;
        case 4: operands.set (channel, valueText.getDoubleValue()); break;
        default: return;
    }

    updatePending = true;
}
