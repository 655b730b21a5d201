#include "gui/drawing/XGUIDrawingLineComponent.h"

#include "foundation/XLogger.h"
#include "gui/drawing/XDrawingShapeGeometry.h"
#include "model/drawing/XDrawingLineComponent.h"

XGUIDrawingLineComponent::XGUIDrawingLineComponent (XComponent* lineModel)
    : XGUIDrawingInactiveComponent (lineModel)
{
    xreadLine();
}

void XGUIDrawingLineComponent::xreadLine()
{
    auto* line = dynamic_cast<XDrawingLineComponent*> (model);

    if (line == nullptr)
        return;

    lineType = line->lineType;
    lineThickness = line->lineThickness;

    if ((lineType < XDrawingShapeGeometry::C_firstLineType || lineType > XDrawingShapeGeometry::C_lastLineType)
        && ! unknownTypeLogged)
    {
        unknownTypeLogged = true;
        XLogger::Xlog (XLogLevelWarning, "XGUIDrawingLineComponent->XobtainDataFromModel: Unknown line type "
                                             + juce::String (lineType) + ", nothing is drawn");
    }
}

void XGUIDrawingLineComponent::XobtainDataFromModel()
{
    XGUIDrawingInactiveComponent::XobtainDataFromModel();
    xreadLine();
}

void XGUIDrawingLineComponent::paint (juce::Graphics& g)
{
    const auto head = XDrawingShapeGeometry::XarrowHead (lineThickness);
    g.setColour (borderColour);

    for (const auto& segment : XDrawingShapeGeometry::XlineSegments (lineType, getWidth(), getHeight()))
    {
        const juce::Line<float> line (segment.from, segment.to);

        if (segment.arrow)
            g.drawArrow (line, (float) lineThickness, head.x, head.y);
        else
            g.drawLine (line, (float) lineThickness);
    }
}

bool XGUIDrawingLineComponent::hitTest (int px, int py)
{
    if (operatingMode == QueltaGUIOperatingModeControl)
        return false;

    if (selected)
        return true;

    return XDrawingShapeGeometry::XhitsLine (px, py, getWidth(), getHeight(), lineType, lineThickness);
}
