#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The logic timer (definition 800105): while started, raises its output for one step at the
    first step after each trigger time has passed, then re-arms.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLLTIMER_CComponent : public XCTLCompilableComponent
{
public:
    XCTLLTIMER_CComponent() = default;
    ~XCTLLTIMER_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    bool started = false;
    bool pulsing = false;
    juce::int64 triggerTime = 0;
    juce::int64 dueTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLTIMER_CComponent)
};
