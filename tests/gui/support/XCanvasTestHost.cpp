#include "gui/support/XCanvasTestHost.h"

#include "gui/base/XGUIComponent.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XDocumentContainer.h"
#include "model/core/containers/XUndoableContainer.h"

namespace HVTest
{
    namespace
    {
        /** Moves go in whole lattice steps, as the editors' mouse filter hands them on. */
        int xsnap (int v) noexcept   { return (v >= 0 ? v + 5 : v - 5) / 10 * 10; }
    }

    XCanvasTestHost::XCanvasTestHost()
    {
        canvas.setSize (1920, 1080);
    }

    XCanvasTestHost::~XCanvasTestHost()
    {
        XclearViews();
    }

    void XCanvasTestHost::xlisten (XGUIComponent& view)
    {
        view.XaddGUIComponentListener (this);
    }

    int XCanvasTestHost::XshowContainer (XBaseContainer& container)
    {
        shown = &container;
        int made = 0;

        for (auto* child : container.XgetChildren())
        {
            auto* component = dynamic_cast<XComponent*> (child);

            if (component == nullptr || component->guiObjectID == QueltaObjectIDNone)
                continue;

            auto* view = dynamic_cast<XGUIComponent*> (component->XcreateGUIObject (this));

            if (view == nullptr)
                continue;

            blocks.add (view);
            xlisten (*view);

            if (auto* asComponent = dynamic_cast<juce::Component*> (view))
                canvas.addAndMakeVisible (asComponent);

            view->XinstantiateGUIChildObject();
            ++made;
        }

        // Once every block exists the wires find their far ends, then route where they have no route.
        for (auto* view : blocks)
            if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (view))
            {
                for (auto* point : block->outputViews)
                    if (point != nullptr)
                        point->XreConnectGUIIOLinks();

                for (auto* point : block->inputViews)
                    if (point != nullptr)
                        point->XreConnectGUIIOLinks();
            }

        for (auto* wire : XgetWires())
            wire->XinstantiateGUIChildObject();

