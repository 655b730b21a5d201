#pragma once

#include "model/drawing/XDrawingComponent.h"
#include "model/drawing/XDrawingImageData.h"

/**
    A picture on a panel or the system drawing. Its bytes travel with the item: read from the
    file the user picked, or copied from an embedded resource, and kept in the project file
    (as the toolkit's base-64 text) unless the image name is itself a resource name. The view
    decodes and draws them; the panel upload renames the image to its panel image name and
    sets the system image flag. Default size 60 x 60.

    Message thread only.
*/
class XDrawingImageComponent : public XDrawingComponent
{
public:
    XDrawingImageComponent() = default;
    ~XDrawingImageComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** A path in the file is cut to its bare name; image data above the 2 MiB limit, or
        data that does not decode, is refused with a log line and leaves the data empty. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Row 31 sets the image name: a name asks the view to fetch the data again, an empty
        name drops the data. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** One image entity of the picture at the item's corner, the item's width wide (its
        height in proportion); the document writes the picture as a PNG side file. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    //==============================================================================
    /** Replaces the image data with the bytes of the named image file (a relative name
        resolves against the working folder). False with the user's message (not found, over
        2 MiB, unreadable or no image) and the data unchanged otherwise. Called by the view. */
    bool XloadImageDataFromFile (const juce::String& name, juce::String& message);

    //==============================================================================
    /** The picture: name, bytes, system image flag and reload flag. */
    XDrawingImageData image;

    static constexpr int C_defaultWidth = 60;
    static constexpr int C_defaultHeight = 60;

    static const juce::String C_imgNameTag;
    static const juce::String C_imgDataTag;
    static const juce::String C_imgLocationTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingImageComponent)
};
