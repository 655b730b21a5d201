#include "model/ctl/blocks/numeric/XCTLNDIV___CComponent.h"

void XCTLNDIV___CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, juce::jmax (0, XgetRecordedInputCount() - 1));
    updatePending = true;
}

void XCTLNDIV___CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNDIV___CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    std::array<double, C_maxRecordedBuffers> operands {};
    const auto count = XgetRecordedInputCount();

    if (runtime.XreadOperands (step, inputBuffers.data(), count, operands.data()))
    {
        const auto dividend = operands[0];
        double divisor = 1.0;

        for (int k = 1; k < count; ++k)
            divisor *= operands[(size_t) k];

        // A zero divisor writes nothing; the pending flag stays so the block runs again.
        if (divisor == 0.0)
            return;

        const auto quotient = XCTLBlockRuntime::XtruncateToInt32 (dividend / divisor);
        const auto remainder = dividend - (double) quotient * divisor;
        runtime.XwriteOutput (step, outputBuffers[0], 2, 255, juce::var (quotient));
        runtime.XwriteOutput (step, outputBuffers[1], 3, 255, juce::var (remainder));
    }

    updatePending = false;
}
