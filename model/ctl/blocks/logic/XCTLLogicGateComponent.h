#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The shared step of the AND, OR and exclusive OR blocks: every input combined into one output
    once all inputs hold a value and one of them was updated. Each gate supplies its start value
    and how an input joins the result.

    Message thread (editor, XML, compile); the run-time operations on the engine's threads.
*/
class XCTLLogicGateComponent : public XCTLCompilableComponent
{
public:
    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

protected:
    XCTLLogicGateComponent() = default;

    virtual bool xstartValue() const = 0;
    virtual bool xcombine (bool accumulator, bool input) const = 0;

private:
    XCTLBlockRuntime runtime;
};
