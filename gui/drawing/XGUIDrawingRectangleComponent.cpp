#include "gui/drawing/XGUIDrawingRectangleComponent.h"

#include "gui/drawing/XDrawingShapeGeometry.h"
#include "model/drawing/XDrawingRectangleComponent.h"

XGUIDrawingRectangleComponent::XGUIDrawingRectangleComponent (XComponent* rectangleModel)
    : XGUIDrawingInactiveComponent (rectangleModel)
{
    xreadShape();
}

void XGUIDrawingRectangleComponent::xreadShape()
{
    if (auto* rectangle = dynamic_cast<XDrawingRectangleComponent*> (model))
    {
        lineThickness = rectangle->lineThickness;
        fillArea = rectangle->fillArea;
    }
}

void XGUIDrawingRectangleComponent::XobtainDataFromModel()
{
    XGUIDrawingInactiveComponent::XobtainDataFromModel();
    xreadShape();
}

void XGUIDrawingRectangleComponent::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight(), t = lineThickness;
    const auto clip = g.getClipBounds();

    if (fillArea)
    {
        g.setColour (bodyColour);
        g.fillRect (clip);
    }

    // A repaint wholly inside the outline leaves the outline alone.
    if (clip.getX() < t || clip.getRight() > W - t || clip.getY() < t || clip.getBottom() > H - t)
    {
        g.setColour (borderColour);
        g.drawRect (0, 0, W, H, t);
    }
}

bool XGUIDrawingRectangleComponent::hitTest (int px, int py)
{
    if (operatingMode == QueltaGUIOperatingModeControl)
        return false;

    if (selected || fillArea)
        return true;

    return XDrawingShapeGeometry::XhitsRectangleOutline (px, py, getWidth(), getHeight(), lineThickness);
}
