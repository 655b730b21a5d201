#pragma once

#include "foundation/widgets/property/XStringInputTextBox.h"

/** A multi-line text property: Return starts a new line, so only leaving the field commits.
    Message thread only. */
class XMultilineInputTextBox : public XStringInputTextBox
{
public:
    XMultilineInputTextBox();
    ~XMultilineInputTextBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMultilineInputTextBox)
};
