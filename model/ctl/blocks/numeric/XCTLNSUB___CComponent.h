#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric subtract (definition 800305): the minuend less every subtrahend once every input
    holds a value.

    Message thread (editor, XML, compile); the run-time operations on the engine's threads, each
    under the block lock.
*/
class XCTLNSUB___CComponent : public XCTLCompilableComponent
{
public:
    XCTLNSUB___CComponent() = default;
    ~XCTLNSUB___CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNSUB___CComponent)
};
