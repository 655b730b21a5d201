#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"

/**
    The base of the three feedback blocks, which break signal loops: a link through one never
    closes a loop, and the block does its run-time work after the step (XpostProcessControlModule),
    so the value it passes on is the one of the step before.

    Message thread (editor, compile); the run-time operations on engine threads.
*/
class XCTLFeedbackModuleComponent : public XCTLCompilableComponent
{
public:
    XCTLFeedbackModuleComponent() = default;

    bool XcheckLinkLoop (XComponent*, bool, unsigned int) override   { return true; }
    bool XneedToProcessModule (bool*) override                       { return false; }

    /** Copies the input buffer to the output buffer for the next step. */
    virtual void XpostProcessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                            juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLFeedbackModuleComponent)
};
