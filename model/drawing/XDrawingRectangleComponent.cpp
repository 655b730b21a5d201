#include "model/drawing/XDrawingRectangleComponent.h"
#include "foundation/export/XDxfDocWriter.h"

const juce::String XDrawingRectangleComponent::C_rectLineThicknessTag { " LINE_THICKNESS=\"" };
const juce::String XDrawingRectangleComponent::C_rectFillTag { " FILL_AREA=\"" };

XDrawingRectangleComponent::XDrawingRectangleComponent()
    : XDrawingShapeComponent ("XDrawingRectangleComponent", C_defaultWidth, C_defaultHeight, C_rectLineThicknessTag, C_rectFillTag)
{
}

//==============================================================================
// DXF

bool XDrawingRectangleComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                                     juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return true;

    const auto corner = xdxfCorner (*origin);

    if (fillArea && ! XDxfDocWriter::XwriteFillRectangle (stream, handle, corner, width, height, 0,
                                                          XgetColourRGB (componentColour)))
        return false;

    return XDxfDocWriter::XwriteRectangle (stream, handle, corner, width, height, 0, XgetColourRGB (borderColour));
}
