#pragma once

#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"
#include "app/dialogs/device/XWallDeviceSender.h"
#include "network/proxy/XProxyCommandType.h"

/**
    The fourth pages of the wall I/O devices: Bluetooth ("KPL-IO-BT"), USB ("KPL-IO-USB") and
    the amplifier ("AUREL-AMP"). Each reads its settings through a proxy command when shown and
    writes changes through the KPL I/O physical device, whose prepared sends run on the page's own
    worker (XWallDeviceSender): while a batch waits for the device, the page's buttons are
    disabled. "Apply" checks the names first (1 to 32
    characters) and sends nothing when one is refused.

    Message thread only.
*/

//==============================================================================
/** What the Bluetooth and USB pages share: a device name edited between "Modify" and "Apply" or
    "Cancel", checked on Return, Escape and leaving the field, and a configuration sent as one
    batch of sets, after which the page asks the device for what it now holds. */
class XDeviceSetupWallPage : public XDeviceSetupScreen,
                             protected juce::TextEditor::Listener,
                             protected juce::ComboBox::Listener
{
public:
    void XdeviceStatusFlagChangedHandler (XComponent*) override;
    void XdeActivateScreen() override;

    /** As "Apply": false when the name was refused or the device cannot take it (nothing sent). */
    virtual bool XapplyConfig() = 0;

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::TextEditor nameField;
    juce::TextButton modifyButton, applyButton, cancelButton;
    juce::String storedName;
    bool modifying = false;
    bool pageShown = false;         // the page's widgets were shown for a wall device (and stay when it goes)

protected:
    /** namePrefix starts the name's warnings ("Bluetooth ", "USB "). */
    explicit XDeviceSetupWallPage (const juce::String& namePrefix);

    virtual void xupdateInfo() = 0;
    virtual void xupdateModifyState() = 0;

    /** Checks the name; a refused one shows why and the field gets the stored name back. */
    bool xcheckName();

    /** The start of "Apply": checks the name and leaves the editing; true when the device can
        take the configuration now. */
    bool xbeginApply();

    /** Queues sets; whatever the answers, the page then asks for readBack. */
    bool xqueueConfig (const XWallDeviceSender::XSettings& sets, XProxyCommandType readBack);

    /** "Apply", "Cancel" and "Modify" (the last only while online and idle); true when button
        was one of them or nothing may act now, false for the page's own buttons. */
    bool xhandleEditButton (juce::Button* button, bool online);

    /** Logs what the device reports ("<prefix>settings read back: <reading>") once per new
        reading: the page refreshes on every answer of the device. */
    void xlogReading (const juce::String& reading);

    /** The end of activating the page: "Apply" and "Cancel" hidden, the device asked for
        readCommand when online, the values held so far shown at once (logged only when the
        device answers) and the page made height pixels tall. */
    void xshowHeldState (XProxyCommandType readCommand, int height);

    XDeviceSetupWorker worker { [this] { xupdateModifyState(); } };
    juce::String lastReading;
    bool readingLogHeld = false;       // while activating: what the page shows then is no answer of the device

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override     { xcheckEditedName(); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override     { xcheckEditedName(); }
    void textEditorFocusLost (juce::TextEditor&) override            { xcheckEditedName(); }
    void comboBoxChanged (juce::ComboBox* list) override;

    /** The field's own checks: the name the device holds is nothing new to refuse. */
    void xcheckEditedName();

    juce::String namePrefix;

    JUCE_DECLARE_NON_COPYABLE (XDeviceSetupWallPage)
};

//==============================================================================
/** "Bluetooth Configuration". The PIN is masked unless the user reveals it; it is never logged. */
class XDeviceSetupBluetoothScreen : public XDeviceSetupWallPage
{
public:
    XDeviceSetupBluetoothScreen();
    ~XDeviceSetupBluetoothScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool XapplyConfig() override;

    juce::TextEditor pinField;
    juce::ComboBox modeList, profileList;
    juce::TextButton radioButton, pairingButton, ledButton, pinButton, clearPairingButton, disconnectButton;
    juce::ToggleButton revealPinSwitch;
    bool radioOn = false, pairingOn = false, ledOn = false, pinOn = false;

private:
    void xupdateInfo() override;
    void xupdateModifyState() override;
    void xsetStateButton (juce::TextButton& button, const juce::String& prefix, bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupBluetoothScreen)
};

//==============================================================================
/** "USB Config". */
class XDeviceSetupUSBScreen : public XDeviceSetupWallPage
{
public:
    XDeviceSetupUSBScreen();
    ~XDeviceSetupUSBScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool XapplyConfig() override;

    juce::ComboBox typeList;
    juce::TextButton portButton;
    bool portEnabled = false;

private:
    void xupdateInfo() override;
    void xupdateModifyState() override;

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
    bool pageShown = false; // the page's widgets were shown for a wall device (and stay when it goes)

private:
    void textEditorReturnKeyPressed (juce::TextEditor& field) override   { xcheckName (field, false); }
    void textEditorEscapeKeyPressed (juce::TextEditor& field) override   { xcheckName (field, false); }
    void textEditorFocusLost (juce::TextEditor& field) override          { xcheckName (field, false); }
    void comboBoxChanged (juce::ComboBox* list) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void timerCallback() override;

    /** Checks the row's name; apart from "Apply" (onApply) the name the device holds passes. */
    bool xcheckName (juce::TextEditor& field, bool onApply);
    void xupdateAmpInfo();
    void xupdateModifyState();
    void xsendFigure (int figure, QueltaKPLIOSetting setting, int value);
    void xsendPendingVolume();

    juce::uint32 lastVolumeSend = 0;
    int ticks = 0;
    int pendingVolume = -1;
    juce::String lastReading;
    bool readingLogHeld = false;       // while activating: what the page shows then is no answer of the device
    XDeviceSetupWorker worker { [this] { xupdateModifyState(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupAurelAmpScreen)
};
