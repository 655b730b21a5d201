#include "gui/controls/graph/XControlGraphThumb.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/graph/XGUIControlGraphComponent.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/definitions/XParameterDefinition.h"

#include <cmath>

namespace
{
    /** A display value as the raw value of a column: scaled by the definition's precision,
        rounded half away from zero and held to its raw range. */
    int xrawFromDisplay (const XParameterDefinition* definition, double display)
    {
        if (definition == nullptr)
            return (int) juce::jlimit (-2147483647.0, 2147483647.0, std::round (display));

        const double scaled = std::round (display * std::pow (10.0, (double) definition->precision));
        const auto lo = (double) juce::jmin (definition->minimum, definition->maximum);
        const auto hi = (double) juce::jmax (definition->minimum, definition->maximum);
        return (int) juce::jlimit (lo, hi, scaled);
    }

    double xdistance (double x0, double y0, double x1, double y1)
    {
        return std::hypot (x1 - x0, y1 - y0);
    }
}

XControlGraphThumb::XControlGraphThumb (int thumbKind, int type, juce::uint8 bandIndex, XGUIComponent* thumbOwner, bool isLocked)
    : kind (thumbKind), graphType (type), band (bandIndex),
      label (type == 5 ? juce::String ("HP") : type == 6 ? juce::String ("LP") : juce::String ((int) bandIndex + 1)),
      owner (thumbOwner), locked (isLocked)
{
    setInterceptsMouseClicks (true, false);
    setBufferedToImage (true);

    if (kind < 0 || kind > 5)
    {
        XLogger::Xlog (XLogLevelError, "XControlGraphThumb->XControlGraphThumb: Invalid thumb type!");
    }
    else if (locked)
    {
        if (XGUIConstant::C_customStopCursorPtr != nullptr)
            setMouseCursor (*XGUIConstant::C_customStopCursorPtr);
    }
    else
    {
        static const juce::MouseCursor::StandardCursorType cursors[6] =
        {
            juce::MouseCursor::UpDownResizeCursor, juce::MouseCursor::LeftRightResizeCursor,
            juce::MouseCursor::UpDownLeftRightResizeCursor, juce::MouseCursor::UpDownLeftRightResizeCursor,
            juce::MouseCursor::LeftRightResizeCursor, juce::MouseCursor::LeftRightResizeCursor
        };
        setMouseCursor (cursors[kind]);
    }

    setVisible (true);
}

XControlGraphThumb::~XControlGraphThumb()
{
    if (registered && XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);
}

XGUIControlGraphComponent* XControlGraphThumb::XgetGraphOwner() const noexcept
{
    return dynamic_cast<XGUIControlGraphComponent*> (owner);
}

void XControlGraphThumb::xplaceAtCentre()
{
    // The shape of the drawable is left empty: it would move the bounds to enclose itself.
    setBounds (centreX - thumbWidth / 2, centreY - thumbHeight / 2, thumbWidth, thumbHeight);
}

void XControlGraphThumb::parentHierarchyChanged()
{
    xplaceAtCentre();
}

//==============================================================================
bool XControlGraphThumb::hitTest (int x, int y)
{
    const int cx = thumbWidth / 2, cy = thumbHeight / 2;
    const double d = xdistance (x, y, cx, cy);

    if (! selected)
        return d < cy;

    if (d < 20.0)
        return true;

    return XhasHandles (kind)
        && (xdistance (x, y, cx + handleDistance, cy) < 20.0 || xdistance (x, y, cx - handleDistance, cy) < 20.0);
}

