#pragma once

#include "model/drawing/XDrawingShapeComponent.h"

/**
    An ellipse filling the item's box: an outline in the border colour, filled with the object colour
    when asked. Default size 60 x 40.

    Message thread only.
*/
class XDrawingEllipseComponent : public XDrawingShapeComponent
{
public:
    XDrawingEllipseComponent();
    ~XDrawingEllipseComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    static constexpr int C_defaultWidth = 60;
    static constexpr int C_defaultHeight = 40;

    static const juce::String C_elliLineThicknessTag;
    static const juce::String C_elliFillTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingEllipseComponent)
};
