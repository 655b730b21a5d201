#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look the preference screens share: row labels, combo boxes and titled group boxes. */
namespace XPreferenceScreenLook
{
    /** Right-aligned, large font, dialog text colour, not clickable. */
    void XstyleRowLabel (juce::Label& label);

    /** Editor background, right-aligned text. */
    void XstyleComboBox (juce::ComboBox& box);

    /** A rounded group box (corner 5, line 1) at (50, top, width - 100, height) with its title. */
    void XdrawGroup (juce::Graphics& g, const juce::String& title, int top, int width, int height);
}
