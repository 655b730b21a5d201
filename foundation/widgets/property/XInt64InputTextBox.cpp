#include "foundation/widgets/property/XInt64InputTextBox.h"

#include "foundation/XUtility.h"

XInt64InputTextBox::XInt64InputTextBox() = default;
XInt64InputTextBox::~XInt64InputTextBox() = default;

void XInt64InputTextBox::XshowValue (juce::int64 value)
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

void XInt64InputTextBox::xacceptInput (juce::TextEditor& field)
{
    const auto text = field.getText();

    if (text == C_mixedText)
        return;

    const juce::int64 value = XUtility::XparseInt64 (text);

    if (value != committedValue || XisMixed())
    {
        committedValue = value;
        xreportValue ((juce::int64) committedValue);
    }
}