void XControlGraphThumb::mouseDown (const juce::MouseEvent& event)
{
    if (locked)
        return;

    const int clicks = event.getNumberOfClicks();
    fineFactor = clicks <= 1 ? 1 : 8 * (clicks - 1);
    auto* graph = XgetGraphOwner();

    if (graph == nullptr)
        return;

    if (event.mods.isLeftButtonDown())
    {
        XMouseMoveEventFilter::XgetInstance().XaddListener (this);
        registered = true;

        const auto p = event.getPosition();
        const int cx = thumbWidth / 2, cy = thumbHeight / 2;

        if (! XhasHandles (kind) || xdistance (p.x, p.y, cx, cy) < 20.0)
        {
            graph->xselectControlThumb ((QueltaControlGraphType) graphType, band);
            graph->dragOriginX = centreX;
            graph->dragOriginY = centreY;
        }
        else if (xdistance (p.x, p.y, cx + handleDistance, cy) < 20.0)
        {
            widthDrag = rightHandle = true;
            handleDistanceAtPress = handleDistance;
        }
        else if (xdistance (p.x, p.y, cx - handleDistance, cy) < 20.0)
        {
            widthDrag = true;
            rightHandle = false;
            handleDistanceAtPress = handleDistance;
        }

        pressed = firstDrag = true;
        toFront (false);
    }

    repaint();
}

void XControlGraphThumb::mouseDrag (const juce::MouseEvent& event)
{
    if (locked || ! pressed || ! event.mods.isLeftButtonDown() || XgetGraphOwner() == nullptr)
        return;

    const int dx = juce::roundToInt (event.position.x - event.mouseDownPosition.x);
    const int dy = juce::roundToInt (event.position.y - event.mouseDownPosition.y);

    if (firstDrag)
    {
        firstDrag = false;
        XmouseFilterEventHandler (QueltaMouseEventThumbDrag, dx, dy, 0, 0);
        return;
    }

    XMouseMoveEventFilter::XgetInstance().XpostEvent (QueltaMouseEventThumbDrag, dx, dy, 0, 0);
}

void XControlGraphThumb::mouseUp (const juce::MouseEvent& event)
{
    auto* graph = XgetGraphOwner();

    if (locked || ! event.mods.isLeftButtonDown() || graph == nullptr)
        return;

    if (registered)
    {
        // Drops a movement still waiting: the band stays where the last applied step put it.
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);
        registered = false;
    }

    graph->dragOriginX = graph->dragOriginY = 0.0;
    pressed = firstDrag = widthDrag = false;
    fineFactor = 1;
    repaint();
}

void XControlGraphThumb::XmouseFilterEventHandler (QueltaMouseEventType, int a, int b, int, int)
{
    auto* graph = XgetGraphOwner();
    auto* model = graph != nullptr ? graph->XgetGraphModel() : nullptr;

    if (model == nullptr || ! juce::isPositiveAndBelow (graphType, 10))
        return;

    const double fine = juce::jmax (1, fineFactor);
    auto write = [&] (int column, double display)
    {
        model->XupdateGraphNetworkDSPValue (graphType, column, band, xrawFromDisplay (model->bandDefinitions[graphType][column], display));
    };

    if (widthDrag)
    {
        const double s = rightHandle ? 1.0 : -1.0;
        const double v = juce::jlimit (0.0, 1.0, (a / fine * s + handleDistanceAtPress - 30.0) / 55.0);

        if (kind == 3 || kind == 5)
            write (2, v * 3.99 + 0.01);
        else if (kind == 4)
            write (4, v * 179.9);
    }
    else
    {
        if ((kind == 0 || kind == 2 || kind == 3) && graph->plotHeight > 0)
        {
            const double y = juce::jlimit (0.0, (double) graph->plotHeight, b / fine + graph->dragOriginY - 20.0);
            write (0, graph->maxGain - (graph->maxGain - graph->minGain) * y / graph->plotHeight);
        }

        if (kind >= 1 && kind <= 5 && graph->plotWidth > 0)
        {
            const double x = juce::jlimit (0.0, (double) graph->plotWidth, a / fine + graph->dragOriginX - 30.0);
            write (1, std::pow (10.0, x * XGUIControlGraphComponent::C_freqRangeLog10 / graph->plotWidth
                                          + XGUIControlGraphComponent::C_freqLowLog10));
        }
    }

    graph->xplotIndividualGraph ((QueltaControlGraphType) graphType, graph->bandCount[graphType],
                                 graph->magnitudes[graphType].empty() ? nullptr : graph->magnitudes[graphType].data(),
                                 graph->phases[graphType].empty() ? nullptr : graph->phases[graphType].data());
    graph->xplotFinalGraph();
    graph->xdrawControlThumb();
    graph->repaint();
}

