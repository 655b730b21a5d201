#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingEllipseComponent::C_elliLineThicknessTag { " LINE_THICKNESS=\"" };
const juce::String XDrawingEllipseComponent::C_elliFillTag { " FILL_AREA=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingEllipseComponent::XobjectInitialize()
{
    lineThickness = 1;
    fillArea = false;
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_shapePasteTargets;
}

void XDrawingEllipseComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* ellipse = dynamic_cast<XDrawingEllipseComponent*> (target);

    if (ellipse == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingEllipseComponent::XobjectClone: Invalid object type!");
        return;
    }

    ellipse->lineThickness = lineThickness;
    ellipse->fillArea = fillArea;
}

//==============================================================================
// XML

bool XDrawingEllipseComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    lineThickness = XAttributeReader::XreadInt (*element, xnameOf (C_elliLineThicknessTag), 1);
    fillArea = XAttributeReader::XreadFlag (*element, xnameOf (C_elliFillTag));
    return true;
}

bool XDrawingEllipseComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteAttribute (stream, C_elliLineThicknessTag, juce::String (lineThickness))
        && xwriteFlag (stream, C_elliFillTag, fillArea);
}

//==============================================================================
// Properties

bool XDrawingEllipseComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = xrowsReadOnly (flag1, flag2);

    list.XaddPropertyData (XDrawingPropertyRows::C_lineThickness, readOnly, lineThickness);
    xofferLineThicknesses (list, XDrawingPropertyRows::C_lineThickness);
    list.XaddPropertyData (XDrawingPropertyRows::C_fillArea, readOnly, fillArea);
    return true;
}

bool XDrawingEllipseComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id == XDrawingPropertyRows::C_lineThickness)
        lineThickness = (int) value;
    else if (id == XDrawingPropertyRows::C_fillArea)
        fillArea = (bool) value;
    else
        return false;

    XpropagateParentModifiedState (true);
    return true;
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
