#include "foundation/widgets/property/XNumberComboBox.h"

XNumberComboBox::XNumberComboBox() = default;
XNumberComboBox::~XNumberComboBox() = default;

void XNumberComboBox::XsetValue (int id)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        return;
    }

    if (id == committedID && lastItemIndex != 0)
        return;

    committedID = id;

    if (const auto position = optionIDs.indexOf (id); position >= 0)
        xselectItemIndex (position + 1);
}

void XNumberComboBox::xacceptInput (juce::ComboBox& box)
{
    const auto k = box.getSelectedItemIndex();

    if (xoptionTextOfItem (k) == nullptr)
        return;

    const auto id = k - 1 < optionIDs.size() ? optionIDs[k - 1] : 0;

    if (id == C_placeholderID)
        return;

    if (id != committedID || XisMixed())
    {
        committedID = id;
        xreportValue (id);
    }
}
