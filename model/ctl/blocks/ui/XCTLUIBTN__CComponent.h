#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The toggle button (definition 800700): passes its input on (unless UI-only) and keeps it as itsn    current state; a state set from a panel drives the output.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLUIBTN__CComponent : public XCTLCompilableComponent
{
public:
    XCTLUIBTN__CComponent() = default;
    ~XCTLUIBTN__CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    bool outputState = false, currentState = false, uiOnly = false;
    int buttonType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUIBTN__CComponent)
};
