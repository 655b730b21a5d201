#include "gui/controls/XControlSelectThumb.h"

#include "foundation/XLogger.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "gui/controls/XGUIControlComponent.h"

XControlSelectThumb::XControlSelectThumb (QueltaControlThumbType thumbKind, XGUISizableComponent* thumbOwner)
    : kind (thumbKind), owner (thumbOwner)
{
    setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
}

XControlSelectThumb::~XControlSelectThumb() = default;

void XControlSelectThumb::XsetThumbSize (int newWidth, int newHeight)
{
    thumbWidth = newWidth;
    thumbHeight = newHeight;
    setBounds (0, 0, newWidth, newHeight);
}

XControlSelectThumb& XControlSelectThumb::XensureThumb (std::unique_ptr<XControlSelectThumb>& slot, QueltaControlThumbType thumbKind,
                                                       XGUISizableComponent* thumbOwner)
{
    if (slot == nullptr)
        slot = std::make_unique<XControlSelectThumb> (thumbKind, thumbOwner);

    return *slot;
}

void XControlSelectThumb::XshowOverOwner()
{
    if (owner == nullptr)
        return;

    XsetThumbSize (owner->getWidth(), owner->getHeight());
    setVisible (true);

    if (getParentComponent() != owner)
        owner->addChildComponent (this);

    toFront (false);
}

void XControlSelectThumb::XhideFromOwner (XControlSelectThumb* thumb)
{
    if (XisShownOverOwner (thumb))
        thumb->owner->removeChildComponent (thumb);
}

void XControlSelectThumb::XsetShownOverOwner (std::unique_ptr<XControlSelectThumb>& slot, QueltaControlThumbType thumbKind,
                                              XGUISizableComponent* thumbOwner, bool shown)
{
    if (shown)
        XensureThumb (slot, thumbKind, thumbOwner).XshowOverOwner();
    else
        XhideFromOwner (slot.get());
}

bool XControlSelectThumb::XisShownOverOwner (const XControlSelectThumb* thumb) noexcept
{
    return thumb != nullptr && thumb->owner != nullptr && thumb->getParentComponent() == thumb->owner;
}

void XControlSelectThumb::xpass (int action, const juce::MouseEvent& event)
{
    if (kind == QueltaControlThumbCover || owner == nullptr)
        return;

    owner->XperformControlThumbAction ((QueltaControlSelectThumbAction) action, event.getEventRelativeTo (owner));
}

void XControlSelectThumb::mouseDown (const juce::MouseEvent& event)
{
    // A press on the cover is taken here and goes no further: the line tells a user (and the
    // end-to-end scripts) why the widget did not move. One line per press, not per drag step.
    if (kind == QueltaControlThumbCover)
    {
        auto* model = owner != nullptr ? owner->XgetModel() : nullptr;
        XLogger::Xlog (XLogLevelInfo, "XControlSelectThumb: the cover of control "
                                          + juce::String (model != nullptr ? (int) model->componentID : -1)
                                          + " swallowed a press");
    }

    xpass (QueltaControlSelectThumbPressed, event);
}

void XControlSelectThumb::mouseDrag (const juce::MouseEvent& event)         { xpass (QueltaControlSelectThumbDragged, event); }
void XControlSelectThumb::mouseUp (const juce::MouseEvent& event)           { xpass (QueltaControlSelectThumbReleased, event); }
void XControlSelectThumb::mouseDoubleClick (const juce::MouseEvent& event)  { xpass (QueltaControlSelectThumbDoubleClicked, event); }

juce::Colour XControlSelectThumb::XgetFillColour() const
{
    switch (kind)
    {
        case QueltaControlThumbCover:      return XGUIConstant::C_controlOffLineColour;
        case QueltaControlThumbSelection:  return XGUIConstant::C_controlSelectedColour;
        case QueltaControlThumbEdit:       return dropHover ? XGUIConstant::C_controlAllowDropColour : XGUIConstant::C_controlEditingColour;
        default:                           return juce::Colours::transparentBlack;
    }
}

void XControlSelectThumb::paint (juce::Graphics& g)
{
    const auto colour = XgetFillColour();

    if (! colour.isTransparent())
    {
        g.setColour (colour);
        g.fillRect (0, 0, thumbWidth, thumbHeight);
    }
}

//==============================================================================
void XControlSelectThumb::xsetHover (bool on)
{
    if (dropHover != on)
    {
        dropHover = on;
        repaint();
    }
}

bool XControlSelectThumb::isInterestedInDragSource (const SourceDetails& details)
{
    auto* widget = dynamic_cast<XGUIControlComponent*> (owner);
    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (kind != QueltaControlThumbEdit || widget == nullptr || data == nullptr || ! widget->xcheckDropOkay (data))
        return false;

    xsetHover (true);
    return true;
}

void XControlSelectThumb::itemDropped (const SourceDetails& details)
{
    auto* widget = dynamic_cast<XGUIControlComponent*> (owner);
    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (kind == QueltaControlThumbEdit && widget != nullptr && data != nullptr
        && widget->xcheckDropOkay (data) && widget->xperformDrop (data)
        && data->type == XDragAndDropTypeCanvasObjects && data->payload != nullptr)
    {
        // The dragged widgets leave the selection of their own display.
        auto dragged = *static_cast<juce::Array<XBaseObject*>*> (data->payload);

        for (auto* object : dragged)
            if (auto* other = dynamic_cast<XGUIControlComponent*> (object))
                other->XtriggerContainerDeSelect();
    }

    xsetHover (false);
}

void XControlSelectThumb::itemDragExit (const SourceDetails&)
{
    xsetHover (false);
}
