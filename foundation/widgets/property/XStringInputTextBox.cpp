#include "foundation/widgets/property/XStringInputTextBox.h"

XStringInputTextBox::XStringInputTextBox() = default;
XStringInputTextBox::~XStringInputTextBox() = default;

void XStringInputTextBox::XshowValue (const juce::String& text)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        committedText = C_mixedText;
        return;
    }

    if (text != committedText || committedText == C_mixedText)
        committedText = text;

    XsetTextValue (text);
}

void XStringInputTextBox::xacceptInput (juce::TextEditor& field)
{
    const auto text = field.getText();

    if (text == C_mixedText)
        return;

    if (text != committedText || XisMixed())
    {
        committedText = text;
        xreportValue (text);
    }
}
