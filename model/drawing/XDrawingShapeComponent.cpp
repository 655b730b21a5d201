#include "model/drawing/XDrawingShapeComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

#include <typeinfo>

XDrawingShapeComponent::XDrawingShapeComponent (const char* name, int width_, int height_,
                                                const juce::String& thickness, const juce::String& fill)
    : className (name), defaultWidth (width_), defaultHeight (height_), thicknessTag (thickness), fillTag (fill)
{
}

//==============================================================================
// Initialisation and cloning

void XDrawingShapeComponent::XobjectInitialize()
{
    lineThickness = 1;
    fillArea = false;
    XExpandableComponent::XobjectInitialize();
    width = defaultWidth;
    height = defaultHeight;
    pasteTargets |= C_shapePasteTargets;
}

void XDrawingShapeComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* shape = dynamic_cast<XDrawingShapeComponent*> (target);

    // An ellipse never takes a rectangle's outline, nor the other way round.
    if (shape == nullptr || typeid (*shape) != typeid (*this))
    {
        XLogger::Xlog (XLogLevelError, juce::String (className) + "::XobjectClone: Invalid object type!");
        return;
    }

    shape->lineThickness = lineThickness;
    shape->fillArea = fillArea;
}

//==============================================================================
// XML

bool XDrawingShapeComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    lineThickness = XAttributeReader::XreadInt (*element, xnameOf (thicknessTag), 1);
    fillArea = XAttributeReader::XreadFlag (*element, xnameOf (fillTag));
    return true;
}

bool XDrawingShapeComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteAttribute (stream, thicknessTag, juce::String (lineThickness))
        && xwriteFlag (stream, fillTag, fillArea);
}

//==============================================================================
// Properties

bool XDrawingShapeComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = xrowsReadOnly (flag1, flag2);

    list.XaddPropertyData (XDrawingPropertyRows::C_lineThickness, readOnly, lineThickness);
    xofferLineThicknesses (list, XDrawingPropertyRows::C_lineThickness);
    list.XaddPropertyData (XDrawingPropertyRows::C_fillArea, readOnly, fillArea);
    return true;
}

bool XDrawingShapeComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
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
