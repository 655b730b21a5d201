#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where the shape items draw and where they can be grabbed. Integer geometry on the item's
    own width W and height H, so that the editors grab exactly what the shapes draw. Static
    only.

    @see XGUIDrawingLineComponent, XGUIDrawingRectangleComponent, XGUIDrawingEllipseComponent
*/
class XDrawingShapeGeometry
{
public:
    static constexpr int C_firstLineType = 1;
    static constexpr int C_lastLineType = 16;

    /** A segment of a line type, with an arrowhead at its end when arrow is set. */
    struct XSegment
    {
        juce::Point<float> from, to;
        bool arrow = false;
    };

    /** The segments a line type draws (none outside 1 to 16). */
    static juce::Array<XSegment> XlineSegments (int lineType, int w, int h);

    /** The arrowhead width and length for a line thickness: 10 by 20 below 5, else 2t by 4t. */
    static juce::Point<float> XarrowHead (int thickness) noexcept;

    /** The ellipse outline's inset: half the thickness, at least 1. */
    static int XellipseInset (int thickness) noexcept   { return juce::jmax (1, thickness / 2); }

    /** Near the outline of an unfilled ellipse (within thickness + 3 inside its rim). */
    static bool XhitsEllipseOutline (int x, int y, int w, int h, int thickness) noexcept;

    /** Within thickness + 3 of an edge of an unfilled rectangle. */
    static bool XhitsRectangleOutline (int x, int y, int w, int h, int thickness) noexcept;

    /** Within thickness + 3 of the line of a line type; anywhere for a type outside 1 to 16. */
    static bool XhitsLine (int x, int y, int w, int h, int lineType, int thickness) noexcept;

private:
    XDrawingShapeGeometry() = delete;
};
