#pragma once

#include "gui/drawing/XGUIDrawingInactiveComponent.h"

/**
    The view of a drawing rectangle: its outline in the border colour at the model's line
    thickness, filled with the body colour when the model asks. An unfilled one is grabbed
    only near its outline, and in control mode nowhere, so clicks reach what lies beneath.

    Message thread only.

    @see XDrawingShapeGeometry
*/
class XGUIDrawingRectangleComponent : public XGUIDrawingInactiveComponent
{
public:
    explicit XGUIDrawingRectangleComponent (XComponent* model);
    ~XGUIDrawingRectangleComponent() override = default;

    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;

    int lineThickness = 1;
    bool fillArea = false;

private:
    void xreadShape();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingRectangleComponent)
};
