#pragma once

#include "model/ctl/base/XCTLCompilableUserDefinedComponent.h"

/**
    The Lua script block (definition 800800): the user chooses its logic, numeric and byte-stream
    pins; the device runs its script with the input values keyed by pin. The script is kept and
    compiled as text only; this program never runs it.

    Message thread.
*/
class XCTLULUA___CComponent : public XCTLCompilableUserDefinedComponent
{
public:
    XCTLULUA___CComponent() = default;
    ~XCTLULUA___CComponent() override   { XcleanupProcessControl(); }

    /** The script's keys of the inputs (or outputs): the pin number, counted from 1 over the
        logic, then numeric, then byte-stream pins, and "_Logic", "_Numeric" or "_Binary". */
    juce::StringArray XgetPinKeys (bool inputs) const;

    //==============================================================================
    // Run-time contract: the block keeps copies of its inputs for the script the device runs.

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** The script text as the device keeps it (a written "\\r" pair is a carriage return). */
    juce::String XgetScript() const;

    /** The copy of input k (0-based over all inputs), void when there is none. */
    juce::var XgetInputCopy (int index) const;

private:
    juce::Array<juce::var> inputCopies;
    juce::StringArray inputKeys, outputKeys;
    juce::String script, debugLog, scriptErrorTarget, debugLogTarget;
    bool scriptError = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLULUA___CComponent)
};
