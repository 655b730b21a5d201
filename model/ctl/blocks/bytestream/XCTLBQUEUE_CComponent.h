#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include "model/ctl/runtime/XCTLByteQueue.h"

#include <vector>

/**
    The byte-stream queue (definition 800409): new input streams leave through the one output one
    per step, in arrival order. The queue is capped by count and bytes (oldest dropped, logged).

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBQUEUE_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBQUEUE_CComponent() = default;
    ~XCTLBQUEUE_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;
    XCTLByteQueue queue;
    std::vector<juce::MemoryBlock> lastInputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBQUEUE_CComponent)
};
