#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The logic flickering filter (definition 800107): an input change reaches the output only after
    the input has held the new value for the whole filter delay.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLLFLICK_CComponent : public XCTLCompilableComponent
{
public:
    XCTLLFLICK_CComponent() = default;
    ~XCTLLFLICK_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    struct Channel { juce::int64 due = 0; bool candidate = false; };

    XCTLBlockRuntime runtime;
    std::vector<Channel> channels;
    juce::int64 filterDelay = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLFLICK_CComponent)
};
