#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/base/QueltaGUITypes.h"

class XGUIComponent;

/**
    The square handle shown on an editor's canvas at a corner of a selected object (or on a
    selected wire). A left-button press, drag and release on it become XperformThumbAction
    calls on its owner: start, drag with the offset from the press point (so the editor always
    resizes from the start geometry), end.

    Message thread only.

    @see XGUISizableComponent, XGUIRectangle
*/
class XGUIThumb : public juce::DrawableRectangle
{
public:
    /** A thumb of the given type filled with colour at full opacity, w x h pixels at the
        canvas origin, always on top, taking mouse clicks, with the cursor of its type. */
    XGUIThumb (QueltaThumbType type, juce::Colour colour, int w, int h, XGUIComponent* owner);
    ~XGUIThumb() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** Moves the thumb's square to (newX, newY) unless it is already there. */
    void XsetThumbPosition (int newX, int newY);

    /** The toolkit cursor a thumb type shows; the normal cursor for a type without one. */
    static juce::MouseCursor::StandardCursorType XcursorForType (QueltaThumbType type) noexcept;

    QueltaThumbType type;
    XGUIComponent* owner = nullptr;
    juce::Colour colour;
    int thumbWidth = 8;
    int thumbHeight = 8;
    /** Handed back unchanged with every action (a wire's thumbs number its corners). */
    int index = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIThumb)
};
