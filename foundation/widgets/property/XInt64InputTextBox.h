#pragma once

#include "foundation/widgets/property/XNumberInputTextBox.h"

/** A number property read as a 64-bit integer, reported as int64 when it differs from the committed value
    (or the box is mixed). Message thread only. */
class XInt64InputTextBox : public XNumberInputTextBox
{
public:
    XInt64InputTextBox();
    ~XInt64InputTextBox() override;

    /** Shows the owner's value: the mixed display when mixed, else commits and shows it. */
    void XshowValue (juce::int64 value);

    static constexpr juce::int64 C_noValue = -2147483647;

    juce::int64 committedValue = C_noValue;

protected:
    void xacceptInput (juce::TextEditor& field) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XInt64InputTextBox)
};
