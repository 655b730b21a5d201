#pragma once

#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"

/**
    The fourth pages of the wall I/O devices: Bluetooth ("KPL-IO-BT"), USB ("KPL-IO-USB") and
    the amplifier ("AUREL-AMP"). Each reads its settings through a proxy command when shown and
    writes changes as Devozi sets (XWallDeviceSender) on its own worker: while a batch waits for
    the device, the page's buttons are disabled. "Apply" checks the names first (1 to 32
    characters) and sends nothing when one is refused.

    Message thread only.
*/

//==============================================================================
/** "Bluetooth Configuration". The PIN is masked unless the user reveals it; it is never logged. */
class XDeviceSetupBluetoothScreen : public XDeviceSetupScreen,
                                    private juce::TextEditor::Listener,
                                    private juce::ComboBox::Listener
{
public:
    XDeviceSetupBluetoothScreen();
    ~XDeviceSetupBluetoothScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void XdeviceStatusFlagChangedHandler (XComponent*) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** As "Apply": false when the name was refused or the device cannot take it (nothing sent). */
    bool XapplyConfig();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::TextEditor nameField, pinField;
    juce::ComboBox modeList, profileList;
    juce::TextButton radioButton, pairingButton, ledButton, pinButton, clearPairingButton,
                     disconnectButton, modifyButton, applyButton, cancelButton;
    juce::ToggleButton revealPinSwitch;
    juce::String storedName;
    bool radioOn = false, pairingOn = false, ledOn = false, pinOn = false, modifying = false;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override     { xcheckName(); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override     { xcheckName(); }
    void textEditorFocusLost (juce::TextEditor&) override            { xcheckName(); }
    void comboBoxChanged (juce::ComboBox*) override                  {}

    bool xcheckName();
    void xupdateInfo();
    void xupdateModifyState();
    void xsetStateButton (juce::TextButton& button, const juce::String& prefix, bool on);

    XDeviceSetupWorker worker { [this] { xupdateModifyState(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupBluetoothScreen)
};

//==============================================================================
/** "USB Config". */
class XDeviceSetupUSBScreen : public XDeviceSetupScreen,
                              private juce::TextEditor::Listener,
                              private juce::ComboBox::Listener
{
public:
    XDeviceSetupUSBScreen();
    ~XDeviceSetupUSBScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeviceStatusFlagChangedHandler (XComponent*) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** As "Apply": false when the name was refused or the device cannot take it. */
    bool XapplyConfig();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::TextEditor nameField;
    juce::ComboBox typeList;
    juce::TextButton portButton, modifyButton, applyButton, cancelButton;
    juce::String storedName;
    bool portEnabled = false, modifying = false;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override     { xcheckName(); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override     { xcheckName(); }
    void textEditorFocusLost (juce::TextEditor&) override            { xcheckName(); }
    void comboBoxChanged (juce::ComboBox*) override                  {}

    bool xcheckName();
    void xupdateInfo();
    void xupdateModifyState();

    XDeviceSetupWorker worker { [this] { xupdateModifyState(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupUSBScreen)
};

//==============================================================================
/** "Amp Config": names, connection states and speaker tests; polls the amplifier state once a
    second while shown and no name is being edited. The volume slider sends its latest value at
    most every 100 ms. */
class XDeviceSetupAurelAmpScreen : public XDeviceSetupScreen,
                                   private juce::TextEditor::Listener,
                                   private juce::ComboBox::Listener,
                                   private juce::Slider::Listener,
                                   private juce::Timer
{
public:
    XDeviceSetupAurelAmpScreen();
    ~XDeviceSetupAurelAmpScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void XdeviceStatusFlagChangedHandler (XComponent*) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Applies the name of row (0 microphone, 1 to 4 channels); false when refused. */
    bool XapplyName (int row);

    bool XisPolling() const                         { return isTimerRunning(); }
    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    static constexpr int C_numRows = 5;
    static constexpr int C_pollMs = 1000;
    static constexpr int C_volumeIntervalMs = 100;

    juce::TextEditor nameFields[C_numRows];
    juce::TextButton modifyButtons[C_numRows], applyButtons[C_numRows], cancelButtons[C_numRows];
    juce::TextButton testButtons[4], allTestButton;
    juce::ComboBox toneList;
    juce::Slider volumeSlider;
    juce::String storedNames[C_numRows];
    int figures[12] {};
    int editingRow = 0;     // 0 none, k + 1 editing row k

private:
    void textEditorReturnKeyPressed (juce::TextEditor& field) override   { xcheckName (field); }
    void textEditorEscapeKeyPressed (juce::TextEditor& field) override   { xcheckName (field); }
    void textEditorFocusLost (juce::TextEditor& field) override          { xcheckName (field); }
    void comboBoxChanged (juce::ComboBox* list) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void timerCallback() override;

    bool xcheckName (juce::TextEditor& field);
    void xupdateAmpInfo();
    void xupdateModifyState();
    void xsendFigure (int figure, const juce::String& target, int value);
    void xsendPendingVolume();

    juce::uint32 lastVolumeSend = 0;
    int ticks = 0;
    int pendingVolume = -1;
    XDeviceSetupWorker worker { [this] { xupdateModifyState(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupAurelAmpScreen)
};
