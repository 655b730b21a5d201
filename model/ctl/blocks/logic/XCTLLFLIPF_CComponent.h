#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The persistent SR flip-flop (definition 800108): Set and Reset force its state on their rising
    edges, Trigger toggles it; Reset wins over Set in the same step. The state is a value the
    device keeps across restarts (module type 5).

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLLFLIPF_CComponent : public XCTLCompilableComponent
{
public:
    XCTLLFLIPF_CComponent() = default;
    ~XCTLLFLIPF_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    juce::String stateTarget;
    bool state = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLFLIPF_CComponent)
};
