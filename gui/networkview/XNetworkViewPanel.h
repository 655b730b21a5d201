#pragma once

#include "gui/networkview/XNetworkViewDisplayListener.h"
#include "gui/networkview/XNetworkViewPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XNetworkViewDisplay;

/**
    The top-level panel of the network view: a scrolling viewport on the network view display
    and the view's actions along the top edge: create a project from the selected devices
    (enabled while tiles are selected), remove all offline devices, synchronise the device
    clocks, search for a remote device, refresh the device list.

    The viewport owns the display. The device control panels the tiles ask for are opened here
    once their editors exist; until then the request is logged as not available.

    Message thread only.

    @see XNetworkViewDisplay, XNetworkViewPanelListener
*/
class XNetworkViewPanel : public juce::Component,
                          public XNetworkViewDisplayListener,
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkViewPanel)
};
