#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The byte-stream constant (definition 800400): one constant stream per channel, written when its
    output holds no value yet and again after every initialisation or accepted write.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBCONST_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBCONST_CComponent() = default;
    ~XCTLBCONST_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    juce::Array<juce::MemoryBlock> constants;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBCONST_CComponent)
};
