#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <deque>

/**
    The numeric queue (definition 800314): input values leave through the one output one per
    step, in arrival order. The queue is capped; past the cap the oldest value is dropped with a
    log line. Clean-up keeps the queue.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLNQUEUE_CComponent : public XCTLCompilableComponent
{
public:
    static constexpr size_t C_maxQueuedValues = 4096;

    XCTLNQUEUE_CComponent() = default;
    ~XCTLNQUEUE_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;
    std::deque<double> queue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNQUEUE_CComponent)
};
