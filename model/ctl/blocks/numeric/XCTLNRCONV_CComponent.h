#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The numeric range convertor (definition 800301): maps input range [P2, P3] linearly onto
    [P4, P5] per channel and clamps outside it.

    Message thread (editor, XML, compile); the run-time operations on the engine's threads, each
    under the block lock.
*/
class XCTLNRCONV_CComponent : public XCTLCompilableComponent
{
public:
    XCTLNRCONV_CComponent() = default;
    ~XCTLNRCONV_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

private:
    XCTLBlockRuntime runtime;
    double inLow = 0.0, inHigh = 0.0, outLow = 0.0, outHigh = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNRCONV_CComponent)
};
