#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The fixed-range byte extractor (definition 800401): each channel's output is the bytes
    From Byte to To Byte of the input, cut at its end. A negative From Byte counts as 0.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBEXTRA_CComponent : public XCTLCompilableComponent
{
public:
    XCTLBEXTRA_CComponent() = default;
    ~XCTLBEXTRA_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** The bytes from..to (inclusive) of input; empty when the range is empty. */
    static juce::MemoryBlock XextractRange (const juce::MemoryBlock& input, int fromByte, int toByte);

private:
    XCTLBlockRuntime runtime;
    juce::MemoryBlock lastInput;
    juce::Array<int> fromBytes, toBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBEXTRA_CComponent)
};
