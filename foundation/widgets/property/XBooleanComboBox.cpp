#include "foundation/widgets/property/XBooleanComboBox.h"

juce::StringArray XBooleanComboBox::C_booleanString;
juce::Array<int> XBooleanComboBox::C_booleanID;
bool XBooleanComboBox::C_initialized = false;

XBooleanComboBox::XBooleanComboBox()
{
    if (! C_initialized)
    {
        C_booleanString = { "True", "False" };
        C_booleanID = { 1, 2 };
        C_initialized = true;
    }

    XsetOptions (C_booleanString, C_booleanID);

    if (XisMixed())
        XsetMultipleDataValue();
    else
        xselectItemIndex (2);
}

XBooleanComboBox::~XBooleanComboBox() = default;

void XBooleanComboBox::XsetValue (bool value)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        return;
    }

    if (value == committedValue && lastItemIndex != 0)
        return;

    committedValue = value;
    xselectItemIndex (value ? 1 : 2);
}

void XBooleanComboBox::xacceptInput (juce::ComboBox& box)
{
    const auto k = box.getSelectedItemIndex();
    const auto* text = xoptionTextOfItem (k);

    if (text == nullptr || *text == C_mixedText)
        return;

    const auto value = k == 1;

    if (value != committedValue || XisMixed())
    {
        committedValue = value;
        xreportValue (value);
    }
}
