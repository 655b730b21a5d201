#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The variable-length byte extractor (definition 800408): the channels cut consecutive fields
    out of the input, each of a fixed width or running up to (not through) its terminator byte.
    A width below 1 counts as 1.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLBEXVAR_CComponent : public XCTLCompilableComponent
{
public:
    struct Field
    {
        bool variableLength = false;
        int width = 1;
        juce::uint8 terminator = 0;
    };

    XCTLBEXVAR_CComponent() = default;
    ~XCTLBEXVAR_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** The fields the channels cut out of input, in channel order. */
    static juce::Array<juce::MemoryBlock> XsplitFields (const juce::MemoryBlock& input, const std::vector<Field>& fields);

private:
    XCTLBlockRuntime runtime;
    juce::MemoryBlock lastInput;
    std::vector<Field> fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBEXVAR_CComponent)
};
