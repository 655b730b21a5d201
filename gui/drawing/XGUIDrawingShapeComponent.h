#pragma once

#include "gui/drawing/XGUIDrawingInactiveComponent.h"

/**
    What the ellipse and rectangle views share: the model's line thickness and fill, read on
    construction and on every XobtainDataFromModel. A filled or selected one is grabbed
    anywhere, an unfilled one only near its outline (xhitsOutline), and in control mode
    nowhere, so clicks reach what lies beneath. Each kind paints its own outline.

    Message thread only.

    @see XDrawingShapeGeometry, XGUIDrawingEllipseComponent, XGUIDrawingRectangleComponent
*/
class XGUIDrawingShapeComponent : public XGUIDrawingInactiveComponent
{
public:
    ~XGUIDrawingShapeComponent() override = default;

    void XobtainDataFromModel() override;
    bool hitTest (int x, int y) override;

    int lineThickness = 1;
    bool fillArea = false;

protected:
    explicit XGUIDrawingShapeComponent (XComponent* model);

    /** Whether the point lies near this kind's outline, at the current size and thickness. */
    virtual bool xhitsOutline (int x, int y) const = 0;

private:
    void xreadShape();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingShapeComponent)
};
