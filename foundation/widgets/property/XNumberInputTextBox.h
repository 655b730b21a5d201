#pragma once

#include "foundation/widgets/property/XBaseInputTextBox.h"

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
