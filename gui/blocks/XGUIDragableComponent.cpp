#include "gui/blocks/XGUIDragableComponent.h"

#include "foundation/XLogger.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/blocks/XOutermostDragContainer.h"

bool XGUIDragableComponent::C_draggingComponent = false;
juce::Array<XBaseObject*> XGUIDragableComponent::C_draggingComponents;

namespace
{
    bool xisCtrl (const juce::MouseEvent& event) noexcept
    {
        return event.mods.isCtrlDown() || event.mods.isCommandDown();
    }
}

XGUIDragableComponent::XGUIDragableComponent (XComponent* modelToShow)
    : XGUIExpandableComponent (modelToShow)
{
}

XGUIDragableComponent::~XGUIDragableComponent()
{
    C_draggingComponents.removeAllInstancesOf (this);
}

//==============================================================================
void XGUIDragableComponent::xdragRequest (const juce::MouseEvent& event)
{
    const auto offset = event.position - event.mouseDownPosition;
    const auto dx = juce::roundToInt (offset.x);
    const auto dy = juce::roundToInt (offset.y);
    XnotifyListeners ([dx, dy] (XGUIComponentListener& l) { l.XguiComponentDragRequestHandler (dx, dy, 0, 0); });
}

void XGUIDragableComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto ctrl = xisCtrl (event);
    const auto toWidget = xisControlMode() && ! ctrl && (! selected || ! event.mods.isRightButtonDown());

    if (toWidget)
    {
        xcontrolMouseDown (event);
        XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentGainFocusRequestHandler(); });
        return;
    }

    XGUISizableComponent::mouseDown (event);
}

void XGUIDragableComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (operatingMode == QueltaGUIOperatingModeEdit)
    {
        if (event.mods.isLeftButtonDown())
            xdragRequest (event);

        return;
    }

    if (xisControlMode() && ! xisCtrl (event))
    {
        xcontrolMosueDrag (event);
        return;
    }

    xstartDraggingComponent();
}

void XGUIDragableComponent::mouseUp (const juce::MouseEvent& event)
{
    C_draggingComponent = false;

    if (selected && xisControlMode() && event.mods.isRightButtonDown())
    {
        XGUISizableComponent::mouseDown (event);
        return;
    }

    if (xisControlMode() && ! xisCtrl (event))
    {
        xcontrolMouseUp (event);
        return;
    }

    if (event.mods.isLeftButtonDown())
        XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
}

void XGUIDragableComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (xisControlMode() && ! xisCtrl (event))
    {
        xcontrolMouseDoubleClick (event);
        return;
    }

    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDoubleClickRequestHandler (this); });
}

void XGUIDragableComponent::XperformControlThumbAction (QueltaControlSelectThumbAction action, const juce::MouseEvent& event)
{
    switch (action)
    {
        case QueltaControlSelectThumbReleased:
            C_draggingComponent = false;

            if (event.mods.isLeftButtonDown())
                XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
            return;

        case QueltaControlSelectThumbPressed:
            XGUISizableComponent::mouseDown (event);
            return;

        case QueltaControlSelectThumbDoubleClicked:
            if (operatingMode == QueltaGUIOperatingModeEdit)
                xeditMouseDoubleClick (event);
            else
                XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDoubleClickRequestHandler (this); });
            return;

        case QueltaControlSelectThumbDragged:
            if (operatingMode != QueltaGUIOperatingModeEdit)
                xstartDraggingComponent();
            else if (event.mods.isLeftButtonDown())
                xdragRequest (event);
            return;

        default:
            return;
    }
}

//==============================================================================
void XGUIDragableComponent::xstartDraggingComponent()
{
    if (C_draggingComponent)
        return;

    C_draggingComponent = true;
    C_draggingComponents.clear();
    C_draggingComponents.add (this);
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentParentSelectedComponentRequestHandler (C_draggingComponents); });

    beginDragAutoRepeat (50);

    // Without a mouse button held (a synthetic call) the toolkit refuses to start; the flag
    // still keeps a second start out until the next release. The toolkit looks for drop
    // targets only inside the container that runs the drag, and the targets of a dragged
    // widget lie in other panels of the window (a control-panel editor, the 3rd-party control
    // list): the outermost drag container above this widget runs it. Run by the widget
    // itself, the drag could only ever land on the widget.
    if (XLogger::C_CurrentLogLevel.load() >= XLogLevelDebug)
        XLogger::Xlog (XLogLevelDebug, "XGUIDragableComponent: a drag of " + juce::String (C_draggingComponents.size()) + " widget(s) starts");

    const juce::var description (new XDragAndDropData (XDragAndDropTypeCanvasObjects, &C_draggingComponents));
    XfindOutermostDragContainer (*this)->startDragging (description, this, juce::ScaledImage(), false);
}
