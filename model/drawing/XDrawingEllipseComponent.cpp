#include "model/drawing/XDrawingEllipseComponent.h"
#include "foundation/export/XDxfDocWriter.h"

const juce::String XDrawingEllipseComponent::C_elliLineThicknessTag { " LINE_THICKNESS=\"" };
const juce::String XDrawingEllipseComponent::C_elliFillTag { " FILL_AREA=\"" };

XDrawingEllipseComponent::XDrawingEllipseComponent()
    : XDrawingShapeComponent ("XDrawingEllipseComponent", C_defaultWidth, C_defaultHeight, C_elliLineThicknessTag, C_elliFillTag)
{
}

//==============================================================================
// DXF

bool XDrawingEllipseComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                                   juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return true;

    const auto corner = xdxfCorner (*origin);

    // The hatch names the outline as its boundary, so the outline gets the handle taken first.
    unsigned int outlineHandle = handle++;

    if (fillArea && ! XDxfDocWriter::XwriteFillEllipse (stream, handle, outlineHandle, corner, width, height,
                                                        XgetColourRGB (componentColour)))
        return false;

    return XDxfDocWriter::XwriteEllipse (stream, outlineHandle, corner, width, height, XgetColourRGB (borderColour));
}
