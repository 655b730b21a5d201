#pragma once

#include "model/core/connectivity/XIO.h"

/**
    What the schematic points (local, control-logic and hardware points) share in their element
    and their drawing: reading the wires nested in a source point, and the symbol drawn after
    the label.

    Message thread only.
*/
class XSchematicPointHelper
{
public:
    /** The shape of a point's symbol. */
    enum class Symbol
    {
        rectangle,      ///< audio: a filled rectangle, every direction
        triangle,       ///< logic and control-logic values: a triangle pointing with the signal
        arrow           ///< control: a rectangle and a small triangle, together an arrow
    };

    /** Creates, reads and attaches every child named linkElementName (case ignored) of an
        output or in-out point. A child without "DEF_ID" (name exact) or with 9999999 is skipped;
        one that cannot be created as a link or read, or that the point refuses, ends the
        reading with false (the refusal logged under className). */
    static bool XloadNestedLinks (XIO& point, juce::XmlElement& element, const juce::String& linkElementName,
                                  const char* className);

    /** Draws the symbol of a point 13 units wide and 6 high at the position; an in-out point
        draws only the rectangle kind. */
    static void XdrawSymbol (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> at, Symbol symbol,
                             QueltaIOBehavior direction, unsigned int colour);

private:
    XSchematicPointHelper() = delete;
};
