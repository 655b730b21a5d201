#include "gui/drawing/XGUIDrawingShapeComponent.h"

#include "model/drawing/XDrawingShapeComponent.h"

XGUIDrawingShapeComponent::XGUIDrawingShapeComponent (XComponent* shapeModel)
    : XGUIDrawingInactiveComponent (shapeModel)
{
    xreadShape();
}

void XGUIDrawingShapeComponent::xreadShape()
{
    if (auto* shape = dynamic_cast<XDrawingShapeComponent*> (model))
    {
        lineThickness = shape->lineThickness;
        fillArea = shape->fillArea;
    }
}

void XGUIDrawingShapeComponent::XobtainDataFromModel()
{
    XGUIDrawingInactiveComponent::XobtainDataFromModel();
    xreadShape();
}

bool XGUIDrawingShapeComponent::hitTest (int px, int py)
{
    if (operatingMode == QueltaGUIOperatingModeControl)
        return false;

    if (selected || fillArea)
        return true;

    return xhitsOutline (px, py);
}
