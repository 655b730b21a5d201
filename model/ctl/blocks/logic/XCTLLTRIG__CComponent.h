#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <deque>

/**
    The logic trigger queue (definition 800106): every rising input edge becomes one output pulse
    of the pulse width, queued so that pulses are at least one width apart. The queues are
    capped; past the cap the oldest waiting pulse is dropped with a log line.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLLTRIG__CComponent : public XCTLCompilableComponent
{
public:
    static constexpr size_t C_maxQueuedPulses = 4096;

    XCTLLTRIG__CComponent() = default;
    ~XCTLLTRIG__CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    std::deque<juce::int64> starts, ends;
    juce::int64 width = 0;
    juce::int64 lastPulseEnd = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLTRIG__CComponent)
};
