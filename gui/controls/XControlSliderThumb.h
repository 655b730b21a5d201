#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/widgets/XMouseFilterEventListener.h"
#include "gui/base/QueltaGUITypes.h"

class XGUIComponent;

/**
    The movable or pressable part of a dial widget: a fader cap, a knob, the level bar of a text
    dial, an invisible drag strip, the up and down arrows and the 1x/5x/10x step buttons. It
    draws itself from its type and the position fraction its owner sets, and turns presses and
    drags into the owner's XperformThumbAction. The first drag of a press is delivered at once;
    later ones go through XMouseMoveEventFilter, so the owner sees at most one every 40 ms,
    always with the latest distance from the press point; a release drops a distance still
    waiting. A double (triple) click divides the distances by 8 (16); the level bar by 8 (64).
    With Ctrl or Command held every press, drag and release goes to the owner's selection
    handling instead and never changes a value.

    The owner does all value arithmetic. Message thread only.

    @see XGUIControlDialComponent, XMouseMoveEventFilter
*/
class XControlSliderThumb : public juce::Component,
                            public XMouseFilterEventListener
{
public:
    static constexpr QueltaThumbType C_verticalCap        = (QueltaThumbType) 7;
    static constexpr QueltaThumbType C_horizontalCap      = (QueltaThumbType) 8;
    static constexpr QueltaThumbType C_knob               = (QueltaThumbType) 9;
    static constexpr QueltaThumbType C_levelBar           = (QueltaThumbType) 10;
    static constexpr QueltaThumbType C_dragStrip          = (QueltaThumbType) 11;
    static constexpr QueltaThumbType C_upArrow            = (QueltaThumbType) 12;
    static constexpr QueltaThumbType C_downArrow          = (QueltaThumbType) 13;
    static constexpr QueltaThumbType C_step1x             = (QueltaThumbType) 14;
    static constexpr QueltaThumbType C_step5x             = (QueltaThumbType) 15;
    static constexpr QueltaThumbType C_step10x            = (QueltaThumbType) 16;
    static constexpr QueltaThumbType C_colouredVertical   = (QueltaThumbType) 18;
    static constexpr QueltaThumbType C_colouredHorizontal = (QueltaThumbType) 19;
    static constexpr QueltaThumbType C_colouredKnob       = (QueltaThumbType) 20;

    /** True for the thumb types a slider thumb can be (7 to 16 and 18 to 20). */
    static bool XisSliderThumbType (int type) noexcept   { return (type >= 7 && type <= 16) || (type >= 18 && type <= 20); }

    XControlSliderThumb (QueltaThumbType type, XGUIComponent* owner, bool nonControllable);

    /** Leaves the mouse filter when a press is still under way. */
    ~XControlSliderThumb() override;

    /** Stores the size (the arrows are rebuilt for it); the owner sets the bounds. */
    void XsetSize (int newWidth, int newHeight);

    /** Stops (or allows again) presses and drags; the stop cursor shows while stopped. */
    void XsetNonControllable (bool state);

    void XsetFraction (float newFraction)   { fraction = newFraction; }
    float XgetFraction() const noexcept      { return fraction; }
    void XsetSelected (bool state)           { selected = state; }
    bool XisSelected() const noexcept        { return selected; }
    bool XisPressed() const noexcept         { return pressed; }
    int XgetFineFactor() const noexcept      { return fineFactor; }
    QueltaThumbType XgetThumbType() const noexcept   { return thumbType; }
    bool XisNonControllable() const noexcept { return nonControllable; }

    juce::Colour knobColour = juce::Colours::darkgrey;
    juce::Colour railColour = juce::Colours::white;

    void XmouseFilterEventHandler (QueltaMouseEventType type, int a, int b, int c, int d) override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;

private:
    void xapplyCursor();
    void xpaintCap (juce::Graphics& g, bool horizontal);
    void xpaintKnobPointer (juce::Graphics& g);
    bool xpassToSelection (int action, const juce::MouseEvent& event);

    const QueltaThumbType thumbType;
    XGUIComponent* const owner;
    bool nonControllable = false;
    int thumbWidth = 0, thumbHeight = 0;
    float fraction = 0.0f;
    bool pressed = false;
    bool firstDrag = false;
    bool selected = false;
    bool registered = false;
    juce::Path upArrow, downArrow;
    int fineFactor = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlSliderThumb)
};
