#pragma once

#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"
#include "model/identities/device/XIP232DeviceID.h"

/**
    The setup of a serial adapter: "General" (name and identity), "Network" (the adapter's own
    address, port, mask and gateway) and "Serial Interface" (operating mode, line settings and
    the target device). Each change goes to the adapter as one whole configuration record, a
    fresh copy of the adapter's identity per send, run on the page's worker; the success text
    shows only when the adapter's command succeeded.

    Message thread only.
*/

//==============================================================================
class XIP232DeviceSetupGeneralScreen : public XDeviceSetupScreen,
                                       private juce::TextEditor::Listener
{
public:
    XIP232DeviceSetupGeneralScreen();
    ~XIP232DeviceSetupGeneralScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override     { repaint(); }
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextEditor nameField;
    juce::TextButton modifyButton, cancelButton;
    bool shown = false, editing = false;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override     { xcancelNameChange(); }
    bool xapplyNameChange();
    void xcancelNameChange();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceSetupGeneralScreen)
};

//==============================================================================
class XIP232DeviceSetupNetworkScreen : public XDeviceSetupScreen,
                                       private juce::TextEditor::Listener
{
public:
    XIP232DeviceSetupNetworkScreen();
    ~XIP232DeviceSetupNetworkScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override     { xupdateNetworkDataFromProxy(); }
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** As "Apply": false when a field was refused (nothing sent). */
    bool XapplyConfig();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::TextEditor ipField, portField, maskField, gatewayField;
    juce::TextButton changeButton, applyButton, cancelButton;
    bool adapter = false, editing = false;
    juce::uint16 devicePort = 0;

private:
    void textEditorReturnKeyPressed (juce::TextEditor& field) override;
    void xupdateNetworkDataFromProxy();
    void xleaveEditing();

    XIP232DeviceID::Ptr identityCopy;
    XDeviceSetupWorker worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceSetupNetworkScreen)
};

//==============================================================================
class XIP232DeviceSetupSerialScreen : public XDeviceSetupScreen,
                                      private juce::TextEditor::Listener,
                                      private juce::ComboBox::Listener
{
public:
    XIP232DeviceSetupSerialScreen();
    ~XIP232DeviceSetupSerialScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** As "Apply": false when a field was refused or a list has no selection (nothing sent). */
    bool XapplyConfig();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::ComboBox modeList, baudList, dataList, stopList, parityList;
    juce::TextEditor targetIPField, targetPortField;
    juce::TextButton modifyButton, applyButton, cancelButton;
    bool editing = false, targetShown = false, adapterShown = false;
    int mode = 1;
    juce::uint16 targetPort = 0;
    juce::uint8 targetIP[4] {};

private:
    void textEditorReturnKeyPressed (juce::TextEditor& field) override;
    void comboBoxChanged (juce::ComboBox* list) override;
    void xupdateDataFromProxy();
    void xsetEditorEnableState (bool enable);
    void xleaveEditing();

    XIP232DeviceID::Ptr identityCopy;
    XDeviceSetupWorker worker;
    juce::String lastReading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceSetupSerialScreen)
};

//==============================================================================
class XIP232DeviceSetupDialog : public XDeviceSetupTabbedDialog
{
public:
    static XIP232DeviceSetupDialog* XgetInstance();
    static void XdeleteInstance();

    /** Stores the adapter and activates the current tab's page; false (nothing changed) for a
        device that is no serial adapter. */
    bool XsetupAdapter (XPhysicalDevice* device);

    /** As XsetupAdapter. */
    void XsetupDevice (XPhysicalDevice* device) override     { XsetupAdapter (device); }

    XIP232DeviceSetupGeneralScreen* generalScreen = nullptr;
    XIP232DeviceSetupNetworkScreen* networkScreen = nullptr;
    XIP232DeviceSetupSerialScreen* serialScreen = nullptr;

    static XIP232DeviceSetupDialog* C_Singleton;

private:
    XIP232DeviceSetupDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceSetupDialog)
};
