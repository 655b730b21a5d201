#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The byte-stream if statement (definition 800403): the first channel whose constant has the
    input's bytes sets its logic output; Condition # names it (0 for none).

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBIF____CComponent : public XCTLCompilableComponent
{
public:
    XCTLBIF____CComponent() = default;
    ~XCTLBIF____CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    juce::MemoryBlock lastInput;
    std::vector<juce::MemoryBlock> constants;
    std::vector<bool> states;
    double matched = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBIF____CComponent)
};
