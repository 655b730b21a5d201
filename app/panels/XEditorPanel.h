#pragma once

#include "editors/base/XEditorListener.h"
#include "editors/panel/XControlDisplay.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "gui/panels/XPanelListener.h"

class XBaseEditor;
class XBaseDevice;
class XCompilableComponent;
class XControlPanel;
class XMultiPageControlPanel;
class XExpandableControlPanelContainer;
class XProjectContainer;
class XSchematicContainer;

/**
    The title-bar panel that hosts one design editor in its scrollable content: it takes the
    editor (builds its views, listens to it, loads the grid), follows its size and the zoom,
    scrolls while something is dragged near an edge, saves through its panel listeners and
    passes the editor state (mode, editing, highlights, selection) on.

    Double-clicks in the editor ask it to open child panels over its content: editor panels for
    containers (one editor, or pages), parameter panels of modules (loaded from the embedded
    "Quelta_<name>_xml" page of the module and expanded to its channels) and the control pages
    of devices. Each child is kept in a table under the component it edits, so a second request
    shows the same panel again; closing only hides it. Mode, selection, highlights and layout
    are passed down to every child.

    Message thread only.

    @see XBaseEditor, XProjectEditorPanel
*/
class XEditorPanel : public XBaseTitleBarPanel,
                     public XPanelListener,
                     public XEditorListener,
                     public XControlPanelPageChangeListener
{
public:
    XEditorPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type);
    explicit XEditorPanel (XBaseTitleBarPanel* parent);

    /** Leaves the editor's listener lists and deletes it when the panel owns it. */
    ~XEditorPanel() override;

    //==============================================================================
    /** Hosts editor: clears the content, builds the editor's views and enables it. */
    virtual void XsetEditor (XBaseEditor* editor);

    /** Makes editor the hosted one (listeners, grid, zoom slider, size). */
    void xenableEditor (XBaseEditor* editor);

    /** Takes the hosted editor off the panel without deleting it. */
    void XclearEditor();

    XBaseEditor* XgetEditor() const noexcept                    { return editor; }

    //==============================================================================
    void XtitleButtonActionHandler (int buttonID) override;
    void XshowPanel() override;
    void XhidePanel() override;
    void XsetPanelSelected (XBaseTitleBarPanel* panel) override;
    void XsynchronizePanel3rdPartyControlDataFromNetwork() override;
    void XsetPanelComponentPresetHighlightState (unsigned short preset) override;
    void XsetPanelComponent3rdPartyControlConfigHighlightState() override;
    void XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID) override;
    void XsetContentModified() override;
    void XsetContentZoomScale (float zoom) override;
    void resized() override;

    //==============================================================================
    // XPanelListener (the panel's child panels)
    void XpanelSaveHandler (juce::Component*) override {}
    void XpanelCloseHandler (juce::Component* panel) override;
    void XpanelSelectedRequestHandler (juce::Component* panel) override;
    void XpanelPresetModifiedRequestHandler (unsigned short preset) override;

    //==============================================================================
    // XEditorListener
    void XeditContainerRequest (unsigned short, QueltaContainerComponentType, XBaseContainer*, int) override;
    void XdestroyContainerEditorRequest (unsigned short id, XBaseContainer*) override;
    void XeditDSPParameterRequest (unsigned short, XDSPModuleComponent*) override;
    void XeditAWDSPParameterRequest (unsigned short, XAWDSPModuleComponent*) override;
    void XeditSimpleDSPDeviceParameterRequest (unsigned short, XBaseDevice*, juce::String&, XDSPModuleComponent*) override;
    void XeditDSPMicPreParameterRequest (unsigned short, juce::String&, XDSPModuleComponent*, XDSPModuleComponent*,
                                         XDSPModuleComponent*) override;
    void XeditSystemMIPsRequest (unsigned short, XDSPModuleComponent*, XDSPModuleComponent*) override;
    void XdestroyDSPCTLParameterEditorRequest (unsigned short id) override;
    void XcheckDSPCTLParameterEditorOpenedRequest (unsigned short id, bool& opened) override;
    void XeditCTLParameterRequest (unsigned short, XCTLModuleComponent*) override;
    void XeditDeviceControlContainerRequest (unsigned short, XBaseDevice*) override;
    void XdestroyDeviceControlContainerRequest (unsigned short id, XBaseDevice*) override;
    void XeditComponentRemoveRequest (unsigned short id) override;
    void XeditorResized (int width, int height) override;
    void XeditorDragAndDropMousePosition (int x, int y) override;

    //==============================================================================
    // XControlPanelPageChangeListener (page buttons of the child control panels)
    void XpageChangeRequestHandler (const juce::String& pageName) override;
    void XpageLogoutRequestHandler() override {}
    void XpanelLogoutRequestHandler() override {}

    //==============================================================================
    /** Builds a module parameter panel from the embedded page "Quelta_" + baseName + "_xml"
        expanded for the modules (the first one gives counts and labels); null when there is no
        editor, no module or no such page. The caller titles and shows it. */
    XControlPanel* XcreateChildControlPanel (unsigned short id, int firstX, int firstY, const juce::String& baseName,
                                             juce::Array<XCompilableComponent*>& modules);

    /** Expands a loaded module page as a parameter panel shows it: for the inputs, outputs and
        bands of the first module (for a simple DSP device's module, the device's own points).
        A page for several modules first loses the controls, and the labels ("MN"), of module
        definitions none of them has: one mic/line-pre page serves models whose hardware
        modules differ. */
    static void XexpandModulePage (XExpandableControlPanelContainer& page, juce::Array<XCompilableComponent*>& modules,
                                   XBaseDevice* device);

    /** The page "Quelta_<baseName>_xml" loaded and expanded (XexpandModulePage); null when the
        page cannot be made or loaded. */
    static std::unique_ptr<XExpandableControlPanelContainer> XloadModulePage (const juce::String& baseName,
                                                                              juce::Array<XCompilableComponent*>& modules,
                                                                              XBaseDevice* device);

    /** Deletes one child editor panel (by key) or one parameter panel with its page; true when
        there was one. */
    bool XdeleteChildEditorPanel (unsigned int key);
    bool XdeleteChildControlPanel (unsigned short id);
    bool XdeleteDeviceControlPanel (unsigned short id);

    /** Re-applies the live subscriptions of every child control panel for what can be seen. */
    void XrecheckChildControlPanelVisibility();

    /** Tiles the visible, untiled children inside this panel, top to bottom then left to
        right, as positions 1, 2, ... of the open child count (refused tiles are logged); the
        panel counts as tiled afterwards in any case. */
    void XtileChildPanels();

    /** Gives every tiled child back its place; nothing when not tiled. */
    void XuntileChildPanels();

    /** On a project title bar: untile shows while tiled; tile shows for 2 to 4 open children
        when none is maximised. */
    void XrefreshTileButtons();

    /** True when any child panel is maximised. */
    bool XisAnyChildPanelMaximized() const;

    /** The child panels, by key (component ID | type << 16) or component ID; null when none. */
    XEditorPanel* XgetChildEditorPanel (unsigned int key) const      { return childEditorPanels[(int) key]; }
    XControlPanel* XgetChildControlPanel (unsigned short id) const   { return childControlPanels[(int) id]; }
    XMultiPageControlPanel* XgetDeviceControlPanel (unsigned short id) const { return deviceControlPanels[(int) id]; }

    /** Every child panel (editor, parameter and device panels), for layout and tiling. */
    juce::Array<XBaseTitleBarPanel*> XgetChildPanels() const;

    /** The editor the user works in on this panel: that of its selected child editor panel
        while one is shown, else its own (a page panel: the current page's). */
    XBaseEditor* XgetEditorInFront() const;

    /** The first place of a new child panel, in panel coordinates, for a point (x, y) of the
        editor: scaled by the zoom below the title bar. */
    juce::Point<int> XtoPanelPosition (int x, int y) const;

    /** The size of a new child editor panel for a container of that size. */
    static juce::Point<int> XchildPanelSize (int containerWidth, int containerHeight);

    /** The editor's project, or null. */
    XProjectContainer* XgetEditedProject() const;

    //==============================================================================
    /** The view position the drag auto-scroll moves to for a pointer at (x, y) in editor
        coordinates: 20-pixel steps near an edge that can still scroll, kept inside the content. */
    static juce::Point<int> XautoScrollPosition (juce::Point<int> view, juce::Point<int> visible, juce::Point<int> content,
                                                 int x, int y, double zoom);

    bool ownsEditor = true;
    int openChildCount = 0;
    bool childrenTiled = false;

