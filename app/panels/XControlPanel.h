#pragma once

#include "editors/panel/XControlDisplay.h"
#include "gui/panels/XBaseTitleBarPanel.h"
#include "gui/panels/XTopLevelPanelResizeListener.h"

/**
    A title-bar panel showing the run-time view of one control-panel document (an
    XControlDisplay). It keeps the display's live subscriptions in step with its own visibility
    (and its ancestors') and its online mode, applies the zoom, and lights the controls that
    hold the chosen preset or carry a 3rd-party control configuration.

    Message thread only.

    @see XMultiPageControlPanel, XControlDisplay
*/
class XControlPanel : public XBaseTitleBarPanel
{
public:
    explicit XControlPanel (XBaseTitleBarPanel* parent);

    /** Detaches from the display and deletes it when the panel owns it. */
    ~XControlPanel() override;

    /** Shows display (null shows nothing); an owned display replaced here is deleted. */
    virtual void XsetDisplay (XControlDisplay* display);

    void XshowPanel() override;
    void XhidePanel() override;
    void XsetPanelSelected (XBaseTitleBarPanel* panel) override;
    void XsetPanelComponentPresetHighlightState (unsigned short preset) override;
    void XsetPanelComponent3rdPartyControlConfigHighlightState() override;
    void XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID) override;
    void XsetContentModified() override;
    void XsetContentZoomScale (float zoom) override;

    XControlDisplay* XgetDisplay() const noexcept   { return display; }

    /** Whether a control lights for the preset: bound to a module of ours whose stored values
        of that preset hold one of the control's parameter keys (presets 200 and above: never). */
    static bool XcontrolHoldsPreset (XBaseObject* control, unsigned short preset);

    /** Whether a control lights for the 3rd-party configuration: its one bound parameter is
        configured in its module's 3rd-party control list. */
    static bool XcontrolHas3rdPartyConfig (XBaseObject* control);

    bool ownsDisplay = true;

protected:
    /** Switches the display's live subscriptions for the current visibility. */
    void xupdateSubscriptions (XControlDisplay* target, bool online);
    void xdetachDisplay();
    static void xhighlightPreset (XControlDisplay* target, unsigned short preset);
    static void xhighlight3rdParty (XControlDisplay* target);

    XControlDisplay* display = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanel)
};

//==============================================================================
/**
    A control panel with several pages (the control pages of a device): it owns every page's
    display, shows one at a time and changes page when a page button asks for another page by
    name (letter case ignored).

    Message thread only.
*/
class XMultiPageControlPanel : public XControlPanel,
                               public XControlPanelPageChangeListener,
                               public XTopLevelPanelResizeListener
{
public:
    /** Takes the pages (owned from now on) and their names, places every page at the content
        top of the parent's title-bar type with its container's size, builds its views,
        listens to its page buttons and shows page 0. */
    XMultiPageControlPanel (XBaseTitleBarPanel* parent, juce::Array<XBaseObject*>& pages, const juce::StringArray& names);
    ~XMultiPageControlPanel() override;

    /** Shows that page; an invalid number is logged and ignored. */
    void xchangePage (int page);

    void XpageChangeRequestHandler (const juce::String& pageName) override;
    void XpageLogoutRequestHandler() override {}
    void XpanelLogoutRequestHandler() override {}
    void XtopLevelPanelResizedHandler (QueltaTopLevelPanelType) override  { resized(); }

    void XsetPanelSelected (XBaseTitleBarPanel* panel) override;
    void XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID) override;
    void XsynchronizePanel3rdPartyControlDataFromNetwork() override;
    void XsetContentZoomScale (float zoom) override;
    void resized() override;

    int XgetCurrentPage() const noexcept                        { return currentPage; }
    int XgetNumPages() const noexcept                           { return pages.size(); }
    XControlDisplay* XgetPageDisplay (int index) const          { return dynamic_cast<XControlDisplay*> (pages[index]); }
    const juce::StringArray& XgetPageNames() const noexcept     { return pageNames; }

private:
    void xsizePageDisplays (float zoom);

    int currentPage = -1;
    juce::Array<XBaseObject*> pages;
    juce::StringArray pageNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMultiPageControlPanel)
};
