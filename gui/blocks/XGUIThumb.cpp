#include "gui/blocks/XGUIThumb.h"

#include "gui/base/XGUIComponent.h"

XGUIThumb::XGUIThumb (QueltaThumbType thumbType, juce::Colour fill, int w, int h, XGUIComponent* thumbOwner)
    : type (thumbType), owner (thumbOwner), colour (fill), thumbWidth (w), thumbHeight (h)
{
    setFill (juce::FillType (colour.withAlpha (1.0f)));
    setAlwaysOnTop (true);
    // A drawable ignores the mouse by default; the thumb exists to be dragged.
    setInterceptsMouseClicks (true, true);
    setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, (float) thumbWidth, (float) thumbHeight)));

    const auto cursor = XcursorForType (type);

    if (cursor != juce::MouseCursor::NormalCursor)
        setMouseCursor (cursor);
}

XGUIThumb::~XGUIThumb() = default;

juce::MouseCursor::StandardCursorType XGUIThumb::XcursorForType (QueltaThumbType thumbType) noexcept
{
    switch (thumbType)
    {
        case QueltaThumbTopLeft:        return juce::MouseCursor::TopLeftCornerResizeCursor;
        case QueltaThumbTopRight:       return juce::MouseCursor::TopRightCornerResizeCursor;
        case QueltaThumbBottomLeft:     return juce::MouseCursor::BottomLeftCornerResizeCursor;
        case QueltaThumbBottomRight:    return juce::MouseCursor::BottomRightCornerResizeCursor;
        case QueltaThumbLeftRight:      return juce::MouseCursor::LeftRightResizeCursor;
        case QueltaThumbTopBottom:      return juce::MouseCursor::UpDownResizeCursor;
        case QueltaThumbFreeMove:       return juce::MouseCursor::UpDownLeftRightResizeCursor;
        case QueltaThumbPointer:        return juce::MouseCursor::PointingHandCursor;
        default:                        return juce::MouseCursor::NormalCursor;
    }
}

void XGUIThumb::XsetThumbPosition (int newX, int newY)
{
    const juce::Rectangle<float> target ((float) newX, (float) newY, (float) thumbWidth, (float) thumbHeight);

    if (getRectangle().getBoundingBox() == target)
        return;

    setRectangle (juce::Parallelogram<float> (target));
}

void XGUIThumb::mouseDown (const juce::MouseEvent& event)
{
    if (owner != nullptr && event.mods.isLeftButtonDown())
        owner->XperformThumbAction (type, QueltaThumbActionStart, 0.0, 0.0, index);
}

void XGUIThumb::mouseDrag (const juce::MouseEvent& event)
{
    if (owner == nullptr || ! event.mods.isLeftButtonDown())
        return;

    const auto offset = event.position - event.mouseDownPosition;
    owner->XperformThumbAction (type, QueltaThumbActionDrag, (double) juce::roundToInt (offset.x),
                                (double) juce::roundToInt (offset.y), index);
}

void XGUIThumb::mouseUp (const juce::MouseEvent& event)
{
    // The owner may delete this thumb while it is told (a new selection); nothing after the call.
    if (owner != nullptr && event.mods.isLeftButtonDown())
        owner->XperformThumbAction (type, QueltaThumbActionEnd, 0.0, 0.0, index);
}
