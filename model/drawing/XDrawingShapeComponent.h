#pragma once

#include "model/drawing/XDrawingComponent.h"

/**
    What the ellipse and the rectangle share: an outline of a given thickness in the border
    colour, filled with the object colour when asked ("LINE_THICKNESS" always written,
    "FILL_AREA" only when filled), and their property rows 71 and 72. Each kind adds its
    default size, its tag constants and its DXF entities.

    Message thread only.

    @see XDrawingEllipseComponent, XDrawingRectangleComponent
*/
class XDrawingShapeComponent : public XDrawingComponent
{
public:
    ~XDrawingShapeComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;

    /** Copies the outline into a target of the same kind; another kind is logged under the
        kind's own class name and keeps its own outline. */
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    //==============================================================================
    int lineThickness = 1;
    bool fillArea = false;

protected:
    /** The kind's class name (for its log lines), default size and tags. */
    XDrawingShapeComponent (const char* className, int defaultWidth, int defaultHeight,
                            const juce::String& thicknessTag, const juce::String& fillTag);

private:
    const char* const className;
    const int defaultWidth, defaultHeight;
    const juce::String& thicknessTag;
    const juce::String& fillTag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingShapeComponent)
};
