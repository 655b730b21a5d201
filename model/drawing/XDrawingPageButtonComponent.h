#pragma once

#include "model/drawing/XDrawingComponent.h"
#include "model/drawing/XDrawingImageData.h"

/**
    The navigation button of multi-page panels: pressed at run time it asks the panel to show
    the page it names. Drawn as a text button (type 1, its label) or as an image button
    (type 2, its image, kept like the image item's: bytes in the file unless the name is a
    resource name). Default size 80 x 40.

    Message thread only.

    @see XDrawingPageLogoutButtonComponent, XDrawingPanelLogoutButtonComponent
*/
class XDrawingPageButtonComponent : public XDrawingComponent
{
public:
    XDrawingPageButtonComponent() = default;
    ~XDrawingPageButtonComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** As the image item reads its image; a missing "BUTTON_TYPE" is a text button. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    //==============================================================================
    /** The image item's file reader, on the button's image data. Called by the view. */
    bool XloadImageDataFromFile (const juce::String& name, juce::String& message);

    //==============================================================================
    int buttonType = 1;
    juce::String pageName;
    juce::String buttonLabel;

    /** The picture of an image button: name, bytes, system image flag and reload flag. */
    XDrawingImageData image;

    static constexpr int C_textLabelButton = 1;
    static constexpr int C_imageButton = 2;
    static constexpr int C_defaultWidth = 80;
    static constexpr int C_defaultHeight = 40;

    static const juce::String C_pageButtonTypeTag;
    static const juce::String C_pageScreenNameTag;
    static const juce::String C_pageLabelTag;
    static const juce::String C_pageImgNameTag;
    static const juce::String C_pageImgDataTag;
    static const juce::String C_pageImgLocationTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingPageButtonComponent)
};
