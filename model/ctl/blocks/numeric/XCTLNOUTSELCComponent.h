#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric output selector (definition 800313): the input goes to the output the selector
    names (counted from 1); the other outputs keep their values.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLNOUTSELCComponent : public XCTLCompilableComponent
{
public:
    XCTLNOUTSELCComponent() = default;
    ~XCTLNOUTSELCComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNOUTSELCComponent)
};