protected:
    /** Logs that a child editor panel is not available. */
    static void xnotAvailable (const juce::String& what);

    /** The title shows, the child shows (and is selected) and the open child count rises. */
    void xshowChild (XBaseTitleBarPanel* child, const juce::String* title);

    /** Gives the palette and the grid the editor in front on this panel (its selection, else
        its container), while the panel is on screen. */
    void xshowInSidePanels();

    /** The editor the user sees on this panel: its own (a page panel: the current page's). */
    virtual XBaseEditor* xeditorInFront() const     { return editor; }

    /** The preset and 3rd-party highlights and the periodic reads of a new child. */
    void xrefreshChild (XBaseTitleBarPanel* child);

    /** The physical device and generic parameter a child editing container gets online. */
    void xdeviceContextOf (XBaseContainer* container, long long& deviceID, XDeviceGenericParameterID*& parameter) const;

    /** The shared part of the module parameter requests. */
    void xeditModuleParameters (unsigned short id, XCompilableComponent* module, const juce::String& title,
                                const juce::String& logText, XBaseDevice* device);

    /** The parameter panel of a device that has no module of ours: the page all devices of its
        kind share, bound to the device alone. */
    void xeditSharedDevicePage (unsigned short id, XBaseDevice* device, const juce::String& title, const juce::String& baseName);

    /** The device's schematic when the module is its hardware module and the schematic names a
        mic/line-pre page and holds the page's other modules; null otherwise. */
    static XSchematicContainer* xmicPreSchematicOf (XBaseDevice* device, XDSPModuleComponent* module);

    /** The mic/line-pre page of a device opened from the device itself: the schematic's
        analogue input, system and hardware modules, online bound to the device. */
    void xeditDeviceMicPre (unsigned short id, XBaseDevice& device, XSchematicContainer& schematic, const juce::String& title);

    /** Expands an existing parameter panel's page again for the module. */
    void xreExpand (XControlPanel* panel, XCompilableComponent* module, XBaseDevice* device);

    /** Forgets a page left without a panel under that ID. */
    void xforgetOrphanPage (unsigned short id);

    /** The project control-logic schematic's panel kind: one editor. */
    static constexpr int C_controllerSchematicPanelKind = 4;

    /** Builds, registers and places the page of baseName; a page opened the first time (no
        stored size) is made wide enough for its window title. */
    XControlPanel* xbuildControlPanel (unsigned short id, int firstX, int firstY, const juce::String& baseName,
                                      juce::Array<XCompilableComponent*>& modules, XBaseDevice* device,
                                      const juce::String& title);

    double xzoom() const;
    void xlayoutEditor (double zoom);

    /** Builds the waiting views of the editor that the scroll window shows (see
        XSelectableDisplay::XbuildTwinsIn). */
    void xbuildViewsOnSight();

    XBaseEditor* editor = nullptr;

    juce::HashMap<int, XEditorPanel*> childEditorPanels { 101 };
    juce::HashMap<int, XBaseContainer*> childEditorContainers { 101 };
    juce::HashMap<int, XControlPanel*> childControlPanels { 101 };
    juce::HashMap<int, XExpandableControlPanelContainer*> controlPanelContainers { 101 };
    juce::HashMap<int, XBaseDevice*> controlPanelDevices { 101 };
    juce::HashMap<int, XMultiPageControlPanel*> deviceControlPanels { 101 };
    juce::HashMap<int, XBaseDevice*> deviceControlPanelDevices { 101 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEditorPanel)
};
