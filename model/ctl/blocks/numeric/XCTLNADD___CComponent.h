#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric add (definition 800304): the sum of all inputs once every input holds a value.

    Message thread (editor, XML, compile); the run-time operations on the engine's threads, each
    under the block lock.
*/
class XCTLNADD___CComponent : public XCTLCompilableComponent
{
public:
    XCTLNADD___CComponent() = default;
    ~XCTLNADD___CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNADD___CComponent)
};
