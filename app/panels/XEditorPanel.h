#pragma once

#include "editors/base/XEditorListener.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "gui/panels/XPanelListener.h"

class XBaseEditor;

/**
    The title-bar panel that hosts one design editor in its scrollable content: it takes the
    editor (builds its views, listens to it, loads the grid), follows its size and the zoom,
    scrolls while something is dragged near an edge, saves through its panel listeners and
    passes the editor state (mode, editing, highlights, selection) on.

    The child editor panels that double-clicks in the editor ask for (containers, DSP and
    control-logic modules, device control pages) need editors this build does not have: those
    requests are logged as not available.

    Message thread only.

    @see XBaseEditor, XProjectEditorPanel
*/
class XEditorPanel : public XBaseTitleBarPanel,
                     public XPanelListener,
                     public XEditorListener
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
    void XsetPanelSelected (XBaseTitleBarPanel* panel) override;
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
    void XdestroyContainerEditorRequest (unsigned short, XBaseContainer*) override {}
    void XeditDSPParameterRequest (unsigned short, XDSPModuleComponent*) override;
    void XeditAWDSPParameterRequest (unsigned short, XAWDSPModuleComponent*) override;
    void XeditSimpleDSPDeviceParameterRequest (unsigned short, XBaseDevice*, juce::String&, XDSPModuleComponent*) override;
    void XeditDSPMicPreParameterRequest (unsigned short, juce::String&, XDSPModuleComponent*, XDSPModuleComponent*,
                                         XDSPModuleComponent*) override;
    void XeditSystemMIPsRequest (unsigned short, XDSPModuleComponent*, XDSPModuleComponent*) override;
    void XdestroyDSPCTLParameterEditorRequest (unsigned short) override {}
    void XcheckDSPCTLParameterEditorOpenedRequest (unsigned short, bool&) override {}
    void XeditCTLParameterRequest (unsigned short, XCTLModuleComponent*) override;
    void XeditDeviceControlContainerRequest (unsigned short, XBaseDevice*) override;
    void XdestroyDeviceControlContainerRequest (unsigned short, XBaseDevice*) override {}
    void XeditComponentRemoveRequest (unsigned short) override {}
    void XeditorResized (int width, int height) override;
    void XeditorDragAndDropMousePosition (int x, int y) override;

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

    double xzoom() const;
    void xlayoutEditor (double zoom);

    XBaseEditor* editor = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEditorPanel)
};
