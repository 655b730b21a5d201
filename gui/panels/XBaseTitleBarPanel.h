#pragma once

#include "foundation/widgets/titlebar/XTitleBar.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/QueltaGUITypes.h"
#include "gui/panels/XPanelListener.h"
#include "gui/panels/XSelectableDisplayListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XComponentEditingAttributes;
class XDeviceGenericParameterID;

/**
    The frame of every panel of the main window: a title bar (by title-bar type) over a scroll
    window holding the content component, a 2-pixel border and, for a panel nested in another,
    a resize border. It turns its title bar's events into moves (in steps of 10 pixels),
    maximize and restore, selection and zoom, and reports close, save, selection and preset
    changes to its panel listeners. A nested panel keeps its position, size and zoom in the
    bound editing attributes while in design mode, so they are saved with the project.

    Positions and sizes are clamped, never refused: a panel stays wholly inside its parent and at
    least 120 x 50.

    Message thread only.

    @see XTitleBar, XPanelListener
*/
class XBaseTitleBarPanel : public XTitleBarListener,
                           public XSelectableDisplayListener,
                           public juce::Component,
                           public juce::ChangeListener
{
public:
    explicit XBaseTitleBarPanel (XBaseTitleBarPanel* parent);
    XBaseTitleBarPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type);
    ~XBaseTitleBarPanel() override;

    //==============================================================================
    void XtitleDragStartHandler() override;
    void XtitleDragEndHandler() override;
    void XtitleDragEventHandler (int dx, int dy) override;
    void XtitleDoubleClickedHandler() override {}
    void XtitleSelectedHandler() override;
    void XtitleButtonActionHandler (int buttonID) override;
    void XtitleComboBoxActionHandler (int) override {}
    void XtitleZoomScaleChangedHandler (double scale) override;

    //==============================================================================
    virtual void XshowPanel();
    virtual void XhidePanel();
    virtual void XsetSelectState (bool selectedState);
    virtual void XsetPanelSelected (XBaseTitleBarPanel* panel);
    virtual void XsetPanelComponentPresetHighlightState (unsigned short) {}
    virtual void XsetPanelComponent3rdPartyControlConfigHighlightState() {}
    virtual void XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID);
    virtual void XsynchronizePanel3rdPartyControlDataFromNetwork() {}
    virtual void XsetContentModified() {}
    virtual void XsetContentZoomScale (float zoom);

    //==============================================================================
    void XdisplaySelectedRequest (XBaseContainer* container) override;
    void XdisplayPresetModifiedRequest (unsigned short preset) override;
    void XdisplaySwipeRequest (QueltaSwipeType) override {}
    void XdisplayZoomChangeRequest (float delta) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    //==============================================================================
    void XaddPanelListener (XPanelListener* listener);
    void XremovePanelListener (XPanelListener* listener);

    /** Sets the title bar's title and repaints it. */
    void XsetPanelName (const juce::String& name);

    /** Places the panel, clamped into its parent; in design mode the bound editing attributes
        follow (with the size asked for, not the part the parent has room for) and a change
        marks the content modified. */
    void XsetSizeAndPosition (int newX, int newY, int newWidth, int newHeight);

    /** Recomputes the largest size the parent allows and fits the panel into it: a panel that
        was given more than its parent has room for shows what fits and grows back to the size
        it was given once the parent has room again. */
    void XupdateMaximumPanelSize();

    /** Tiles the panel as position m of n (2 to 4) open children; refused (and logged) when
        maximized, top level or out of range. */
    void XtilePanel (int count, int position);

    /** Places a tiled panel in its tile; nothing when not tiled. */
    void XrepositionTilePanel();

    /** Leaves tile mode and returns to the normal bounds (the owner calls it per child). */
    void XleaveTileMode();

    /** Binds the editing attributes the panel keeps its place in (not owned; null unbinds). */
    void XsetEditingAttributes (XComponentEditingAttributes* attributes) noexcept { editingAttributes = attributes; }

    //==============================================================================
    int XgetTitleBarType() const noexcept                   { return titleBarType; }
    XTitleBar* XgetTitleBar() const noexcept                { return titleBar.get(); }
    XScrollWindow& XgetScrollWindow() noexcept              { return *scrollWindow; }
    juce::Component& XgetContentComponent() noexcept        { return *contentComponent; }
    XBaseTitleBarPanel* XgetParentPanel() const noexcept    { return parentPanel; }
    juce::ResizableBorderComponent* XgetResizeBorder() const noexcept { return resizeBorder.get(); }
    QueltaGUIOperatingMode XgetOperatingMode() const noexcept { return operatingMode; }
    long long XgetAssociatedDevice() const noexcept         { return associatedDevice; }
    XDeviceGenericParameterID* XgetGenericParameterID() const noexcept { return genericParameterID; }
    bool XisHidden() const noexcept                         { return hidden; }
    /** True when neither this panel nor any of its ancestor panels is hidden. */
    bool XisShownWithAncestors() const noexcept;
    bool XisSelected() const noexcept                       { return selected; }
    bool XisMaximized() const noexcept                      { return maximized; }
    bool XisTiled() const noexcept                          { return tiled; }
    bool XisDragging() const noexcept                       { return dragging; }
    juce::Rectangle<int> XgetNormalBounds() const noexcept  { return { normalX, normalY, normalW, normalH }; }
    juce::Point<int> XgetMaximumSize() const noexcept       { return { maximumW, maximumH }; }
    juce::Point<int> XgetTileSize() const noexcept          { return { tileW, tileH }; }

    static constexpr int C_minimumWidth = 120;
    static constexpr int C_minimumHeight = 50;

protected:
    /** Content insets that derived panels reserve for parts of their own. */
    int leftInset = 0;
    int topInset = 0;

    /** Calls every panel listener, the last registered first. */
    template <typename Callback>
    void xcallPanelListeners (Callback&& callback) { panelListeners.call (std::forward<Callback> (callback)); }

    /** Height of the own title bar and the top of the area below it. */
    int xtitleHeight() const noexcept;

    /** The content top of the parent's type, or of the own type without a parent. */
    int xparentContentTop() const noexcept;

    bool xeditingAttributesFollow() const noexcept;

private:
    void xinitializePanel (XBaseTitleBarPanel* parent);
    void xrestoreFromMaximized();
    void xapplyNormalBounds();

    int titleBarType = QueltaTitleBarTypesGeneric;
    std::unique_ptr<juce::Component> contentComponent;
    std::unique_ptr<XScrollWindow> scrollWindow;
    std::unique_ptr<XTitleBar> titleBar;
    XBaseTitleBarPanel* parentPanel = nullptr;
    QueltaGUIOperatingMode operatingMode = QueltaGUIOperatingModeEdit;
    long long associatedDevice = 0;
    XDeviceGenericParameterID* genericParameterID = nullptr;
    bool hidden = false, selected = false, maximized = false, tiled = false;
    juce::ListenerList<XPanelListener> panelListeners;
    XComponentEditingAttributes* editingAttributes = nullptr;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizeBorder;
    int normalX = 0, normalY = 0, normalW = 400, normalH = 400;
    // The size the panel was given or dragged to (0: none yet); a small parent shows less of it.
    int wantedW = 0, wantedH = 0;
    bool fittingIntoParent = false;
    int maximumW = 400, maximumH = 400;
    int maximumBottom = 420;
    int tileW = 400, tileH = 400;
    bool draggable = false;
    int tileCount = 0, tilePosition = 0;
    bool dragging = false;
    int dragOriginX = 0, dragOriginY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseTitleBarPanel)
};
