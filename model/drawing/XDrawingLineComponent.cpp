#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingLineComponent::C_lineThicknessTag { " LINE_THICKNESS=\"" };
const juce::String XDrawingLineComponent::C_lineTypeTag { " LINE_TYPE=\"" };

const char* const XDrawingLineComponent::C_lineTypeNames[C_numLineTypes] = {
    "Horizontal line", "Horizontal with left arrow", "Horizontal with right arrow", "Horizontal with arrows",
    "Vertical line", "Vertical with up arrow", "Vertical with down arrow", "Vertical with arrows",
    "Upward line", "Upward with left arrow", "Upward with right arrow", "Upward with arrows",
    "Downward line", "Downward with left arrow", "Downward with right arrow", "Downward with arrows"
};

//==============================================================================
// Initialisation and cloning

void XDrawingLineComponent::XobjectInitialize()
{
    lineType = 1;
    lineThickness = 1;
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_shapePasteTargets;
}

void XDrawingLineComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* line = dynamic_cast<XDrawingLineComponent*> (target);

    if (line == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingLineComponent::XobjectClone: Invalid object type!");
        return;
    }

    line->lineType = lineType;
    line->lineThickness = lineThickness;
}

//==============================================================================
// XML

bool XDrawingLineComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    lineThickness = XAttributeReader::XreadInt (*element, xnameOf (C_lineThicknessTag), 1);
    lineType = XAttributeReader::XreadInt (*element, xnameOf (C_lineTypeTag), 1);
    return true;
}

bool XDrawingLineComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteAttribute (stream, C_lineThicknessTag, juce::String (lineThickness))
        && xwriteAttribute (stream, C_lineTypeTag, juce::String (lineType));
}

//==============================================================================
// Properties

bool XDrawingLineComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = xrowsReadOnly (flag1, flag2);

    list.XaddPropertyData (XDrawingPropertyRows::C_lineThickness, readOnly, lineThickness);
    xofferLineThicknesses (list, XDrawingPropertyRows::C_lineThickness);
    list.XaddPropertyData (XDrawingPropertyRows::C_lineType, readOnly, lineType);

    juce::StringArray texts;
    juce::Array<int> values;

    for (int type = 1; type <= C_numLineTypes; ++type)
    {
        texts.add (C_lineTypeNames[type - 1]);
        values.add (type);
    }

    list.XsetPropertyOptions (XDrawingPropertyRows::C_lineType, texts, values);
    return true;
}

bool XDrawingLineComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id == XDrawingPropertyRows::C_lineThickness)
        lineThickness = (int) value;
    else if (id == XDrawingPropertyRows::C_lineType)
        lineType = (int) value;
    else
        return false;

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XDrawingLineComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                                juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return true;

    const auto colour = XgetColourRGB (borderColour);
    const int left = origin->x + x;
    const int right = left + width;
    const int top = origin->y - y;
    const int bottom = top - height;
    const int middle = top - height / 2;

    juce::Point<int> start (left, middle), end (right, middle);

    if (lineType >= 5 && lineType <= 8)
    {
        start = { left + width / 2, top };
        end = { left + width / 2, bottom };
    }
    else if (lineType >= 9 && lineType <= 12)
    {
        start = { left, bottom };
        end = { right, top };
    }
    else if (lineType >= 13 && lineType <= 16)
    {
        start = { left, top };
        end = { right, bottom };
    }
    else
    {
        // Only the horizontal types carry arrowheads in the drawing; a type outside 1 to 16
        // (an edited file) is drawn as the plain horizontal line.
        // A thickness from a file can be anything: no item is larger than the biggest size.
        const int arrowHeight = juce::jlimit (-C_maximumSize, C_maximumSize, lineThickness) + 10;
        const int arrowTop = middle + arrowHeight / 2;

        if ((lineType == 2 || lineType == 4)
            && ! XDxfDocWriter::XwriteFillTriangle (stream, handle, { left, arrowTop }, C_arrowWidth, arrowHeight, true, colour))
            return false;

        if ((lineType == 3 || lineType == 4)
            && ! XDxfDocWriter::XwriteFillTriangle (stream, handle, { right - C_arrowWidth, arrowTop }, C_arrowWidth,
                                                    arrowHeight, false, colour))
            return false;
    }

    return XDxfDocWriter::XwriteLine (stream, handle, start, end, colour);
}
