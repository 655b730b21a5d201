#pragma once

#include "gui/networkview/XDevicePanelOpener.h"
#include "gui/networkview/XNetworkViewDisplayListener.h"
#include "gui/networkview/XNetworkViewPanelListener.h"
#include "gui/panels/XPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

class XNetworkViewDisplay;
class XEditorControlPanel;

/**
    The top-level panel of the network view: a scrolling viewport on the network view display
    and the view's actions along the top edge: create a project from the selected devices
    (enabled while tiles are selected), remove all offline devices, synchronise the device
    clocks, search for a remote device, refresh the device list.

    The viewport owns the display. A tile's "Open Device Panel" opens the processor panel of a
    K7 (the model 701037 and the factory's K7 panel rows), or the simple panel of a KPL I/O box
    or a Marvessa processor of fixed design (built by XDevicePanelOpener), one per device, in a
    title-bar panel over the view; closing it deletes it with what it was built from. Other
    device panels are logged as not available.

    Message thread only.

    @see XNetworkViewDisplay, XNetworkViewPanelListener
*/
class XNetworkViewPanel : public juce::Component,
                          public XNetworkViewDisplayListener,
                          public XPanelListener,
                          private juce::Button::Listener
{
public:
    XNetworkViewPanel();
    ~XNetworkViewPanel() override;

    /** Shows display (owned from now on; a previous display is deleted) and follows it. */
    virtual void XsetDisplay (XNetworkViewDisplay* display);
    XNetworkViewDisplay* XgetDisplay() const noexcept               { return display; }

    void XaddPanelListener (XNetworkViewPanelListener* listener);
    void XremovePanelListener (XNetworkViewPanelListener* listener);

    //==============================================================================
    void XupdateCreateButtonStateHandler (bool anySelected) override;
    void XopenDSPDeviceControlRequestHandler (XBaseObject* device, int x, int y) override;
    void XopenSimpleDSPDeviceControlRequestHandler (XBaseObject* device, int x, int y) override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    void XpanelSaveHandler (juce::Component*) override {}
    void XpanelCloseHandler (juce::Component* panel) override;
    void XpanelSelectedRequestHandler (juce::Component* panel) override;
    void XpanelPresetModifiedRequestHandler (unsigned short) override {}

    /** The open processor panel of a device, or null. */
    XEditorControlPanel* XgetFullPanel (juce::int64 deviceID) const;

    /** The open simple panel of a device (with its page and device model), or null. */
    const XDevicePanelOpener::XSimplePanel* XgetSimplePanel (juce::int64 deviceID) const;

    /** True for the device models whose panel is the K7 processor panel. */
    static bool XisK7PanelModel (unsigned int definitionID) noexcept;

    //==============================================================================
    /** The five actions (what the buttons do). */
    void XrefreshDeviceList();
    void XremoveOfflineDevices();
    void XsynchronizeDeviceClocks();
    void XsearchRemoteDevice();
    void XcreateProjectFromSelection();

    juce::TextButton createButton, removeButton, clockButton, remoteButton;

    /** Shows a drawn refresh sign: no font the program bundles need have a glyph for it. */
    juce::DrawableButton refreshButton { "Refresh", juce::DrawableButton::ImageOnButtonBackground };

private:
    void buttonClicked (juce::Button* button) override;

    juce::Viewport viewport;
    XNetworkViewDisplay* display = nullptr;
    juce::ListenerList<XNetworkViewPanelListener> panelListeners;
    std::map<juce::int64, std::unique_ptr<XEditorControlPanel>> fullPanels;
    std::map<juce::int64, XDevicePanelOpener::XSimplePanel> simplePanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkViewPanel)
};
