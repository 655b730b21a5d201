#pragma once

#include "gui/drawing/XGUIDrawingShapeComponent.h"

/**
    The view of a drawing rectangle: its outline in the border colour at the model's line
    thickness, filled with the body colour when the model asks.

    Message thread only.

    @see XGUIDrawingShapeComponent, XDrawingShapeGeometry
*/
class XGUIDrawingRectangleComponent : public XGUIDrawingShapeComponent
{
public:
    explicit XGUIDrawingRectangleComponent (XComponent* model) : XGUIDrawingShapeComponent (model) {}
    ~XGUIDrawingRectangleComponent() override = default;

    void paint (juce::Graphics& g) override;

protected:
    bool xhitsOutline (int x, int y) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingRectangleComponent)
};
