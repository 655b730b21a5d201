#pragma once

#include "foundation/widgets/XMouseFilterEventListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XGUIComponent;
class XGUIControlGraphComponent;

/**
    The round handle of one band of one graph type on a graph widget. Dragging it writes the
    band's gain and/or frequency to the graph model; a selected bandwidth or angle thumb shows
    two side handles that write the bandwidth or the phase angle. The first drag of a press is
    applied at once, later ones go through the mouse-move filter (at most one write per 40 ms);
    a movement still pending at the release is dropped.

    Kinds: 0 gain, 1 frequency, 2 gain and frequency, 3 gain, frequency and bandwidth,
    4 frequency and angle, 5 frequency and bandwidth.

    Created, placed, selected and deleted by its graph widget. Message thread only.

    @see XGUIControlGraphComponent, XMouseMoveEventFilter
*/
class XControlGraphThumb : public XMouseFilterEventListener,
                           public juce::DrawableRectangle
{
public:
    XControlGraphThumb (int thumbKind, int graphType, juce::uint8 band, XGUIComponent* owner, bool locked);

    /** Leaves the mouse-move filter when a press is still open. */
    ~XControlGraphThumb() override;

    void XmouseFilterEventHandler (QueltaMouseEventType type, int a, int b, int c, int d) override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    bool hitTest (int x, int y) override;

    /** Keeps the thumb on its centre: a drawable fits its bounds to its shape whenever it moves
        to another parent, which would put the thumb at the owner's corner. */
    void parentHierarchyChanged() override;

    /** Places the thumb with its current size centred on (centreX, centreY) of the owner. */
    void xplaceAtCentre();

    /** The graph widget that owns the thumb, or null. */
    XGUIControlGraphComponent* XgetGraphOwner() const noexcept;

    //==============================================================================
    int kind = 0;
    int graphType = 0;
    juce::uint8 band = 0;
    juce::String label;
    XGUIComponent* owner = nullptr;
    int centreX = 0, centreY = 0;
    int thumbWidth = 40, thumbHeight = 40;
    bool pressed = false;
    bool firstDrag = false;
    bool selected = false;
    bool positionDirty = true;
    double widthValue = 0.0;
    int handleDistance = 50;
    bool widthDrag = false;
    int handleDistanceAtPress = 0;
    bool rightHandle = false;
    int fineFactor = 1;
    bool locked = false;

    /** Thumb kinds that have side handles (bandwidth or angle). */
    static bool XhasHandles (int thumbKind) noexcept   { return thumbKind >= 3 && thumbKind <= 5; }

private:
    bool registered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlGraphThumb)
};
