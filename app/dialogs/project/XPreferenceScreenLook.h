#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look the preference screens share: row labels, combo boxes and titled group boxes. */
namespace XPreferenceScreenLook
{
    /** Right-aligned, large font, dialog text colour, not clickable. */
    void XstyleRowLabel (juce::Label& label);

    /** Editor background, right-aligned text. */
    void XstyleComboBox (juce::ComboBox& box);

    /** Where the controls of a screen start, its row labels starting at 70: at 190, or further
        right when a label's text (some languages have long ones) would not fit 120 pixels. */
    int XcontrolLeft (const juce::OwnedArray<juce::Label>& rowLabels);

    /** The screen width that shows the longest choice of each list whole, the lists starting at
        controlLeft and ending the given room before the screen's right edge. */
    int XwidthForLists (int controlLeft, std::initializer_list<const juce::ComboBox*> lists, int roomOnTheRight);

    /** A rounded group box (corner 5, line 1) at (50, top, width - 100, height) with its title. */
    void XdrawGroup (juce::Graphics& g, const juce::String& title, int top, int width, int height);
}
