#include "gui/drawing/XGUIDrawingEllipseComponent.h"

#include "gui/drawing/XDrawingShapeGeometry.h"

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

bool XGUIDrawingEllipseComponent::xhitsOutline (int px, int py) const
{
    return XDrawingShapeGeometry::XhitsEllipseOutline (px, py, getWidth(), getHeight(), lineThickness);
}
