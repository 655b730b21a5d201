#pragma once

#include "gui/base/XGUIComponentListener.h"
#include "gui/networkview/XNetworkViewDisplayListener.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponentListener.h"
#include "model/physical/XPhysicalDeviceListener.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

class XNVDeviceGUIComponent;
class XPhysicalDeviceManager;

/**
    The canvas of the network view: one tile for every physical device of the registry, laid
    out left to right in rows that wrap at the view's width, below a header naming the
    computer's interfaces. It follows the registry as devices come, go and gain Dante
    components, keeps the selection of tiles, and turns the tiles' requests (remove an offline
    device, locate a device, open a control panel) into registry calls or calls of its own
    listeners.

    The display owns its tiles. A tile leaves the screen and the layout when its device goes;
    it is detached from the device at once (no listener of a deleted device remains) and deleted
    on the next pass of the message loop, since the removal may come from the tile's own menu.
    Tiles that come and go within one pass of the message loop (a start-up's device list, a
    burst of discoveries) share one layout on the next pass: appended tiles are placed after the
    last one, and the display's size is set once; a removal lays out every tile again, and so
    does a new view size (at once, through xlayoutChild).

    Message thread only (the registry calls its handlers there or under the message-thread lock).

    @see XNVDeviceGUIComponent, XNetworkViewPanel
*/
class XNetworkViewDisplay : public XNVDeviceGUIComponentListener,
                            public XPhysicalDeviceListener,
                            public XGUIComponentListener,
                            public juce::Component,
                            private juce::Timer,
                            private juce::AsyncUpdater
{
public:
    /** Builds the header from the settings' interface list and, with a registry, enters the
        display in its added and removed listeners. */
    explicit XNetworkViewDisplay (XPhysicalDeviceManager* registry);

    /** Leaves the registry's lists (when one was given) and deletes the tiles. */
    ~XNetworkViewDisplay() override;

    //==============================================================================
    /** Adds a tile (anything else is ignored): listeners and screen at once, its place with the
        next layout pass. */
    virtual void XaddChild (XBaseObject* object);

    /** Takes a tile out of the selection (telling the display listeners when it was selected),
        the listeners, the screen and the layout; it is
        detached from its device and deleted later. The other tiles move up with the next
        layout pass. */
    virtual void XremoveChild (XBaseObject* object);

    /** Places every tile again (a new view size, a removal). */
    virtual void xlayoutChild();

    /** Runs the layout pass that additions and removals left for the next pass of the message
        loop now, if one is waiting (for callers that read positions at once). */
    void XcompletePendingLayout();

    void XaddDisplayListener (XNetworkViewDisplayListener* listener);
    void XremoveDisplayListener (XNetworkViewDisplayListener* listener);

    /** The tiles in layout order, and the selection in selection order. */
    const juce::Array<XNVDeviceGUIComponent*>& XgetTiles() const noexcept     { return tiles; }
    const juce::Array<XNVDeviceGUIComponent*>& XgetSelection() const noexcept { return selection; }

    /** The tile of a device, or null. */
    XNVDeviceGUIComponent* XfindTile (XComponent* device) const;

    /** The header text. */
    juce::String XgetHeaderText() const                                     { return headerLabel.getText(); }

    /** The area the display is shown in; the panel sets it before asking for a layout. */
    int viewWidth = 0;
    int viewHeight = 0;

    //==============================================================================
    void XdeviceAddedHandler (XComponent* device) override;
    void XdeviceRemovedHandler (XComponent* device) override;
    void XdeviceDanteAddedHandler (XComponent* device) override;

    void XnvComponentDeleteRequestHandler (XBaseObject* tile) override;
    void XnvComponentOpenControlRequestHandler (XBaseObject* device, int x, int y) override;
    void XnvComponentLocateDeviceRequestHandler (XBaseObject* device) override;
    void XnvComponentSimpleDeviceOpenControlRequestHandler (XBaseObject* device, int x, int y) override;

    void XguiComponentSingleSelectRequestHandler (XBaseObject* object) override;
    void XguiComponentToggleSelectRequestHandler (XBaseObject* object) override;
    void XguiComponentDeSelectRequestHandler (XBaseObject* object) override;
    void XguiComponentClearSelectionHandler (XBaseObject*) override;
    void XguiComponentParentContainerRepaintRequestHandler() override;
    void XguiComponentCheckChildEditorOpenedHandler (XBaseObject*, bool& opened) override     { opened = false; }
    void XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject*, int, int, XBaseObject*& found) override { found = nullptr; }

    // Nothing else a tile may ask of an editor applies to the network view.
    void XguiAutoSelectNewlyCreatedComponentRequestHandler (bool) override {}
    void XguiContainerMultiObjectUndo (bool) override {}
    void XguiStartSelectRequestHandler() override {}
    void XguiEndSelectRequestHandler() override {}
    void XguiComponentMultipleSelectRequestHandler (XBaseObject*) override {}
    void XguiIODeSelectRequestHandler (XBaseObject*) override {}
    void XguiIOSingleSelectRequestHandler (XBaseObject*) override {}
    void XguiIOMultipleSelectRequestHandler (XBaseObject*) override {}
    void XguiIOToggleSelectRequestHandler (XBaseObject*) override {}
    void XguiLinkDeSelectRequestHandler (XBaseObject*) override {}
    void XguiLinkSingleSelectRequestHandler (XBaseObject*) override {}
    void XguiLinkMultipleSelectRequestHandler (XBaseObject*) override {}
    void XguiLinkToggleSelectRequestHandler (XBaseObject*) override {}
    void XguiLinkStartEndSelectRequestHandler (XBaseObject*) override {}
    void XguiLinkStartEndDeSelectRequestHandler (XBaseObject*) override {}
    void XguiComponentDoubleClickRequestHandler (XBaseObject*) override {}
    void XguiComponentSpecialActionRequestHandler (XBaseObject*, QueltaGUIAction) override {}
    void XguiComponentDestroyChildEditorRequestHandler (XBaseObject*) override {}
    void XguiComponentClearIOSelectionHandler (XBaseObject*) override {}
    void XguiComponentClearLinkSelectionHandler (XBaseObject*) override {}
    void XguiComponentDanteConnectionRequestHandler (XBaseObject*, int, int) override {}
    void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>&) override {}
    void XguiComponentGainFocusRequestHandler() override {}
    void XguiComponentStartMoveResizeRequestHandler() override {}
    void XguiComponentEndMoveResizeRequestHandler() override {}
    void XguiComponentDragRequestHandler (int, int, int, int) override {}
    void XguiComponentDeleteRequestHandler() override {}
    void XguiComponentCopyRequestHandler() override {}
    void XguiComponentPasteRequestHandler() override {}
    void XguiComponentMoveToTopRequestHandler() override {}
    void XguiComponentMoveToBackRequestHandler() override {}
    void XguiComponentCopyValueToPresetRequestHandler (unsigned short) override {}
    void XguiComponentRemovePresetRequestHandler (unsigned short) override {}

    //==============================================================================
    void paint (juce::Graphics&) override {}
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    /** Builds the header text from an interface list. */
    static juce::String XbuildHeaderText (const juce::StringArray& interfaces);

    /** Removes an offline device through the registry; a failure shows the warning box. */
    static void XremoveOfflineDevice (XNVDeviceGUIComponent& tile, XPhysicalDeviceManager* registry);

    /** True when the tile's device counts as offline (no device, no proxy, proxy offline). */
    static bool XisOffline (const XNVDeviceGUIComponent& tile);

    XPhysicalDeviceManager* XgetRegistry() const noexcept       { return registry; }

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;

    void xtellSelectionState();
    void xclearSelection();
    void xdropFromSelection (XNVDeviceGUIComponent* tile);
    void xplaceTile (XNVDeviceGUIComponent& tile);
    void xapplyDisplayBounds();
    void xrequestLayoutPass (bool everyTile);
    void xrunLayoutPass();
    static XNVDeviceGUIComponent* xasTile (XBaseObject* object);

    XPhysicalDeviceManager* registry = nullptr;
    juce::Label headerLabel;
    juce::ListenerList<XNetworkViewDisplayListener> displayListeners;
    juce::Array<XNVDeviceGUIComponent*> tiles;
    juce::OwnedArray<XNVDeviceGUIComponent> ownedTiles;
    juce::OwnedArray<XNVDeviceGUIComponent> retiredTiles;
    std::map<XComponent*, XNVDeviceGUIComponent*> tileByDevice;
    juce::Array<XNVDeviceGUIComponent*> selection;

    // Where the next appended tile goes (the state the layout left), and how many tiles, from
    // the first, that layout has placed.
    int nextX = 20, rowTop = 35, rowBottom = 20;
    int placedTiles = 0;

    // The layout pass waiting for the next pass of the message loop: appended tiles only, or
    // every tile (after a removal).
    bool layoutPending = false;
    bool fullLayoutPending = false;

    // Set while changes of one pass of the message loop go in with the display hidden.
    bool hiddenForChanges = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkViewDisplay)
};
