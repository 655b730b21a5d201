#pragma once

#include "foundation/widgets/property/XNumberInputTextBox.h"

/** A number property read as a 64-bit integer, reported as int64. Message thread only. */
class XInt64InputTextBox : public XTypedNumberInputTextBox<juce::int64>
{
public:
    XInt64InputTextBox();
    ~XInt64InputTextBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XInt64InputTextBox)
};
