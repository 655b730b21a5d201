#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class XBaseObject;
class XGUIComponent;

/**
    What an editor offers the objects it hosts: the canvas component on which the objects' resize
    thumbs, the wires, the wire tags and the cable labels are placed, above every block; the
    views of its children by component ID; and how many wires it has selected. A GUI object's
    container answers it when it is an editor; tiles and views that are not editors do not, and
    their objects never show thumbs, wires or tags.

    The views find their host through their container (XfindHost); they never name the editor
    class, so every editor (and the test host) serves the same views.

    Message thread only.

    @see XGUIThumb, XGUISizableComponent, XGUIIO, XGUILink
*/
class XGUICanvasHost
{
public:
    virtual ~XGUICanvasHost() = default;

    /** The component the thumbs become children of; null while the editor has none. */
    virtual juce::Component* XgetCanvasComponent() = 0;

    /** Shows a view (a wire) on the canvas, above the blocks; the view stays owned by whoever
        made it (a wire by its source point view). */
    virtual void XaddChild (XGUIComponent* object) = 0;

    /** Takes a view off the canvas (and out of the selection); it is not deleted. */
    virtual void XremoveChild (XGUIComponent* object) = 0;

    /** The view of the child component with that component ID, or null. */
    virtual XGUIComponent* XgetChildComponent (unsigned short componentID) = 0;

    /** How many wires are selected on this canvas. */
    virtual int XgetNumSelectedLinks() = 0;

    /** True while the host builds the views of all its children at once (a project opening):
        a point view then places its wires without routing them, and the host routes every wire
        once, when both ends of all of them exist. */
    virtual bool XisBuildingViews() const   { return false; }

    /** The host of a GUI object's container, or null when the container is no editor. */
    static XGUICanvasHost* XfindHost (XBaseObject* container);
};
