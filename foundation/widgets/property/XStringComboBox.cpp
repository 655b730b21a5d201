#include "foundation/widgets/property/XStringComboBox.h"

XStringComboBox::XStringComboBox() = default;
XStringComboBox::~XStringComboBox() = default;

void XStringComboBox::XsetValue (const juce::String& text)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        return;
    }

    if (text == committedText && lastItemIndex != 0)
        return;

    committedText = text;
    xselectItemIndex (optionTexts.indexOf (text) + 1);
}

void XStringComboBox::xacceptInput (juce::ComboBox&)
{
    xacceptOptionText (committedText);
}
