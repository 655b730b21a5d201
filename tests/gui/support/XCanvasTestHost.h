#pragma once

#include "gui/base/XGUIComponentListener.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "model/core/components/XComponent.h"

class XBaseContainer;
class XGUIComponent;
class XGUIConnectivityComponent;
class XGUILink;
class XGUIIO;

namespace HVTest
{
    /**
        The least editor the canvas views need, for the tests and the canvas harness: a host
        (canvas, children by component ID, selected-wire count) and the listener of every view
        it shows. It keeps single, toggle and rubber-band selection of blocks, points and
        wires, moves the selection in 10-pixel steps (the wires re-anchor as the blocks move)
        and deletes the selected wires in one undo group.

        It builds the block views of a container's children through the factory and then ties
        the wires to their destination points, as the editors do.

        Message thread only.
    */
    class XCanvasTestHost : public XComponent,
                            public XGUICanvasHost,
                            public XGUIComponentListener
    {
    public:
        XCanvasTestHost();
        ~XCanvasTestHost() override;

        /** Makes the views of every child of the container that names one, places them on the
            canvas and reconnects the wires; the number of views made. */
        int XshowContainer (XBaseContainer& container);

        /** Removes and deletes every view. */
        void XclearViews();

        /** The block view of a component ID, or null. */
        XGUIConnectivityComponent* XgetBlock (unsigned short componentID);

        /** Selection in the order it was made. */
        const juce::Array<XGUIComponent*>& XgetSelection() const noexcept   { return selection; }
        void XclearSelection();
        void XselectOnly (XGUIComponent* object);

        /** The rubber band over the canvas (inclusive bounds). */
        void XrubberBand (int left, int top, int right, int bottom, bool fullyInside);

        /** Every wire view on the canvas. */
        juce::Array<XGUILink*> XgetWires();

        //==============================================================================
        juce::Component* XgetCanvasComponent() override     { return &canvas; }
        void XaddChild (XGUIComponent* object) override;
        void XremoveChild (XGUIComponent* object) override;
        XGUIComponent* XgetChildComponent (unsigned short componentID) override;
        int XgetNumSelectedLinks() override;

        //==============================================================================
        void XguiAutoSelectNewlyCreatedComponentRequestHandler (bool on) override   { autoSelect = on; }
        void XguiContainerMultiObjectUndo (bool open) override;
        void XguiStartSelectRequestHandler() override {}
        void XguiEndSelectRequestHandler() override {}
        void XguiComponentDeSelectRequestHandler (XBaseObject* object) override     { xdeselect (object); }
        void XguiComponentSingleSelectRequestHandler (XBaseObject* object) override { xselectSingle (object); }
        void XguiComponentMultipleSelectRequestHandler (XBaseObject* object) override { xselectAlso (object); }
        void XguiComponentToggleSelectRequestHandler (XBaseObject* object) override { xtoggle (object); }
        void XguiIODeSelectRequestHandler (XBaseObject* io) override                { xdeselect (io); }
        void XguiIOSingleSelectRequestHandler (XBaseObject* io) override            { xselectSingle (io); }
        void XguiIOMultipleSelectRequestHandler (XBaseObject* io) override          { xselectAlso (io); }
        void XguiIOToggleSelectRequestHandler (XBaseObject* io) override            { xtoggle (io); }
        void XguiLinkDeSelectRequestHandler (XBaseObject* link) override            { xdeselect (link); }
        void XguiLinkSingleSelectRequestHandler (XBaseObject* link) override        { xselectSingle (link); }
        void XguiLinkMultipleSelectRequestHandler (XBaseObject* link) override      { xselectAlso (link); }
        void XguiLinkToggleSelectRequestHandler (XBaseObject* link) override        { xtoggle (link); }
        void XguiLinkStartEndSelectRequestHandler (XBaseObject*) override {}
        void XguiLinkStartEndDeSelectRequestHandler (XBaseObject*) override {}
        void XguiComponentDoubleClickRequestHandler (XBaseObject*) override {}
        void XguiComponentSpecialActionRequestHandler (XBaseObject*, QueltaGUIAction) override {}
        void XguiComponentDestroyChildEditorRequestHandler (XBaseObject*) override {}
        void XguiComponentCheckChildEditorOpenedHandler (XBaseObject*, bool& opened) override   { opened = false; }
        void XguiComponentClearSelectionHandler (XBaseObject* object) override          { xforget (object); }
        void XguiComponentClearIOSelectionHandler (XBaseObject* object) override        { xforget (object); }
        void XguiComponentClearLinkSelectionHandler (XBaseObject* object) override      { xforget (object); }
        void XguiComponentDanteConnectionRequestHandler (XBaseObject*, int, int) override {}
        void XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject*, int, int, XBaseObject*& found) override   { found = nullptr; }
        void XguiComponentParentContainerRepaintRequestHandler() override   { canvas.repaint(); }
        void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& selected) override;
        void XguiComponentGainFocusRequestHandler() override {}
        void XguiComponentStartMoveResizeRequestHandler() override;
        void XguiComponentEndMoveResizeRequestHandler() override;
        void XguiComponentDragRequestHandler (int dx, int dy, int dw, int dh) override;
        void XguiComponentDeleteRequestHandler() override;
        void XguiComponentCopyRequestHandler() override {}
        void XguiComponentPasteRequestHandler() override {}
        void XguiComponentMoveToTopRequestHandler() override {}
        void XguiComponentMoveToBackRequestHandler() override {}
        void XguiComponentCopyValueToPresetRequestHandler (unsigned short) override {}
        void XguiComponentRemovePresetRequestHandler (unsigned short) override {}

        juce::Component canvas;
        XBaseContainer* shown = nullptr;
        bool autoSelect = false;
        int undoGroupsOpened = 0;
        bool moving = false;

    private:
        void xselectSingle (XBaseObject* object);
        void xselectAlso (XBaseObject* object);
        void xtoggle (XBaseObject* object);
        void xdeselect (XBaseObject* object);
        void xforget (XBaseObject* object);
        void xlisten (XGUIComponent& view);
        void xfitDocument();

        juce::OwnedArray<XGUIComponent> blocks;
        juce::Array<XGUIComponent*> selection;
        juce::Array<XGUIComponent*> onCanvas;
    };
}
