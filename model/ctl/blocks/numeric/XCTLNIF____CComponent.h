#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric if statement (definition 800302): the first of N conditions on the input that
    holds (compared in thousandths) sets its logic output; the Condition # output names it.

    Message thread (editor, XML, compile); the run-time operations on the engine's threads, each
    under the block lock.
*/
class XCTLNIF____CComponent : public XCTLCompilableComponent
{
public:
    XCTLNIF____CComponent() = default;
    ~XCTLNIF____CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    juce::Array<int> operators;
    juce::Array<double> operands;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNIF____CComponent)
};
