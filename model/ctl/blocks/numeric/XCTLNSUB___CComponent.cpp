#include "model/ctl/blocks/numeric/XCTLNSUB___CComponent.h"

void XCTLNSUB___CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, juce::jmax (0, XgetRecordedInputCount() - 1));
    updatePending = true;
}

void XCTLNSUB___CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

void XCTLNSUB___CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    std::array<double, C_maxRecordedBuffers> operands {};
    const auto count = XgetRecordedInputCount();

    if (runtime.XreadOperands (step, inputBuffers.data(), count, operands.data()))
    {
        auto result = operands[0];

        for (int k = 1; k < count; ++k)
            result -= operands[(size_t) k];

        runtime.XwriteOutput (step, outputBuffers[0], 2, 255, juce::var (result));
    }

    updatePending = false;
}
