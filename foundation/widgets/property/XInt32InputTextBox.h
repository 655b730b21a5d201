#pragma once

#include "foundation/widgets/property/XNumberInputTextBox.h"

/** A number property read as a 32-bit integer, reported as int when it differs from the committed value
    (or the box is mixed). Message thread only. */
class XInt32InputTextBox : public XNumberInputTextBox
{
public:
    XInt32InputTextBox();
    ~XInt32InputTextBox() override;

    /** Shows the owner's value: the mixed display when mixed, else commits and shows it. */
    void XshowValue (juce::int32 value);

    static constexpr juce::int32 C_noValue = (juce::int32) 0x80000001;

    juce::int32 committedValue = C_noValue;

protected:
    void xacceptInput (juce::TextEditor& field) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XInt32InputTextBox)
};
