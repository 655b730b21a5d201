#pragma once

#include "gui/drawing/XGUIDrawingShapeComponent.h"

/**
    The view of a drawing ellipse: its outline in the border colour at the model's line
    thickness, filled with the body colour when the model asks.

    Message thread only.

    @see XGUIDrawingShapeComponent, XDrawingShapeGeometry
*/
class XGUIDrawingEllipseComponent : public XGUIDrawingShapeComponent
{
public:
    explicit XGUIDrawingEllipseComponent (XComponent* model) : XGUIDrawingShapeComponent (model) {}
    ~XGUIDrawingEllipseComponent() override = default;

    void paint (juce::Graphics& g) override;

protected:
    bool xhitsOutline (int x, int y) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingEllipseComponent)
};
