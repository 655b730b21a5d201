#pragma once

#include "foundation/widgets/property/XStringInputTextBox.h"

/** A time property shown as text: it accepts any text and never reports. Message thread only. */
class XTimeSelectorBox : public XStringInputTextBox
{
public:
    XTimeSelectorBox();
    ~XTimeSelectorBox() override;

protected:
    void xacceptInput (juce::TextEditor&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTimeSelectorBox)
};
