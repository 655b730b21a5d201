#pragma once

#include "model/drawing/XDrawingComponent.h"

/**
    A straight line across the item's box: horizontal or vertical through the middle, or
    along one of the diagonals, with arrowheads at either or both ends (the line type, 1 to
    16, in four groups of four: plain, arrow at the start, at the end, at both ends). Drawn
    in the border colour. Default size 60 x 20.

    Message thread only.
*/
class XDrawingLineComponent : public XDrawingComponent
{
public:
    XDrawingLineComponent() = default;
    ~XDrawingLineComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** The line and, for the horizontal types, its arrowheads (filled triangles 15 wide and
        thickness + 10 high, centred on the line; the thickness bounded by the largest item
        size). A type outside 1 to 16 draws the horizontal line. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    //==============================================================================
    int lineType = 1;
    int lineThickness = 1;

    static constexpr int C_defaultWidth = 60;
    static constexpr int C_defaultHeight = 20;
    static constexpr int C_numLineTypes = 16;
    static constexpr int C_arrowWidth = 15;

    /** The property grid's texts of the line types 1 to 16. */
    static const char* const C_lineTypeNames[C_numLineTypes];

    static const juce::String C_lineThicknessTag;
    static const juce::String C_lineTypeTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingLineComponent)
};
