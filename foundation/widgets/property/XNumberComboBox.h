#pragma once

#include "foundation/widgets/property/XBaseComboBox.h"

/** A numeric ID chosen from options; reports the option ID as int. Message thread. */
class XNumberComboBox : public XBaseComboBox
{
public:
    XNumberComboBox();
    ~XNumberComboBox() override;

    /** Shows an ID; one not among the options leaves the selection as it was. */
    void XsetValue (int id);

    int committedID = C_placeholderID;

protected:
    void xacceptInput (juce::ComboBox& box) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNumberComboBox)
};
