#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingRectangleComponent::C_rectLineThicknessTag { " LINE_THICKNESS=\"" };
const juce::String XDrawingRectangleComponent::C_rectFillTag { " FILL_AREA=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingRectangleComponent::XobjectInitialize()
{
    lineThickness = 1;
    fillArea = false;
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_shapePasteTargets;
}

void XDrawingRectangleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* rectangle = dynamic_cast<XDrawingRectangleComponent*> (target);

    if (rectangle == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingRectangleComponent::XobjectClone: Invalid object type!");
        return;
    }

    rectangle->lineThickness = lineThickness;
    rectangle->fillArea = fillArea;
}

//==============================================================================
// XML

bool XDrawingRectangleComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    lineThickness = XAttributeReader::XreadInt (*element, xnameOf (C_rectLineThicknessTag), 1);
    fillArea = XAttributeReader::XreadFlag (*element, xnameOf (C_rectFillTag));
    return true;
}

bool XDrawingRectangleComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteAttribute (stream, C_rectLineThicknessTag, juce::String (lineThickness))
        && xwriteFlag (stream, C_rectFillTag, fillArea);
}

//==============================================================================
// Properties

bool XDrawingRectangleComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = xrowsReadOnly (flag1, flag2);

    list.XaddPropertyData (XDrawingPropertyRows::C_lineThickness, readOnly, lineThickness);
    xofferLineThicknesses (list, XDrawingPropertyRows::C_lineThickness);
    list.XaddPropertyData (XDrawingPropertyRows::C_fillArea, readOnly, fillArea);
    return true;
}

bool XDrawingRectangleComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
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
