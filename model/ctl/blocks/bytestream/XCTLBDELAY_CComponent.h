#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include "model/ctl/runtime/XCTLByteQueue.h"

#include <vector>

/**
    The byte-stream delay (definition 800404): every new input stream reaches its output after the
    delay, one per channel and step. Each channel's list is capped by count and bytes.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBDELAY_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBDELAY_CComponent() = default;
    ~XCTLBDELAY_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    std::vector<XCTLByteQueue> pending;
    std::vector<juce::MemoryBlock> lastInputs;
    juce::int64 delay = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBDELAY_CComponent)
};
