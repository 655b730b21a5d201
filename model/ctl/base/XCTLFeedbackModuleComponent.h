#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The base of the three feedback blocks, which break signal loops: a link through one never
    closes a loop. After every step (XpostProcessControlModule) a feedback block captures each
    input that was written and changed; its next step passes the captured value on, so the loop
    carries the value of the step before. Until a value is captured, an unwritten output gets the
    channel's initial value. The value kind (logic, numeric, bytes) follows the block's points.

    Message thread (editor, compile); the run-time operations on the engine's threads, under the
    block lock. XneedToProcessModule answers false: an engine runs feedback blocks' steps itself.
*/
class XCTLFeedbackModuleComponent : public XCTLCompilableComponent
{
public:
    XCTLFeedbackModuleComponent() = default;

    bool XcheckLinkLoop (XComponent*, bool, unsigned int) override   { return true; }
    bool XneedToProcessModule (bool*) override                       { return false; }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** Captures the inputs written and changed in this step for the next one. */
    virtual void XpostProcessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                            juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts);

private:
    XCTLBlockRuntime runtime;
    QueltaIOType kind = QueltaIOTypeControllerLogic;
    std::vector<juce::var> lastInputs, initialValues;
    std::vector<bool> pending;
};
