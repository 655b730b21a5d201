#include "gui/controls/XControlSliderThumb.h"

#include "foundation/XLogger.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"

namespace
{
    bool xisBuffered (int type) noexcept
    {
        return type == 7 || type == 8 || (type >= 12 && type <= 16) || type == 18 || type == 19;
    }
}

XControlSliderThumb::XControlSliderThumb (QueltaThumbType type, XGUIComponent* thumbOwner, bool isNonControllable)
    : thumbType (type), owner (thumbOwner), nonControllable (isNonControllable)
{
    setInterceptsMouseClicks (true, true);

    if (! XisSliderThumbType (type))
    {
        XLogger::Xlog (XLogLevelError, "XControlSliderThumb->XControlSliderThumb: Invalid thumb type!");
        return;
    }

    setBufferedToImage (xisBuffered (type));
    xapplyCursor();
}

XControlSliderThumb::~XControlSliderThumb()
{
    // A thumb destroyed between press and release must not stay in the filter's list.
    if (registered && XMouseMoveEventFilter::XhasInstance())
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);
}

void XControlSliderThumb::xapplyCursor()
{
    if (nonControllable)
    {
        if (XGUIConstant::C_customStopCursorPtr != nullptr)
            setMouseCursor (*XGUIConstant::C_customStopCursorPtr);

        return;
    }

    switch ((int) thumbType)
    {
        case 7: case 9: case 10: case 18: case 20:
            setMouseCursor (juce::MouseCursor::UpDownResizeCursor); break;
        case 8: case 11: case 19:
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor); break;
        case 12: case 13: case 14: case 15: case 16:
            setMouseCursor (juce::MouseCursor::PointingHandCursor); break;
        default:
            break;
    }
}

void XControlSliderThumb::XsetSize (int newWidth, int newHeight)
{
    thumbWidth = newWidth;
    thumbHeight = newHeight;

    if (thumbType == C_downArrow)
    {
        downArrow.clear();
        downArrow.addTriangle (5.0f, 5.0f, (float) (newWidth - 5), 5.0f, (float) (newWidth / 2), (float) (newHeight - 5));
    }
    else if (thumbType == C_upArrow)
    {
        upArrow.clear();
        upArrow.addTriangle (5.0f, (float) (newHeight - 5), (float) (newWidth / 2), 5.0f, (float) (newWidth - 5), (float) (newHeight - 5));
    }
}

void XControlSliderThumb::XsetNonControllable (bool state)
{
    nonControllable = state;

    if (! XisSliderThumbType (thumbType))
    {
        XLogger::Xlog (XLogLevelError, "XControlSliderThumb->XsetNonControllable: Invalid thumb type!");
        return;
    }

    if (! state && xisBuffered (thumbType))
        setBufferedToImage (true);

    xapplyCursor();
}

//==============================================================================
bool XControlSliderThumb::xpassToSelection (int action, const juce::MouseEvent& event)
{
    if (! (event.mods.isCommandDown() || event.mods.isCtrlDown()))
        return false;

    if (auto* sizable = dynamic_cast<XGUISizableComponent*> (owner))
        sizable->XperformControlThumbAction ((QueltaControlSelectThumbAction) action, event.getEventRelativeTo (sizable));

    return true;
}

void XControlSliderThumb::mouseDown (const juce::MouseEvent& event)
{
    if (! nonControllable)
    {
        const auto clicks = event.getNumberOfClicks();
        fineFactor = clicks <= 1 ? 1 : 8 * (clicks - 1);

        if (thumbType == C_levelBar)
            fineFactor *= 8;
    }

    if (owner == nullptr)
        return;

    if (xpassToSelection (QueltaControlSelectThumbPressed, event))
        return;

    if (nonControllable || ! event.mods.isLeftButtonDown())
        return;

    XMouseMoveEventFilter::XgetInstance().XaddListener (this);
    registered = true;
    owner->XperformThumbAction (thumbType, QueltaThumbActionStart, 0.0, 0.0, event.mods.isShiftDown() ? 100 : 1);
    pressed = true;
    firstDrag = true;
    repaint();
}

