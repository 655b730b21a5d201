#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/drawing/XDrawingPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"

const juce::String XDrawingPageButtonComponent::C_pageButtonTypeTag { " BUTTON_TYPE=\"" };
const juce::String XDrawingPageButtonComponent::C_pageScreenNameTag { " PAGE_NAME=\"" };
const juce::String XDrawingPageButtonComponent::C_pageLabelTag { " NAME=\"" };
const juce::String XDrawingPageButtonComponent::C_pageImgNameTag { " IMAGE=\"" };
const juce::String XDrawingPageButtonComponent::C_pageImgDataTag { " IMAGE_DATA=\"" };
const juce::String XDrawingPageButtonComponent::C_pageImgLocationTag { " SYS=\"" };

//==============================================================================
// Initialisation and cloning

void XDrawingPageButtonComponent::XobjectInitialize()
{
    buttonType = C_textLabelButton;
    pageName.clear();
    buttonLabel.clear();
    image.XinitialisePicture();
    XExpandableComponent::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;
    pasteTargets |= C_panelPasteTargets;
}

void XDrawingPageButtonComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XExpandableComponent::XobjectClone (target, flag);
    auto* button = dynamic_cast<XDrawingPageButtonComponent*> (target);

    if (button == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDrawingPageButtonComponent::XobjectClone: Invalid object type!");
        return;
    }

    button->buttonType = buttonType;
    button->pageName = pageName;
    button->buttonLabel = buttonLabel;
    image.XcopyTo (button->image);
}

bool XDrawingPageButtonComponent::XloadImageDataFromFile (const juce::String& name, juce::String& message)
{
    return image.XloadFromFile (name, message);
}

//==============================================================================
// XML

bool XDrawingPageButtonComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XExpandableComponent::XloadXMLAttribute (element))
        return false;

    buttonType = XAttributeReader::XreadInt (*element, xnameOf (C_pageButtonTypeTag), C_textLabelButton);
    pageName = XAttributeReader::XreadText (*element, xnameOf (C_pageScreenNameTag));
    buttonLabel = XAttributeReader::XreadText (*element, xnameOf (C_pageLabelTag));
    image.XreadAttributes (*element, xnameOf (C_pageImgNameTag), xnameOf (C_pageImgDataTag), xnameOf (C_pageImgLocationTag),
                           "XDrawingPageButtonComponent");
    return true;
}

bool XDrawingPageButtonComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XExpandableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (buttonType == 0 || xwriteAttribute (stream, C_pageButtonTypeTag, juce::String (buttonType)))
        && xwriteText (stream, C_pageScreenNameTag, pageName)
        && xwriteText (stream, C_pageLabelTag, buttonLabel)
        && image.XwriteAttributes (stream, C_pageImgNameTag, C_pageImgDataTag, C_pageImgLocationTag);
}

//==============================================================================
// Properties

bool XDrawingPageButtonComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XExpandableComponent::XloadPropertyAttributes (list, flag1, flag2);
    const bool readOnly = xrowsReadOnly (flag1, flag2);

    list.XaddPropertyData (XDrawingPropertyRows::C_pageButtonType, readOnly, buttonType);
    list.XsetPropertyOptions (XDrawingPropertyRows::C_pageButtonType, { "Text Label Button", "Image Button" },
                              { C_textLabelButton, C_imageButton });
    list.XaddPropertyData (XDrawingPropertyRows::C_screenName, readOnly, pageName);

    if (buttonType == C_textLabelButton)
        list.XaddPropertyData (XDrawingPropertyRows::C_buttonLabel, readOnly, buttonLabel);
    else if (buttonType == C_imageButton)
        list.XaddPropertyData (XDrawingPropertyRows::C_buttonImageName, readOnly, image.name);

    return true;
}

bool XDrawingPageButtonComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XExpandableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id == XDrawingPropertyRows::C_screenName)
    {
        pageName = value.toString();
    }
    else if (id == XDrawingPropertyRows::C_buttonLabel)
    {
        buttonLabel = value.toString();
    }
    else if (id == XDrawingPropertyRows::C_buttonImageName)
    {
        // Unlike the image item, an emptied name keeps the data.
        image.name = value.toString();
        image.reload = true;
    }
    else if (id == XDrawingPropertyRows::C_pageButtonType)
    {
        if ((int) value == buttonType)
            return false;

        buttonType = (int) value;
    }
    else
    {
        return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

