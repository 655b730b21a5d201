#pragma once

#include "model/drawing/XDrawingComponent.h"

/**
    An ellipse filling the item's box: an outline in the border colour of the given
    thickness, filled with the object colour when asked. Default size 60 x 40.

    Message thread only.
*/
class XDrawingEllipseComponent : public XDrawingComponent
{
public:
    XDrawingEllipseComponent() = default;
    ~XDrawingEllipseComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    //==============================================================================
    int lineThickness = 1;
    bool fillArea = false;

    static constexpr int C_defaultWidth = 60;
    static constexpr int C_defaultHeight = 40;

    static const juce::String C_elliLineThicknessTag;
    static const juce::String C_elliFillTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingEllipseComponent)
};
