#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric division (definition 800307): the integer quotient of the dividend by the product
    of the divisors, and the remainder with the dividend's sign. A divisor product of 0 writes
    nothing and keeps the block asking to run.

    Message thread (editor, XML, compile); the run-time operations on the engine's threads, each
    under the block lock.
*/
class XCTLNDIV___CComponent : public XCTLCompilableComponent
{
public:
    XCTLNDIV___CComponent() = default;
    ~XCTLNDIV___CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

private:
    XCTLBlockRuntime runtime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNDIV___CComponent)
};
