#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The byte-stream combiner (definition 800402): the streams of all inputs joined in channel order,
    once every input holds a value and one of them is new.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBCOMB__CComponent : public XCTLCompilableComponent
{
public:
    XCTLBCOMB__CComponent() = default;
    ~XCTLBCOMB__CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;
    std::vector<juce::MemoryBlock> lastInputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBCOMB__CComponent)
};
