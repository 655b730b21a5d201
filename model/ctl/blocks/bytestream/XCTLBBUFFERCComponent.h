#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

#include <vector>

/**
    The byte-stream holder (definition 800405): passes its inputs on while enabled (on the enable's
    write in edge mode, on every step in level mode) and holds them otherwise.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBBUFFERCComponent : public XCTLCompilableComponent
{
public:
    XCTLBBUFFERCComponent() = default;
    ~XCTLBBUFFERCComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    std::vector<juce::MemoryBlock> lastInputs;
    bool enableState = false, levelMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBBUFFERCComponent)
};
