#include "gui/drawing/XGUIDrawingEllipseComponent.h"

#include "gui/drawing/XDrawingShapeGeometry.h"
#include "model/drawing/XDrawingEllipseComponent.h"

XGUIDrawingEllipseComponent::XGUIDrawingEllipseComponent (XComponent* ellipseModel)
    : XGUIDrawingInactiveComponent (ellipseModel)
{
    xreadShape();
}

void XGUIDrawingEllipseComponent::xreadShape()
{
    if (auto* ellipse = dynamic_cast<XDrawingEllipseComponent*> (model))
    {
        lineThickness = ellipse->lineThickness;
        fillArea = ellipse->fillArea;
    }
}

void XGUIDrawingEllipseComponent::XobtainDataFromModel()
{
    XGUIDrawingInactiveComponent::XobtainDataFromModel();
    xreadShape();
}

void XGUIDrawingEllipseComponent::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();

    if (fillArea)
    {
        g.setColour (bodyColour);
        g.fillEllipse (0.0f, 0.0f, (float) W, (float) H);
    }

    const auto inset = (float) XDrawingShapeGeometry::XellipseInset (lineThickness);
    g.setColour (borderColour);
    g.drawEllipse (inset, inset, (float) (W - lineThickness), (float) (H - lineThickness), (float) lineThickness);
}

bool XGUIDrawingEllipseComponent::hitTest (int px, int py)
{
    if (operatingMode == QueltaGUIOperatingModeControl)
        return false;

    if (selected || fillArea)
        return true;

    return XDrawingShapeGeometry::XhitsEllipseOutline (px, py, getWidth(), getHeight(), lineThickness);
}
