#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/widgets/XMouseFilterEventListener.h"
#include "gui/base/XGUIComponentListener.h"
#include "gui/blocks/XGUIRectangle.h"
#include "gui/panels/XSelectableDisplayListener.h"
#include "model/core/components/XComponent.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/core/containers/XContainerListener.h"

#include <unordered_map>
#include <vector>

class XGUIComponent;
class XGUISizableComponent;
class XGUIIO;

/**
    The canvas on which one model container is shown and selected: one GUI twin per child of the
    container (made through the factory from the child's GUI object type, kept in the display's
    own container part and following the model container's additions and removals), three
    selections (components, IO points, wires) plus the wires with a selected end, the rubber
    band, Ctrl-wheel zoom requests, the background popup hook and the preset writes of the
    selected objects. Editing itself (moves, deletion, clipboard, keys, drops) is XBaseEditor's.

    Wire views are recognised by their model (an XLink); they are not kept in the own container
    but belong to the point views that make them.

    Every child of the container gets a twin, whatever its display order: the twins are built
    in one stable sort of the children by display order, so gapped, repeated or negative orders
    (a damaged or hand-edited file) hide nothing.

    A display in a scrolled window may build its twins on sight (XsetBuildTwinsOnSight): only
    the twins of what shows, and of what is wired across it, are built; the others wait until
    their area shows (XbuildTwinsIn) or until something needs them all (XcompleteTwins: a change
    of the container, a change of mode, a rubber band, a look-up of a waiting twin). A waiting
    twin, once built, stands where the full build would have put it (display order) and gets
    the wires of the twins built before it.

    Message thread only. The one shared structure is the mouse-move event filter, whose pending
    event is written under the filter's own lock.

    @see XBaseEditor, XSelectableDisplayListener, XGUIComponentListener
*/
class XSelectableDisplay : public XBaseContainer,
                           public XComponent,
                           public XGUIComponentListener,
                           public XMouseFilterEventListener,
                           public XContainerListener,
                           public juce::Component,
                           public juce::Button::Listener,
                           public juce::DragAndDropContainer
{
public:
    /** Shows container (may be null: the display then stays empty). The twins are built later,
        by XinstantiateContainerGUIComponent, once the hosting panel has placed the display. */
    explicit XSelectableDisplay (XBaseContainer* container);

    /** Leaves the container's listener lists and the mouse filter, then deletes the twins. */
    ~XSelectableDisplay() override;

    //==============================================================================
    bool XholdsChildren() const noexcept override                        { return true; }
    XUniqueName* XgetChildNameRegistry() const noexcept override         { return XgetNameRegistry(); }

    /** Stores the size when it changed (telling the own container's listeners) and sizes the
        display to it. */
    void XsetContainerSize (int width, int height) override;

    /** Takes a sizable twin into the own container and shows it on top; shows a wire view on
        top without keeping it; anything else is logged and skipped. */
    void XaddChild (XBaseObject* object) override;

    /** Takes a twin off the display (a sizable twin is deleted with its entry); a wire view is
        only taken off the screen. */
    void XremoveChild (XBaseObject* object) override;
    using XBaseContainer::XremoveChild;

    //==============================================================================
    /** Builds the twins of every child of the container, in display order, then re-connects
        their wires (with XsetBuildTwinsOnSight, lets every twin wait instead). */
    virtual void XinstantiateContainerGUIComponent();

    /** With on, the next XinstantiateContainerGUIComponent builds no twin: each waits for
        XbuildTwinsIn or XcompleteTwins. For a display a scrolled window shows a part of. */
    void XsetBuildTwinsOnSight (bool on) noexcept                         { buildTwinsOnSight = on; }

    /** Builds the waiting twins of the children within area (this display's coordinates,
        widened by C_sightMargin), and of both ends of every wire whose route crosses it, so
        that every wire drawn there is whole. */
    void XbuildTwinsIn (juce::Rectangle<int> area);

    /** Builds every waiting twin. */
    void XcompleteTwins();

    /** Whether any twin waits to be built. */
    bool XhasWaitingTwins() const noexcept                                { return numWaiting > 0; }

    /** How far around the shown area twins are built, in display pixels. */
    static constexpr int C_sightMargin = 200;

    /** The child with that component ID (a waiting twin is built first, with all the others). */
    XBaseObject* XgetChildComponent (unsigned short componentID) override;

    /** Stores the mode and passes it with the drag-and-drop flag to every twin. */
    virtual void XsetGUIContainerMode (QueltaGUIOperatingMode mode);

    virtual void XsetSupportDragAndDrop (bool support)                   { supportDragAndDrop = support; }

    /** Fills the background popup; true when it is to be shown. Nothing here. */
    virtual bool XprepareDisplayPopup (juce::PopupMenu* menu);

    /** Carries out a background popup choice; 0 is a dismissal, any other ID is logged here. */
    virtual void XperformDisplayPopupAction (int id);

    /** Deselects every component, IO point and wire; no notification. */
    void xdeSelectAll();

    /** Tells the listeners that this display is the active one. */
    void xsetDisplaySelected();

    //==============================================================================
    // XGUIComponentListener
    void XguiAutoSelectNewlyCreatedComponentRequestHandler (bool on) override   { autoSelectNewComponent = on; }
    void XguiContainerMultiObjectUndo (bool open) override;
    void XguiStartSelectRequestHandler() override {}
    void XguiEndSelectRequestHandler() override {}

    void XguiComponentDeSelectRequestHandler (XBaseObject* object) override;
    void XguiComponentSingleSelectRequestHandler (XBaseObject* object) override;
    void XguiComponentMultipleSelectRequestHandler (XBaseObject* object) override;
    void XguiComponentToggleSelectRequestHandler (XBaseObject* object) override;
    void XguiIODeSelectRequestHandler (XBaseObject* io) override;
    void XguiIOSingleSelectRequestHandler (XBaseObject* io) override;
    void XguiIOMultipleSelectRequestHandler (XBaseObject* io) override;
    void XguiIOToggleSelectRequestHandler (XBaseObject* io) override;
    void XguiLinkDeSelectRequestHandler (XBaseObject* link) override;
    void XguiLinkSingleSelectRequestHandler (XBaseObject* link) override;
    void XguiLinkMultipleSelectRequestHandler (XBaseObject* link) override;
    void XguiLinkToggleSelectRequestHandler (XBaseObject* link) override;
    void XguiLinkStartEndSelectRequestHandler (XBaseObject* link) override;
    void XguiLinkStartEndDeSelectRequestHandler (XBaseObject* link) override;

    void XguiComponentDoubleClickRequestHandler (XBaseObject*) override {}
    void XguiComponentSpecialActionRequestHandler (XBaseObject*, QueltaGUIAction) override {}
    void XguiComponentDestroyChildEditorRequestHandler (XBaseObject*) override {}
    void XguiComponentCheckChildEditorOpenedHandler (XBaseObject*, bool& opened) override  { opened = false; }

    void XguiComponentClearSelectionHandler (XBaseObject* object) override;
    void XguiComponentClearIOSelectionHandler (XBaseObject* object) override;
    void XguiComponentClearLinkSelectionHandler (XBaseObject* object) override;

    void XguiComponentDanteConnectionRequestHandler (XBaseObject*, int, int) override {}
    void XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject*, int, int, XBaseObject*& found) override { found = nullptr; }
    void XguiComponentParentContainerRepaintRequestHandler() override          { repaint(); }
    void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& out) override;
    void XguiComponentGainFocusRequestHandler() override                       { xsetDisplaySelected(); }

    void XguiComponentStartMoveResizeRequestHandler() override {}
    void XguiComponentEndMoveResizeRequestHandler() override {}
    void XguiComponentDragRequestHandler (int, int, int, int) override {}
    void XguiComponentDeleteRequestHandler() override {}
    void XguiComponentCopyRequestHandler() override {}
    void XguiComponentPasteRequestHandler() override {}
    void XguiComponentMoveToTopRequestHandler() override {}
    void XguiComponentMoveToBackRequestHandler() override {}
    void XguiComponentCopyValueToPresetRequestHandler (unsigned short preset) override;
    void XguiComponentRemovePresetRequestHandler (unsigned short preset) override;

    //==============================================================================
    /** Type 2 redraws the rubber band; other types are ignored here. */
    void XmouseFilterEventHandler (QueltaMouseEventType type, int x, int y, int dx, int dy) override;

    //==============================================================================
    // XContainerListener
    void XchildAddedHandler (XBaseObject* child) override;
    void XchildRemovedHandler (XBaseObject* child) override;
    void XcontainerSizeChangedHandler (int width, int height) override;
    void XcontainerBackgroundChangedHandler (juce::String&, juce::String&) override {}
    void XcontainerUndoOperationStart() override;
    void XcontainerUndoOperationEnd() override                                  { autoSelectNewComponent = false; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button*) override {}
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** A change of the shown project: marks the display modified and passes the change on. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    /** Panel registration (each panel once); called the last registered first. */
    void XaddDisplayListener (XSelectableDisplayListener* listener);
    void XremoveDisplayListener (XSelectableDisplayListener* listener);

    /** The shown container, or null. */
    XBaseContainer* XgetDataContainer() const noexcept                   { return dataContainer; }

    /** The twin showing the model child with that component ID, or null. */
    XGUIComponent* XgetTwinOf (unsigned short componentID);

    /** The object as a wire view (a GUI object whose model is a link), or null. */
    static XGUIComponent* XasLinkView (XBaseObject* object);

    /** The pasted, dropped or moved position on the 10-pixel lattice (toward zero). */
    static int XsnapToLattice (int value) noexcept                       { return (value / 10) * 10; }

    //==============================================================================
    XBaseContainer* dataContainer = nullptr;
    QueltaGUIOperatingMode operatingMode = QueltaGUIOperatingModeEdit;
    bool supportDragAndDrop = true;
    bool autoSelectNewComponent = false;
    juce::Array<XGUISizableComponent*> selectedComponents;
    juce::Array<XGUIIO*> selectedIOs;
    juce::Array<XGUIComponent*> selectedLinks;
    juce::Array<XGUIComponent*> linkEndSelection;
    bool showTileBackground = false;
    bool useBlackTile = false;
    bool useBackgroundColour = false;
    juce::uint32 backgroundColour = 0;
    bool printMode = false;
    bool buildingViews = false;     // while XinstantiateContainerGUIComponent makes the twins
    int blockInsertIndex = -1;      // during that build, where the next block view goes (below the wires)
    XGUIRectangle rubberBand;
    int rubberBandArea[4] {};
    juce::Point<int> mouseDownPosition;

