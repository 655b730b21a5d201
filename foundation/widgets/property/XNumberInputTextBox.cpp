#include "foundation/widgets/property/XNumberInputTextBox.h"

#include "foundation/XUtility.h"

const char* const XNumberInputTextBox::C_validNumber = "+-0123456789";

XNumberInputTextBox::XNumberInputTextBox() = default;
XNumberInputTextBox::~XNumberInputTextBox() = default;

bool XNumberInputTextBox::xvalidateInput (juce::String& text)
{
    if (! text.containsOnly (C_validNumber))
        return false;

    // A sign only leads.
    if (text.substring (1).containsAnyOf ("+-"))
        return false;

    // Saturating read: a text beyond the 64-bit range lands outside any limit instead of wrapping.
    const auto value = XUtility::XparseInt64 (text);
    return value >= minimum && value <= maximum;
}
