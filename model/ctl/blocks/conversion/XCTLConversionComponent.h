#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The shared pass of the conversion blocks: each channel whose input holds a value and was
    updated (or every such channel after an initialisation or a settings write) is converted
    from input i to output i; the block reports its input when it changed and every output.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLConversionComponent : public XCTLCompilableComponent
{
public:
    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** A double as "%g" writes it in the classic locale (six significant digits). */
    static juce::String XgeneralNumberText (double value);

    /** A channel's input or output value as the device reports it, read by the point's kind:
        a state is on only for the text "1", a number as decimal text, bytes as hexadecimal. */
    static juce::var XvalueFromText (QueltaIOType kind, const juce::String& valueText);

    /** The bytes a value holds; empty when it holds none. */
    static juce::MemoryBlock XbytesOf (const juce::var& value);

protected:
    XCTLConversionComponent() = default;

    /** Reads the block's settings (module type 0) from the current values. */
    virtual void xloadSettings() = 0;
    virtual void xclearSettings() = 0;

    /** Converts channel c; false skips the channel (an input of the wrong kind). */
    virtual bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) = 0;

    /** Reads a numeric input and reports it when it changed (NaN always does), with text. */
    void xreadNumberInput (XCTLProcessStep& step, int channel, double value, const juce::String& text);

    /** Reads a logic input and reports it when it changed. */
    void xreadStateInput (XCTLProcessStep& step, int channel, bool value);

    /** Reports a byte input when its bytes differ from the remembered ones. */
    void xreadBytesInput (XCTLProcessStep& step, int channel, const juce::MemoryBlock& value);

    /** Writes output c and reports it under parameter 1. */
    void xemit (XCTLProcessStep& step, int channel, int out, const juce::var& value, const juce::String& text);

    static juce::String xhex (const juce::MemoryBlock& bytes);

    /** A settings write (parameter 2 and up); false when the block does not take it. */
    virtual bool xsetSetting (int parameter, const juce::String& valueText) = 0;

    XCTLBlockRuntime runtime;
};