protected:
    /** Builds the wire views of a twin's points after all twins exist; false when a wire could
        not be shown. The wire views come with the point views' own wiring; nothing here. */
    virtual bool xreConnectTwinLinks (XGUIComponent* twin);

    /** Makes, initialises and shows the twin of one model child (null when it has none). */
    XGUIComponent* xcreateTwin (XBaseObject* child, bool building);

    /** A twin built after it waited, once its wires are connected: what the display applied to
        the twins built before it is applied to this one too. Nothing here. */
    virtual void xtwinBuiltOnSight (XGUIComponent&) {}

    template <typename Callback>
    void xcallDisplayListeners (Callback&& callback) { displayListeners.call (std::forward<Callback> (callback)); }

    /** Deletes every twin (and with them the wires their points own), leaving the listener lists
        first; the derived editors call it while their own parts still exist. */
    void xdeleteTwins();

    /** The rubber band's corners as last drawn. */
    void xsetRubberBand (int x, int y, int dx, int dy);

private:
    void xselect (XGUIComponent* object, bool state);
    void xlogNonGUIObject (const char* handler);

    /** The children in display order (ties in list order). */
    std::vector<XBaseObject*> xchildrenInDisplayOrder() const;

    /** Connects the wires of the built twins (all of them after a full build; else those of
        newTwins and those ending at them) and routes them. */
    void xconnectAndRouteWires (const juce::Array<XGUIComponent*>& newTwins, bool fullBuild);

    /** Builds the waiting twins at these places of twinOrder (ascending). */
    void xbuildWaitingTwins (const std::vector<int>& places);

    /** Where the twin of the child at this place of twinOrder goes among the toolkit's children:
        right above the nearest twin built before it in display order. */
    int xinsertIndexFor (int place);

    /** The index of the first child kept always on top (the wires), or the number of children. */
    int xfirstOnTopIndex() const;

    void xforgetWaitingTwins();

    juce::ListenerList<XSelectableDisplayListener> displayListeners;

    // Twins on sight: while any waits, every child in display order, the twin built for each
    // place (null while it waits or when it has none), which places wait, and how many
    // waiting children carry each component ID (a look-up of one builds them all).
    bool buildTwinsOnSight = false;
    std::vector<XBaseObject*> twinOrder;
    std::vector<XGUIComponent*> builtTwins;
    std::vector<bool> waiting;
    std::unordered_map<const XBaseObject*, int> placeOf;
    std::unordered_map<unsigned short, int> waitingIDs;
    int numWaiting = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSelectableDisplay)
};
