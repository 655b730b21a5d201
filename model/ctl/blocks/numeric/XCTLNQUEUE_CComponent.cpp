#include "model/ctl/blocks/numeric/XCTLNQUEUE_CComponent.h"
#include "foundation/XLogger.h"

#include <cmath>

void XCTLNQUEUE_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, XgetRecordedInputCount());
    updatePending = true;
}

void XCTLNQUEUE_CComponent::XcleanupProcessControl()
{
    // The queue itself outlives a re-initialisation.
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
}

bool XCTLNQUEUE_CComponent::XneedToProcessModule (bool* updatedFlags)
{
    {
        const juce::ScopedLock lock (blockLock);

        if (! queue.empty())
            return true;
    }

    return XCTLCompilableComponent::XneedToProcessModule (updatedFlags);
}

void XCTLNQUEUE_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (int i = 0; i < XgetRecordedInputCount(); ++i)
    {
        const auto in = inputBuffers[(size_t) i];

        if (! step.XisPresent (in))
            continue;

        const auto v = (double) step.XgetValue (in);
        const auto before = runtime.XgetRemembered (0, i);

        if (! (std::isnan (v) || before.isVoid() || (double) before != v || step.XisUpdated (in)))
            continue;

        runtime.XreportValue (step, 0, i, juce::var (v));

        if (queue.size() >= C_maxQueuedValues)
        {
            XLogger::Xlog (XLogLevelWarning, "XCTLNQUEUE_CComponent::XprocessControlModule: queue of block " + name
                                                 + " full; the oldest value is dropped");
            queue.pop_front();
        }

        queue.push_back (v);
    }

    if (! queue.empty())
    {
        runtime.XwriteOutput (step, outputBuffers[0], 1, 255, juce::var (queue.front()));
        queue.pop_front();
    }

    updatePending = false;
}
