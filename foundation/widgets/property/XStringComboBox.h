#pragma once

#include "foundation/widgets/property/XBaseComboBox.h"

/** A text property chosen from options; reports the option text as a String. Message thread. */
class XStringComboBox : public XBaseComboBox
{
public:
    XStringComboBox();
    ~XStringComboBox() override;

    /** Shows a text value: its option, or the placeholder for a text not among the options. */
    void XsetValue (const juce::String& text);

    juce::String committedText;

protected:
    void xacceptInput (juce::ComboBox& box) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XStringComboBox)
};
