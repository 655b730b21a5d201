#pragma once

#include "foundation/widgets/property/XBaseInputTextBox.h"
#include "foundation/XUtility.h"

/**
    A number field: only digits and a leading sign can be typed, and the value must stay within
    minimum and maximum (both included; 2^60 - 1 either way unless the owner narrows them). An
    empty text or a lone sign reads as 0.

    Message thread only.
*/
class XNumberInputTextBox : public XBaseInputTextBox
{
public:
    XNumberInputTextBox();
    ~XNumberInputTextBox() override;

    static const char* const C_validNumber;   // "+-0123456789"
    static constexpr juce::int64 C_defaultLimit = (juce::int64 (1) << 60) - 1;

    juce::int64 maximum = C_defaultLimit;
    juce::int64 minimum = -C_defaultLimit;

protected:
    bool xvalidateInput (juce::String& text) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNumberInputTextBox)
};

/**
    A number property of type Value: the text is read (saturating) as a Value and reported as one
    when it differs from the committed value or the box is mixed. The committed value starts at
    -2,147,483,647, which stands for none.

    Message thread only.
*/
template <typename Value>
class XTypedNumberInputTextBox : public XNumberInputTextBox
{
public:
    /** Shows the owner's value: the mixed display when mixed, else commits and shows it. */
    void XshowValue (Value value)
    {
        if (XisMixed())
        {
            XsetMultipleDataValue();
            return;
        }

        if (value != committedValue || committedValue == C_noValue)
            committedValue = value;

        XsetTextValue (juce::String (value));
    }

    static constexpr Value C_noValue = -2147483647;

    Value committedValue = C_noValue;

protected:
    void xacceptInput (juce::TextEditor& field) override
    {
        const auto text = field.getText();

        if (text == C_mixedText)
            return;

        Value value;

        if constexpr (sizeof (Value) == sizeof (juce::int64))
            value = XUtility::XparseInt64 (text);
        else
            value = XUtility::XparseInt (text);

        if (value != committedValue || XisMixed())
        {
            committedValue = value;
            xreportValue (juce::var (value));
        }
    }
};
