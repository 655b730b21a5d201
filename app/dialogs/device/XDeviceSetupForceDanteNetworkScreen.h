#pragma once

#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"

/**
    "Dante Network Setup" of the force-Dante dialog: sends an address, mask, gateway and DHCP
    for the device's primary Dante interface by way of the device itself, when the interface
    could not be found on the network. The second interface is sent back to DHCP with no
    address (0.0.0.0).

    Apply stops at the first field that is no address (every field shows the device's values
    again) and checks that address and gateway share a segment (DHCP off; the edit stays open
    to mend them); nothing is sent then. Leaving the page shows the device's values, never
    typed ones. Devozi devices take it as well (their
    proxy sends the Dante interfaces alone). The send runs on the page's worker and the
    success text shows only when the device's own command succeeded.

    Message thread only.
*/
class XDeviceSetupForceDanteNetworkScreen : public XDeviceSetupScreen,
                                            private juce::TextEditor::Listener
{
public:
    XDeviceSetupForceDanteNetworkScreen();
    ~XDeviceSetupForceDanteNetworkScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override     { xupdateNetworkDataFromProxy(); }
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** As "Apply" after the confirmation: false when nothing was sent. */
    bool XapplyDanteSetup();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::TextEditor ipField, maskField, gatewayField;
    juce::ToggleButton dhcpSwitch;
    juce::TextButton changeButton, applyButton, cancelButton;
    bool devicePresent = false, editing = false, dhcp = false;
    int boxTop = 70;

private:
    void textEditorReturnKeyPressed (juce::TextEditor& field) override;
    void xupdateNetworkDataFromProxy();
    void xshowReported();
    void xsetFieldsEnabled();
    void xleaveEditing();

    // What the interface last reported, read through the device while it is whole.
    juce::uint8 reportedIP[4] {}, reportedMask[4] {}, reportedGateway[4] {};
    bool reportedDhcp = false;

    XDeviceSetupWorker worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupForceDanteNetworkScreen)
};
