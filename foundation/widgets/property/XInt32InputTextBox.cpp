#include "foundation/widgets/property/XInt32InputTextBox.h"

#include "foundation/XUtility.h"

XInt32InputTextBox::XInt32InputTextBox() = default;
XInt32InputTextBox::~XInt32InputTextBox() = default;

void XInt32InputTextBox::XshowValue (juce::int32 value)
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

void XInt32InputTextBox::xacceptInput (juce::TextEditor& field)
{
    const auto text = field.getText();

    if (text == C_mixedText)
        return;

    const juce::int32 value = XUtility::XparseInt (text);

    if (value != committedValue || XisMixed())
    {
        committedValue = value;
        xreportValue ((int) committedValue);
    }
}