void XControlSliderThumb::mouseDrag (const juce::MouseEvent& event)
{
    if (owner == nullptr)
        return;

    if (xpassToSelection (QueltaControlSelectThumbDragged, event))
        return;

    if (! event.mods.isLeftButtonDown() || nonControllable || ! pressed)
        return;

    const auto dx = juce::roundToInt (event.position.x - event.mouseDownPosition.x);
    const auto dy = juce::roundToInt (event.position.y - event.mouseDownPosition.y);

    if (firstDrag)
    {
        firstDrag = false;
        XmouseFilterEventHandler (QueltaMouseEventThumbDrag, dx, dy, 0, 0);
        return;
    }

    XMouseMoveEventFilter::XgetInstance().XpostEvent (QueltaMouseEventThumbDrag, dx, dy, 0, 0);
}

void XControlSliderThumb::mouseUp (const juce::MouseEvent& event)
{
    if (owner == nullptr)
        return;

    if (xpassToSelection (QueltaControlSelectThumbReleased, event))
    {
        fineFactor = 1;
        return;
    }

    if (! event.mods.isLeftButtonDown() || nonControllable)
        return;

    if (registered)
    {
        // Drops a distance still waiting and leaves the filter.
        XMouseMoveEventFilter::XgetInstance().XremoveListener (this);
        registered = false;
    }

    owner->XperformThumbAction (thumbType, QueltaThumbActionEnd, 0.0, 0.0, 0);
    pressed = false;
    fineFactor = 1;
    repaint();
}

void XControlSliderThumb::XmouseFilterEventHandler (QueltaMouseEventType type, int a, int b, int, int)
{
    if (type != QueltaMouseEventThumbDrag || nonControllable || owner == nullptr)
        return;

    owner->XperformThumbAction (thumbType, QueltaThumbActionDrag, (double) a / fineFactor, (double) b / fineFactor, 0);
}

bool XControlSliderThumb::hitTest (int x, int y)
{
    if (thumbType != C_knob && thumbType != C_colouredKnob)
        return true;

    const auto r = thumbWidth / 2;
    const auto cx = x - thumbWidth / 2;
    const auto cy = y - thumbHeight / 2;
    return (juce::int64) cx * cx + (juce::int64) cy * cy < (juce::int64) r * r;
}

//==============================================================================
void XControlSliderThumb::xpaintCap (juce::Graphics& g, bool horizontal)
{
    const auto w = (float) thumbWidth, h = (float) thumbHeight;
    const auto sw = (float) juce::jmax (thumbWidth, horizontal ? 4 : 14);
    const auto sh = (float) juce::jmax (thumbHeight, horizontal ? 14 : 4);

    g.setColour (juce::Colours::darkgrey);
    g.fillRoundedRectangle (0.0f, 0.0f, 4.0f, sh, 5.0f);
    g.fillRoundedRectangle (0.0f, 0.0f, sw, 4.0f, 5.0f);
    g.fillRoundedRectangle (w - 1.0f, 0.0f, 1.0f, sh, 5.0f);
    g.fillRoundedRectangle (0.0f, h - 1.0f, sw, 1.0f, 5.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colours::darkslategrey, 0.0f, 0.0f, juce::Colours::black, sw, sh, true));
    g.fillRoundedRectangle (2.0f, 2.0f, sw - 3.0f, sh - 3.0f, 2.0f);

    g.setColour (juce::Colours::white);

    if (! horizontal)
        g.fillRoundedRectangle (7.0f, (float) ((thumbHeight - 3) / 2), sw - 13.0f, 4.0f, 2.0f);
    else if (thumbHeight >= 14)
        g.fillRoundedRectangle ((float) ((thumbWidth - 3) / 2), 7.0f, 4.0f, sh - 13.0f, 2.0f);
}

