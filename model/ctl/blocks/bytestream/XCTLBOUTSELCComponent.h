#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The byte-stream output selector (definition 800407): the input goes to the output the selector
    names (counted from 1); the other outputs keep their values.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBOUTSELCComponent : public XCTLCompilableComponent
{
public:
    XCTLBOUTSELCComponent() = default;
    ~XCTLBOUTSELCComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;
    juce::MemoryBlock lastInput;
    double selection = 0.0;     // 0 until a selector value arrives; kept across re-initialisation

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBOUTSELCComponent)
};
