#pragma once

#include "app/dialogs/dante/XDanteDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"
#include "model/devices/XDanteConnectionListener.h"

/**
    The "Dante Network Setup" page: per Dante interface (at most two) the MAC, IP address,
    subnet mask, gateway and DHCP flag, changed together in one edit; and the interfaces'
    transmit and receive utilisation with error counters. A Virentol-family device takes both
    interfaces in one network command (run on the page's worker; the success text only on the
    command's own result); any other device one request per changed interface.

    While active the page keeps the device's statistics query on.

    Message thread only.
*/
class XDanteDeviceSetupNetworkScreen : public XDanteDeviceSetupScreen,
                                       public XDanteDetailListener,
                                       private juce::TextEditor::Listener
{
public:
    XDanteDeviceSetupNetworkScreen();
    ~XDanteDeviceSetupNetworkScreen() override;

    void XactivateScreen (XDanteConnectionDetailDevice* device, bool fromDanteDialog) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override    { xupdateNetworkDataFromProxy(); }
    void buttonClicked (juce::Button* button) override;
    void XdanteDeviceDetailUpdatedHandler() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Leaves the edit (or what Apply's "Cancel" left typed) showing the interfaces' settings
        as the device last reported them. */
    void XtakeBackEdit() override;

    /** The Apply of the edit (after the question): false when a field or the setup was refused
        (the edit goes on) or the device refused the network command. */
    bool XapplyNetworkChange();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    bool interfacesShown = false, statisticsShown = false, editing = false;
    int interfacesTop = 0, statisticsTop = 0, interfaceCount = 0;

    juce::TextEditor ipEditors[2], maskEditors[2], gatewayEditors[2];
    juce::ToggleButton dhcpToggles[2];
    juce::TextButton changeButton, applyButton, cancelButton, resetErrorButton;

    juce::uint8 storedIP[2][4] {}, storedMask[2][4] {}, storedGateway[2][4] {};
    bool storedDHCP[2] {};

private:
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

    /** Keeps the device's settings (while editing too); shows them unless editing. */
    void xupdateNetworkDataFromProxy();

    /** The kept settings into the stored ones, the editors and the toggles. */
    void xshowReported();
    void xsetInterfaceEditors (int index);
    void xendChange();

    /** Parses one editor into its stored value; on a refusal warns and puts the device's value
        back. False when refused. */
    bool xreadEditor (juce::TextEditor& editor);

    /** The stored value and the device getter of an editor (null: no such editor). */
    juce::uint8* xstoredFor (const juce::TextEditor& editor, int& index, int& kind);
    const juce::uint8* xdeviceValue (int index, int kind) const;

    // What the interfaces last reported, read while the device was whole: Return and Apply
    // overwrite the stored settings with typed ones.
    juce::uint8 reportedIP[2][4] {}, reportedMask[2][4] {}, reportedGateway[2][4] {};
    bool reportedDHCP[2] {};

    XDeviceSetupWorker worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceSetupNetworkScreen)
};
