#pragma once

#include "gui/blocks/XGUIExpandableComponent.h"

/**
    A canvas object of a control panel or drawing that is edited in edit mode and operated in
    control mode. Every mouse gesture goes either to the editing protocol of the sizable object
    (select, move, resize, popup) or to the control hooks that the widgets override; in
    control mode a Ctrl (or Command) drag carries the selected objects to another canvas by
    the toolkit's drag and drop (drag type 7).

    Only one component drag runs at a time: the statics below are shared by every draggable
    object and cleared by the next release.

    Message thread only.

    @see XGUISizableComponent, XDragAndDropData
*/
class XGUIDragableComponent : public XGUIExpandableComponent,
                              public juce::DragAndDropContainer
{
public:
    explicit XGUIDragableComponent (XComponent* model);
    ~XGUIDragableComponent() override;

    /** The selection thumb of a widget: released, pressed, double-clicked or dragged. */
    void XperformControlThumbAction (QueltaControlSelectThumbAction action, const juce::MouseEvent& event) override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    /** The widgets' own handling; nothing here. */
    virtual void xcontrolMouseDown (const juce::MouseEvent&) {}
    virtual void xcontrolMouseUp (const juce::MouseEvent&) {}
    virtual void xcontrolMouseDoubleClick (const juce::MouseEvent&) {}
    virtual void xcontrolMosueDrag (const juce::MouseEvent&) {}
    virtual void xeditMouseDown (const juce::MouseEvent&) {}
    virtual void xeditMouseUp (const juce::MouseEvent&) {}
    virtual void xeditMouseDoubleClick (const juce::MouseEvent&) {}
    virtual void xeditMosueDrag (const juce::MouseEvent&) {}

    /** Starts the drag and drop of this object and everything the editor has selected with
        it; nothing while a component drag is already under way. */
    void xstartDraggingComponent();

    /** A component drag is under way (from its start to the next release). */
    static bool C_draggingComponent;

    /** The objects being dragged; the drag description points at this array. */
    static juce::Array<XBaseObject*> C_draggingComponents;

private:
    bool xisControlMode() const noexcept     { return operatingMode == QueltaGUIOperatingModeControl; }
    void xdragRequest (const juce::MouseEvent& event);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDragableComponent)
};
