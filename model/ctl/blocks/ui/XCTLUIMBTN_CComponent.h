#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The momentary button (definition 800702): its output follows the current state a panel sets.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLUIMBTN_CComponent : public XCTLCompilableComponent
{
public:
    XCTLUIMBTN_CComponent() = default;
    ~XCTLUIMBTN_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    bool outputState = false, currentState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUIMBTN_CComponent)
};
