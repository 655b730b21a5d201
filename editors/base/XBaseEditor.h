#pragma once

#include <optional>

#include "editors/base/XEditorListener.h"
#include "editors/base/XSelectableDisplay.h"
#include "gui/base/XGUIComponent.h"
#include "gui/blocks/XGUICanvasHost.h"

class XProjectContainer;
class XSizableComponent;
class XObjectDefinition;
class XObjectPropertyDisplay;
class XComponentSelectionDisplay;

/**
    The base of every design editor: a selectable display that edits its container. It moves
    and resizes the selection on the 10-pixel lattice (mouse drags coalesced by the mouse-move
    event filter, arrow keys), one undo group per gesture; deletes, cuts, copies, pastes and
    undoes; brings the selection to the front or sends it to the back; turns double-clicks and
    special actions of its objects into requests to the hosting panel (XEditorListener); loads
    the property grid from the selection and switches the palette to the container's tree.

    The property grid and the palette belong to side panels of the console, above this layer:
    the console installs their displays with XinstallSidePanelDisplays at start-up. Without them
    the grid and palette steps are skipped.

    The clipboard (C_globalCopyBuffer) is one for the process: deep copies of the copied
    models, owned, replaced by the next copy and freed at shutdown (XclearCopyBuffer).

    Message thread only.

    @see XSelectableDisplay, XEditorListener, XDocumentEditor
*/
class XBaseEditor : public XSelectableDisplay,
                    public juce::DragAndDropTarget,
                    public XGUICanvasHost
{
public:
    explicit XBaseEditor (XBaseContainer* container);
    ~XBaseEditor() override;

    //==============================================================================
    /** Sets the editing state; the tile background shows while editing with drops allowed. */
    virtual void XsetEditingState (bool editingState);

    /** Adds a dropped or pasted model to the container; true when placed. */
    virtual bool XdropOrPasteComponentToContainer (XSizableComponent* component);

    /** The container's rows when it is a named container. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    bool isInterestedInDragSource (const SourceDetails&) override       { return false; }
    void itemDropped (const SourceDetails&) override                    {}
    void itemDragMove (const SourceDetails& details) override;

    /** The keyboard map; every key is consumed. */
    bool keyPressed (const juce::KeyPress& key) override;

    //==============================================================================
    void XinstantiateContainerGUIComponent() override;
    void XsetSupportDragAndDrop (bool support) override;
    bool XprepareDisplayPopup (juce::PopupMenu* menu) override;
    void XperformDisplayPopupAction (int item) override;
    void XguiEndSelectRequestHandler() override;
    void XguiComponentDoubleClickRequestHandler (XBaseObject* guiObject) override;
    void XguiComponentSpecialActionRequestHandler (XBaseObject* object, QueltaGUIAction action) override;
    void XguiComponentDestroyChildEditorRequestHandler (XBaseObject* guiObject) override;
    void XguiComponentCheckChildEditorOpenedHandler (XBaseObject* guiObject, bool& opened) override;
    void XguiComponentStartMoveResizeRequestHandler() override;
    void XguiComponentEndMoveResizeRequestHandler() override;
    void XguiComponentDragRequestHandler (int dx, int dy, int dw, int dh) override;
    void XguiComponentDeleteRequestHandler() override;
    void XguiComponentCopyRequestHandler() override                     { XcopySelectedDataModelComponents(); }
    void XguiComponentPasteRequestHandler() override                    { XpasteSelectedDataModelComponents(); }
    void XguiComponentMoveToTopRequestHandler() override;
    void XguiComponentMoveToBackRequestHandler() override;
    void XmouseFilterEventHandler (QueltaMouseEventType type, int a, int b, int c, int d) override;
    void XcontainerSizeChangedHandler (int width, int height) override;
    void XchildRemovedHandler (XBaseObject* child) override;
    void XcontainerUndoOperationEnd() override;
    void mouseUp (const juce::MouseEvent& event) override;

    juce::Component* XgetCanvasComponent() override                     { return this; }

    /** Wires shown on the canvas by their point views (owned by them) come and go here. */
    void XaddChild (XGUIComponent* object) override                     { XSelectableDisplay::XaddChild (static_cast<XBaseObject*> (object)); }
    void XremoveChild (XGUIComponent* object) override                  { XSelectableDisplay::XremoveChild (static_cast<XBaseObject*> (object)); }
    bool XisBuildingViews() const override                              { return buildingViews; }
    using XSelectableDisplay::XaddChild;
    using XSelectableDisplay::XremoveChild;

    /** The twin of the child with that component ID, or null. */
    XGUIComponent* XgetChildComponent (unsigned short componentID) override;

    int XgetNumSelectedLinks() override                                 { return selectedLinks.size(); }

    //==============================================================================
    /** Loads the grid from the selection (components, else wires, else IO points, else the
        container) and shows the container's palette tree. An editor that only makes pictures
        (printMode) leaves the grid and the palette to the editors on screen. */
    void xupdatePropertyEditor (bool editingState);

    /** Marks the twins whose model holds the preset (1000: none); twins built later too. */
    void XsetEditorComponentPresetHighlightState (unsigned short preset);

    /** Marks the twins whose model carries a 3rd-party control configuration; twins built
        later too. */
    void XsetEditorComponent3rdPartyControlConfigHighlightState();

    /** Replaces the clipboard with copies of the selected models. */
    void XcopySelectedDataModelComponents();

    /** Pastes the clipboard into the container as one undo group. */
    void XpasteSelectedDataModelComponents();

    /** Undoes the newest group of an undoable container and reloads the grid. */
    void XperformUndo();

    //==============================================================================
    void XaddEditorListener (XEditorListener* listener);
    void XremoveEditorListener (XEditorListener* listener);
    bool XhasEditorListener (XEditorListener* listener) const           { return editorListeners.contains (listener); }

    /** The console's grid and palette (either may be null). */
    static void XinstallSidePanelDisplays (XObjectPropertyDisplay* grid, XComponentSelectionDisplay* palette);

    /** Shutdown: deletes the clipboard's copies. */
    static void XclearCopyBuffer();

    /** The component ID a twin carries (its model's); juce::Component has a member of that name too. */
    static unsigned short XtwinID (const XGUIComponent* twin) noexcept;

    /** Applies one move event of the gesture (the arrow keys call it directly). */
    void xapplyMoveEvent (int dx, int dy, int dw, int dh);

    //==============================================================================
    bool showZoomSlider = false;
    XProjectContainer* project = nullptr;
    bool editing = true;
    juce::OwnedArray<XGUIRectangle> moveOutlines;
    juce::Array<juce::Rectangle<int>> moveOutlineStarts;
    bool simplifiedMove = false;
    int lastDelta[4] {};
    int groupBounds[8] {};
    int canvasWidth = 0;
    int canvasHeight = 0;
    int moveState = 0;

    static juce::OwnedArray<XBaseObject> C_globalCopyBuffer;
    static int C_nextPasteOffset;
    static XObjectPropertyDisplay* C_propertyDisplay;
    static XComponentSelectionDisplay* C_paletteDisplay;

    static constexpr int C_pasteItemID = 44;
    static constexpr int C_undoItemID = 45;

protected:
    template <typename Callback>
    void xcallEditorListeners (Callback&& callback) { editorListeners.call (std::forward<Callback> (callback)); }

    /** A wire with a selected end follows its moved ends. The wire view re-reads its ends here;
        routing is the wire view's business. */
    virtual void xfollowLinkEnds (XGUIComponent* link);

    /** Makes an object of the definition at the position snapped to the lattice, named after
        the definition, and drops it into the container as the new selection. Null, and nothing
        placed, when no object can be made or the container refuses it. */
    XSizableComponent* xplaceDefinition (const XObjectDefinition& definition, juce::Point<int> position);

    /** Renumbers the container's children 0 .. n-1 by display order, ties in list order. */
    void xrenumberDisplayOrders (bool markModified);

    /** A twin built on sight takes the highlights the others were given. */
    void xtwinBuiltOnSight (XGUIComponent& twin) override;

    /** Whether the grid shows the container's own rows while nothing is selected. An editor
        whose container has nothing for the user to set there answers false: the grid stays
        empty. */
    virtual bool xshowsContainerRows() const                            { return true; }

private:
    static void xapplyPresetHighlight (XGUIComponent& twin, unsigned short preset);
    static void xapply3rdPartyHighlight (XGUIComponent& twin);

    bool xisMovable (XGUISizableComponent* twin) const;
    void xcomputeGroupBounds();
    void xarrowKey (int dx, int dy);
    void xdeleteSelectedLink (XGUIComponent* link);

    juce::ListenerList<XEditorListener> editorListeners;

    // The highlights last given to the twins, for the twins built later.
    std::optional<unsigned short> highlightedPreset;
    bool thirdPartyHighlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseEditor)
};
