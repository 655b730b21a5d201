#include "gui/drawing/XGUIDrawingRectangleComponent.h"

#include "gui/drawing/XDrawingShapeGeometry.h"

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

bool XGUIDrawingRectangleComponent::xhitsOutline (int px, int py) const
{
    return XDrawingShapeGeometry::XhitsRectangleOutline (px, py, getWidth(), getHeight(), lineThickness);
}
