#pragma once

#include "foundation/widgets/property/XBaseComboBox.h"

/** A boolean property chosen from "True" and "False"; reports a bool. Shows "False" after
    construction. Message thread. */
class XBooleanComboBox : public XBaseComboBox
{
public:
    XBooleanComboBox();
    ~XBooleanComboBox() override;

    /** Shows a value: item 1 for true, 2 for false. */
    void XsetValue (bool value);

    bool committedValue = false;

    static juce::StringArray C_booleanString;
    static juce::Array<int> C_booleanID;
    static bool C_initialized;

protected:
    void xacceptInput (juce::ComboBox& box) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBooleanComboBox)
};