void XControlSliderThumb::xpaintKnobPointer (juce::Graphics& g)
{
    const auto a = fraction * 1.5f * juce::MathConstants<float>::pi - juce::MathConstants<float>::pi / 4.0f;
    const auto r = (thumbWidth - 8) / 2;
    g.setColour (juce::Colours::green);
    g.fillEllipse ((float) (int) ((float) r * (std::cos (a) + 1.0f)), (float) (int) ((float) r * (1.0f - std::sin (a))), 8.0f, 8.0f);
}

void XControlSliderThumb::paint (juce::Graphics& g)
{
    const auto w = thumbWidth, h = thumbHeight;

    switch ((int) thumbType)
    {
        case 7:
            xpaintCap (g, false);
            break;

        case 8:
            if (h <= 0)
                return;

            xpaintCap (g, true);
            break;

        case 9:
        {
            const auto sw = (float) juce::jmax (w, 17), sh = (float) juce::jmax (h, 17);
            g.setColour (juce::Colours::darkgrey);
            g.fillEllipse (2.0f, 2.0f, sw - 4.0f, sh - 4.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colours::darkslategrey, 0.0f, 0.0f, juce::Colours::black, sw, sh, true));
            g.fillEllipse (8.0f, 8.0f, sw - 16.0f, sh - 16.0f);
            xpaintKnobPointer (g);
            break;
        }

        case 20:
        {
            const auto sw = (float) juce::jmax (w, 17), sh = (float) juce::jmax (h, 17);
            g.setColour (railColour);
            g.fillEllipse (2.0f, 2.0f, sw - 4.0f, sh - 4.0f);
            g.setColour (knobColour);
            g.fillEllipse (8.0f, 8.0f, sw - 16.0f, sh - 16.0f);
            xpaintKnobPointer (g);
            break;
        }

        case 10:
            g.setColour (juce::Colours::green);
            g.fillRect (0, (int) ((1.0f - fraction) * (float) (h - 2)), juce::jmax (w, 1), 2);
            break;

        case 11:
            break;

        case 12:
            g.setColour (juce::Colours::darkslategrey);
            g.fillPath (upArrow);
            break;

        case 13:
            g.setColour (juce::Colours::darkslategrey);
            g.fillPath (downArrow);
            break;

        case 14: case 15: case 16:
        {
            const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) juce::jmax (w, 1), (float) juce::jmax (h, 1));
            g.setColour (selected ? juce::Colours::darkslategrey : juce::Colours::black);
            g.fillRoundedRectangle (area, 2.0f);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font ((float) juce::jmax (1, h - 3)));
            g.drawText (thumbType == C_step1x ? "1x" : (thumbType == C_step5x ? "5x" : "10x"), area, juce::Justification::centred, true);
            break;
        }

        case 18: case 19:
        {
            const auto sw = (float) juce::jmax (w, 3), sh = (float) juce::jmax (h, 3);
            g.setColour (knobColour);
            g.fillRoundedRectangle (0.0f, 0.0f, sw, sh, 6.0f);
            g.setColour (railColour);
            g.drawRoundedRectangle (1.0f, 1.0f, sw - 2.0f, sh - 2.0f, 6.0f, 1.0f);
            break;
        }

        default:
            XLogger::Xlog (XLogLevelError, "XControlSliderThumb->paint: Invalid thumb type!");
            return;
    }

    if (! pressed)
        return;

    g.setColour (fineFactor <= 1 ? XGUIConstant::C_controlButtonPressedCoverColour
                                 : (fineFactor <= 8 ? XGUIConstant::C_controlButtonPressedCoverColour2x
                                                    : XGUIConstant::C_controlButtonPressedCoverColour4x));

    if (thumbType == C_knob || thumbType == C_colouredKnob)
        g.fillEllipse (0.0f, 0.0f, (float) w, (float) h);
    else if (thumbType == C_dragStrip)
        g.fillRect (0, 0, (int) ((float) w * fraction), h);
    else
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);
}
