#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look that the dialog screens share: captions, single-line editors and choice lists in
    the large dialog font on the dialog colours, and the rounded group frames with their titles.
    Message thread only.
*/
namespace XDialogScreenStyle
{
    /** Large font, screen text colour, no mouse clicks; right-aligned unless left is set. */
    void XstyleCaption (juce::Label& label, bool left = false, bool mediumFont = false);

    /** Single line, large font, editor background, black text. */
    void XstyleEditor (juce::TextEditor& editor);

    /** Editor background, left-aligned text. */
    void XstyleComboBox (juce::ComboBox& box);

    /** Fills an editor or list with the editor background or, when off, the disabled colour. */
    void XsetFieldState (juce::Component& field, bool on);

    /** A group frame at (50, top, width - 100, height), corner 5, line 1, with its title at
        (55, top + 2, 400, 15) in the medium font. */
    void XdrawGroup (juce::Graphics& g, int width, int top, int height, const juce::String& title);

    /** The space a caption keeps before the field beside it. */
    constexpr int C_captionGap = 10;

    /** The width of a caption column that holds each caption in the large font followed by
        C_captionGap, never less than minimum: the fields start at the column's right edge. */
    int XcaptionColumnWidth (const juce::StringArray& captions, int minimum);
}
