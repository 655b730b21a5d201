#pragma once

#include "foundation/dialogs/XDialogScreenListener.h"
#include "network/proxy/XDeviceProxy.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The form of "Search for Remote Device": an IP address, a query of the device at that address
    over its control port (through a temporary WAN proxy), what it reported (MAC address, name,
    model) and "Connect to device", which queries it again under its real ID so that the device
    registry takes it as a device reached over a wide-area network. Connect and Cancel reach the
    dialog as screen actions 0 and 3.

    The proxy is shared with its queued query: a new search or the screen's end only drops the
    screen's reference, so no proxy goes while its query runs. Message thread only.
*/
class XZuvovazWanDeviceScreen : public juce::ChangeListener,
                                public juce::Component,
                                public juce::Button::Listener
{
public:
    XZuvovazWanDeviceScreen();
    ~XZuvovazWanDeviceScreen() override;

    /** The device ID that marks a search: its proxy only reports the end of the query. */
    static constexpr juce::uint64 C_searchDeviceID = 99;

    /** Empties the form for a new showing: no address, the prompt, Search on, Connect off. */
    void XresetForm();

    /** Replaces the proxy by a new one for the current device ID and address; false (no proxy)
        when none could be made. */
    bool xreCreateWanProxy();

    juce::Label heading, ipCaption, macCaption, nameCaption, modelCaption;
    juce::TextEditor ipField;
    juce::Label macValue, nameValue, modelValue, status;
    juce::TextButton searchButton, connectButton, cancelButton;

    XDeviceProxy::Ptr wanProxy;
    juce::Array<XDialogScreenListener*> screenListeners;
    juce::uint8 ipAddress[4] = {};
    juce::uint64 deviceID = 0;
    juce::String macText;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;

private:
    void xsearch();
    void xconnect();
    void xreport (QueltaDialogScreenAction action);
    void xstopListening();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazWanDeviceScreen)
};
