#pragma once

#include "gui/drawing/XGUIDrawingInactiveComponent.h"

/**
    The view of a drawing line: one of sixteen line types (horizontal, vertical and the two
    diagonals, each plain or with arrowheads at the start, the end or both) in the border
    colour at the model's thickness. Grabbed only near the line, and in control mode nowhere;
    a type outside 1 to 16 draws nothing (logged once) and is grabbed anywhere in its box, so
    the designer can still select and mend it.

    Message thread only.

    @see XDrawingShapeGeometry
*/
class XGUIDrawingLineComponent : public XGUIDrawingInactiveComponent
{
public:
    explicit XGUIDrawingLineComponent (XComponent* model);
    ~XGUIDrawingLineComponent() override = default;

    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;

    int lineType = 1;
    int lineThickness = 1;

private:
    void xreadLine();

    bool unknownTypeLogged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingLineComponent)
};
