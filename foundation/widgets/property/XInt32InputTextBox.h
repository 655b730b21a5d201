#pragma once

#include "foundation/widgets/property/XNumberInputTextBox.h"

/** A number property read as a 32-bit integer, reported as int. Message thread only. */
class XInt32InputTextBox : public XTypedNumberInputTextBox<juce::int32>
{
public:
    XInt32InputTextBox();
    ~XInt32InputTextBox() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XInt32InputTextBox)
};
