#pragma once

#include "foundation/widgets/property/XBaseInputTextBox.h"

/** A text property: any text is allowed; a changed (or mixed) text is reported as a String.
    Message thread only. */
class XStringInputTextBox : public XBaseInputTextBox
{
public:
    XStringInputTextBox();
    ~XStringInputTextBox() override;

    /** Shows the owner's value: the mixed display when mixed, else commits and shows the text. */
    void XshowValue (const juce::String& text);

    juce::String committedText;

protected:
    bool xvalidateInput (juce::String&) override { return true; }
    void xacceptInput (juce::TextEditor& field) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XStringInputTextBox)
};