//==============================================================================
void XControlGraphThumb::paint (juce::Graphics& g)
{
    const float cx = (float) (thumbWidth / 2), cy = (float) (thumbHeight / 2);
    const auto lime = juce::Colours::lime.withAlpha ((juce::uint8) 0xB2);
    const auto pressedColour = fineFactor <= 1 ? XGUIConstant::C_controlButtonPressedCoverColour
                             : fineFactor <= 8 ? XGUIConstant::C_controlButtonPressedCoverColour2x
                                               : XGUIConstant::C_controlButtonPressedCoverColour4x;

    if (selected)
    {
        g.setColour (pressed && ! widthDrag ? pressedColour : lime);
        g.fillEllipse (cx - 20.0f, cy - 20.0f, 40.0f, 40.0f);

        const float m = (float) handleDistance;

        if (XhasHandles (kind))
        {
            g.setColour (widthDrag ? pressedColour : lime);
            g.fillEllipse (cx + m - 10.0f, cy - 10.0f, 20.0f, 20.0f);
            g.fillEllipse (cx - m - 10.0f, cy - 10.0f, 20.0f, 20.0f);
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (pressed ? 0x80 : 0xB2)));

            if (cx - 20.0f > cx - m + 10.0f)
                g.drawLine (cx - m + 10.0f, cy, cx - 20.0f, cy, 1.0f);

            if (cx + m - 10.0f > cx + 20.0f)
                g.drawLine (cx + 20.0f, cy, cx + m - 10.0f, cy, 1.0f);
        }

        g.setColour (juce::Colours::darkgreen);

        if (kind == 0 || kind == 2 || kind == 3)
            for (float sign : { -1.0f, 1.0f })
            {
                const float tip = cy + 14.0f * sign;
                g.drawLine (cx, tip, cx - 4.0f, tip - 4.0f * sign, 1.0f);
                g.drawLine (cx, tip, cx + 4.0f, tip - 4.0f * sign, 1.0f);
            }

        if (kind >= 1 && kind <= 5)
            for (float sign : { -1.0f, 1.0f })
            {
                const float tip = cx + 14.0f * sign;
                g.drawLine (tip, cy, tip - 4.0f * sign, cy - 4.0f, 1.0f);
                g.drawLine (tip, cy, tip - 4.0f * sign, cy + 4.0f, 1.0f);
            }

        if (XhasHandles (kind))
        {
            const auto handleLabel = kind == 4 ? juce::String ("Angle") : juce::String ("Bandwidth");
            g.setFont (XLookAndFeel::C_fontSizeTinny);
            g.setColour (juce::Colours::lightgrey);
            g.drawText (handleLabel, (int) (cx - m - 20.0f), (int) cy + 10, 40, 10, juce::Justification::centred);
            g.drawText (handleLabel, (int) (cx + m - 20.0f), (int) cy + 10, 40, 10, juce::Justification::centred);
        }
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x33));
        g.fillEllipse (cx - 20.0f, cy - 20.0f, 40.0f, 40.0f);
        g.setColour (juce::Colours::lightgrey);
        g.fillEllipse (cx - 8.0f, cy - 8.0f, 16.0f, 16.0f);
    }

    g.setColour (juce::Colours::red);
    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.drawText (label, (int) cx - 15, (int) cy - 10, 30, 20, juce::Justification::centred, true);
}
