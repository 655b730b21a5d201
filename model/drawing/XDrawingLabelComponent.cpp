#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingLabelComponent::C_labelTextTag { " LABEL_TEXT=\"" };
const juce::String XDrawingLabelComponent::C_labelDynTextTag { " DYNAMIC_LABEL_TEXT=\"" };
const juce::String XDrawingLabelComponent::C_labelModuleTag { " MN=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingLabelComponent::XobjectInitialize()
{
    labelText.clear();
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_shapePasteTargets;
}

void XDrawingLabelComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* label = dynamic_cast<XDrawingLabelComponent*> (target);

    if (label == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingLabelComponent::XobjectClone: Invalid object type!");
        return;
    }

    label->labelText = labelText;
    label->dynamicLabelText = dynamicLabelText;
    label->moduleDefinitionName = moduleDefinitionName;
}

//==============================================================================
// XML

bool XDrawingLabelComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    labelText = XAttributeReader::XreadText (*element, xnameOf (C_labelTextTag));
    dynamicLabelText = XAttributeReader::XreadText (*element, xnameOf (C_labelDynTextTag));
    moduleDefinitionName = XAttributeReader::XreadText (*element, xnameOf (C_labelModuleTag));

    if (labelText.isEmpty())
        labelText = XAttributeReader::XreadText (*element, "NAME");

    return true;
}

bool XDrawingLabelComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteText (stream, C_labelTextTag, labelText)
        && xwriteText (stream, C_labelDynTextTag, dynamicLabelText)
        && (moduleDefinitionName.isEmpty() || xwriteText (stream, C_labelModuleTag, moduleDefinitionName));
}

//==============================================================================
// Properties

bool XDrawingLabelComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    list.XaddPropertyData (XDrawingPropertyRows::C_labelText, xrowsReadOnly (flag1, flag2), labelText);
    return true;
}

bool XDrawingLabelComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != XDrawingPropertyRows::C_labelText)
        return false;

    labelText = value.toString();
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XDrawingLabelComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                                 juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return true;

    const auto corner = xdxfCorner (*origin);

    return XDxfDocWriter::XwriteFillRectangle (stream, handle, corner, width, height, C_dxfCornerRadius,
                                               XgetColourRGB (componentColour))
        && XDxfDocWriter::XwriteRectangle (stream, handle, corner, width, height, C_dxfCornerRadius,
                                           XgetColourRGB (borderColour))
        && XDxfDocWriter::XwriteString (stream, handle, labelText, corner, width, height, (float) (fontSize / 2),
                                        QueltaDXFStringAlignmentMiddleCentre, XgetColourRGB (textColour));
}

