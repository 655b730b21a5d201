#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <deque>
#include <vector>

/**
    The numeric delay (definition 800303): every input value reaches its output after the delay,
    at most one per channel and step. Each channel's list is capped; past the cap the oldest
    waiting value is dropped with a log line.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLNDELAY_CComponent : public XCTLCompilableComponent
{
public:
    static constexpr size_t C_maxWaitingValues = 4096;

    XCTLNDELAY_CComponent() = default;
    ~XCTLNDELAY_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    std::vector<std::deque<std::pair<juce::int64, double>>> waiting;
    juce::int64 delay = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNDELAY_CComponent)
};
