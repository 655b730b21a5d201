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

void XStringComboBox::xacceptInput (juce::ComboBox& box)
{
    const auto* text = xoptionTextOfItem (box.getSelectedItemIndex());

    if (text == nullptr || *text == C_mixedText)
        return;

    if (*text != committedText || XisMixed())
    {
        committedText = *text;
        xreportValue (committedText);
    }
}
