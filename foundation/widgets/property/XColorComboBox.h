#pragma once

#include "foundation/widgets/property/XBaseComboBox.h"

/** A named colour chosen from the 140 colours of the colour table, each with its swatch;
    reports the colour name as a String. Message thread. */
class XColorComboBox : public XBaseComboBox
{
public:
    XColorComboBox();
    ~XColorComboBox() override;

    /** Shows a colour name (case ignored); one not among the options leaves the selection. */
    void XsetValue (const juce::String& name);

    /** The colour of a name, case ignored; black for a name that is no colour ("DEFAULT"). */
    static juce::Colour XgetColourOfName (const juce::String& name);

    juce::String committedText;

    static juce::StringArray C_colourString;
    static juce::Array<int> C_colourID;
    static bool C_initialized;

protected:
    void xacceptInput (juce::ComboBox& box) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XColorComboBox)
};