        xfitDocument();
        return made;
    }

    void XCanvasTestHost::XclearViews()
    {
        selection.clear();

        for (auto* view : blocks)
            view->XunInstantiateGUIChildObject();

        for (auto* view : blocks)
            view->XdisconnectGUIComponent();

        blocks.clear();
        onCanvas.clear();
        shown = nullptr;
    }

    XGUIConnectivityComponent* XCanvasTestHost::XgetBlock (unsigned short componentID)
    {
        return dynamic_cast<XGUIConnectivityComponent*> (XgetChildComponent (componentID));
    }

    juce::Array<XGUILink*> XCanvasTestHost::XgetWires()
    {
        juce::Array<XGUILink*> wires;

        for (auto* object : onCanvas)
            if (auto* wire = dynamic_cast<XGUILink*> (object))
                wires.add (wire);

        return wires;
    }

    //==============================================================================
    void XCanvasTestHost::XaddChild (XGUIComponent* object)
    {
        if (object == nullptr)
            return;

        if (auto* asComponent = dynamic_cast<juce::Component*> (object))
            canvas.addAndMakeVisible (asComponent);

        if (object->XgetNumGUIComponentListeners() == 0)
            xlisten (*object);

        onCanvas.addIfNotAlreadyThere (object);

        if (autoSelect)
            xselectAlso (object);
    }

    void XCanvasTestHost::XremoveChild (XGUIComponent* object)
    {
        if (object == nullptr)
            return;

        xforget (object);
        onCanvas.removeAllInstancesOf (object);
        object->XremoveGUIComponentListener (this);

        if (auto* asComponent = dynamic_cast<juce::Component*> (object))
            canvas.removeChildComponent (asComponent);
    }

    XGUIComponent* XCanvasTestHost::XgetChildComponent (unsigned short componentID)
    {
        for (auto* view : blocks)
            if (view->model != nullptr && view->model->componentID == componentID)
                return view;

        return nullptr;
    }

    int XCanvasTestHost::XgetNumSelectedLinks()
    {
        int count = 0;

        for (auto* object : selection)
            if (dynamic_cast<XGUILink*> (object) != nullptr)
                ++count;

        return count;
    }

    //==============================================================================
    void XCanvasTestHost::XclearSelection()
    {
        auto previous = selection;
        selection.clear();

        for (auto* object : previous)
            object->XsetSelectState (false);
    }

    void XCanvasTestHost::XselectOnly (XGUIComponent* object)
    {
        xselectSingle (object);
    }

    void XCanvasTestHost::xselectSingle (XBaseObject* object)
    {
        auto* view = dynamic_cast<XGUIComponent*> (object);

        if (view == nullptr)
            return;

        if (selection.size() == 1 && selection.getFirst() == view)
            return;

        XclearSelection();
        selection.add (view);
        view->XsetSelectState (true);
    }

    void XCanvasTestHost::xselectAlso (XBaseObject* object)
    {
        auto* view = dynamic_cast<XGUIComponent*> (object);

        if (view == nullptr || selection.contains (view))
            return;

        selection.add (view);
        view->XsetSelectState (true);
    }

    void XCanvasTestHost::xtoggle (XBaseObject* object)
    {
        auto* view = dynamic_cast<XGUIComponent*> (object);

        if (view == nullptr)
            return;

        if (selection.contains (view))
            xdeselect (view);
        else
            xselectAlso (view);
    }

    void XCanvasTestHost::xdeselect (XBaseObject* object)
    {
        auto* view = dynamic_cast<XGUIComponent*> (object);

        if (view == nullptr || ! selection.contains (view))
            return;

        selection.removeAllInstancesOf (view);
        view->XsetSelectState (false);
    }

    void XCanvasTestHost::xforget (XBaseObject* object)
    {
        selection.removeAllInstancesOf (dynamic_cast<XGUIComponent*> (object));
    }

    void XCanvasTestHost::XrubberBand (int left, int top, int right, int bottom, bool fullyInside)
    {
        XclearSelection();

        for (auto* view : blocks)
            if (view->XcheckMultipleSelect (left, top, right, bottom, fullyInside))
                if (auto* sizable = dynamic_cast<XGUISizableComponent*> (view))
                {
                    const auto inside = left <= sizable->x && sizable->x + sizable->width <= right
                                        && top <= sizable->y && sizable->y + sizable->height <= bottom;

                    if (inside || ! fullyInside)
                        xselectAlso (view);
                }
    }

    void XCanvasTestHost::XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& selected)
    {
        for (auto* object : selection)
            selected.add (object);
    }

    //==============================================================================
    void XCanvasTestHost::XguiContainerMultiObjectUndo (bool open)
    {
        auto* undoable = dynamic_cast<XUndoableContainer*> (shown);

        if (undoable == nullptr)
            return;

        if (open)
        {
            undoable->XpushUndoBufferStart();
            undoable->groupOpen = true;
            ++undoGroupsOpened;
        }
        else
        {
            undoable->groupOpen = false;
        }
    }

    void XCanvasTestHost::XguiComponentStartMoveResizeRequestHandler()
    {
        if (moving)
            return;

        moving = true;

        for (auto* object : juce::Array<XGUIComponent*> (selection))
            object->XstartMoveResize();
    }

    void XCanvasTestHost::XguiComponentDragRequestHandler (int dx, int dy, int dw, int dh)
    {
        if (! moving)
            XguiComponentStartMoveResizeRequestHandler();

        const auto sx = xsnap (dx), sy = xsnap (dy), sw = xsnap (dw), sh = xsnap (dh);

        for (auto* object : juce::Array<XGUIComponent*> (selection))
            object->XdragMoveResize (sx, sy, sw, sh, true);

        for (auto* object : juce::Array<XGUIComponent*> (selection))
            if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (object))
                block->XfollowLinks();
    }

    void XCanvasTestHost::XguiComponentEndMoveResizeRequestHandler()
    {
        if (! moving)
            return;

        moving = false;

        for (auto* object : juce::Array<XGUIComponent*> (selection))
            object->XendMoveResize();

        for (auto* object : juce::Array<XGUIComponent*> (selection))
            if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (object))
                block->XfollowLinks();

        xfitDocument();
    }

    void XCanvasTestHost::xfitDocument()
    {
        // Blocks may have grown to hold their points: the document's extent follows, as in the editors.
        if (auto* document = dynamic_cast<XDocumentContainer*> (shown))
            document->XresizeDocumentContainerBasedOnChild();
    }

    void XCanvasTestHost::XguiComponentDeleteRequestHandler()
    {
        juce::Array<XLink*> links;

        for (auto* object : selection)
            if (auto* wire = dynamic_cast<XGUILink*> (object))
                if (auto* link = wire->XgetLinkModel())
                    links.add (link);

        if (links.isEmpty())
            return;

        XguiContainerMultiObjectUndo (true);

        for (auto* link : links)
        {
            if (auto* source = link->XgetSourcePoint())
                source->XnotifyLinkRemoved (link);

            link->XdisconnectComponent();

            if (! link->undoHeld)
                delete link;
        }

        XguiContainerMultiObjectUndo (false);
    }
}
