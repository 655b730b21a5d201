#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <deque>
#include <vector>

/**
    The logic delay (definition 800104): each input change reaches its output after the on time
    (to true) or the off time (to false), one by one. Each channel's queues are capped; the
    oldest waiting change is dropped, with a log line, when a flood of changes would pass it.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLLDELAY_CComponent : public XCTLCompilableComponent
{
public:
    static constexpr size_t C_maxQueuedChanges = 4096;

    XCTLLDELAY_CComponent() = default;
    ~XCTLLDELAY_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    bool XneedToProcessModule (bool* updatedFlags) override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    struct Channel
    {
        std::deque<juce::int64> rising, falling;
    };

    XCTLBlockRuntime runtime;
    std::vector<Channel> channels;
    juce::int64 onTime = 0, offTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLDELAY_CComponent)
};
