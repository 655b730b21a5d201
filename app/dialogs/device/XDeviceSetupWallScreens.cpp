#include "app/dialogs/device/XDeviceSetupWallScreens.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "app/dialogs/device/XWallDeviceSender.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String stateText (bool on) { return label (on ? 940 : 941); }

    bool isWallDevice (XPhysicalDevice* device)
    {
        return dynamic_cast<XDevoziKPLIOPhysicalDevice*> (device) != nullptr;
    }

    /** Reads the identity's fields under the proxy's lock; false without a KPL I/O identity. */
    template <typename Read>
    bool readIdentity (XPhysicalDevice* device, Read&& read)
    {
        auto* proxy = XWallDeviceSender::XgetProxy (device);
        auto* identity = XWallDeviceSender::XgetIdentity (device);

        if (proxy == nullptr || identity == nullptr)
            return false;

        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        read (*identity);
        return true;
    }

    void askForState (XPhysicalDevice* device, XProxyCommandType command)
    {
        if (auto* proxy = XWallDeviceSender::XgetProxy (device))
            proxy->XprocessRemoteCommand (XProxyProcessingPooled, command);
    }

    XDevoziKPLIOPhysicalDevice::XSettingValue set (QueltaKPLIOSetting setting, const juce::String& value)
    {
        return { setting, value };
    }

    juce::String flag (bool on)     { return on ? "1" : "0"; }
}

//==============================================================================
XDeviceSetupWallPage::XDeviceSetupWallPage (const juce::String& prefix)
    : namePrefix (prefix)
{
    nameField.setFont (XLookAndFeel::C_fontSizeLarge);
    nameField.addListener (this);
    modifyButton.setButtonText (label (615));
    applyButton.setButtonText (label (225));
    cancelButton.setButtonText (label (80));

    for (auto* button : { &modifyButton, &applyButton, &cancelButton })
        button->addListener (this);
}

void XDeviceSetupWallPage::XdeviceStatusFlagChangedHandler (XComponent*)
{
    xupdateInfo();
    repaint();
}

bool XDeviceSetupWallPage::xcheckName()
{
    const auto warning = XDeviceSetupRules::XcheckWallDeviceName (nameField.getText(), namePrefix);

    if (warning.isEmpty())
        return true;

    // The stored name goes back before the box: the box takes the focus from the field, and
    // the field's focus check must not find the refused name again (a second box).
    nameField.setText (storedName, false);
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "settings stay open for editing (the name was refused)");
    XMessageBox::XshowWarningMessage (warning);
    return false;
}

void XDeviceSetupWallPage::comboBoxChanged (juce::ComboBox* list)
{
    if (list != nullptr)
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "list choice " + list->getText().quoted());
}

void XDeviceSetupWallPage::xcheckEditedName()
{
    if (nameField.getText() != storedName)
        xcheckName();
}

bool XDeviceSetupWallPage::xbeginApply()
{
    if (! xcheckName())
        return false;

    modifying = false;
    xupdateModifyState();
    return isWallDevice (XgetDevice()) && xisOnline();
}

bool XDeviceSetupWallPage::xqueueConfig (const XWallDeviceSender::XSettings& sets, XProxyCommandType readBack)
{
    juce::Component::SafePointer<XDeviceSetupWallPage> safe (this);
    const bool queued = XWallDeviceSender::XqueueSets (worker, XgetDevice(), sets, [safe, readBack] (bool)
    {
        // Whatever the answers, the page shows what the device now reports.
        if (safe != nullptr && safe->xisOnline())
            askForState (safe->XgetDevice(), readBack);
    });

    xupdateModifyState();
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "settings applied with the name "
                                      + nameField.getText().quoted() + ", " + juce::String (sets.size())
                                      + (queued ? " values queued for the device" : " values not queued (the device is busy)"));
    return queued;
}

void XDeviceSetupWallPage::XdeActivateScreen()
{
    // What was typed or picked never reached the device: leaving the page, for another tab or
    // with its device gone, shows what the device holds, read while it still can be.
    if (modifying)
    {
        modifying = false;
        nameField.setText (storedName, false);

        if (XgetDevice() != nullptr)
            xupdateInfo();

        xupdateModifyState();
    }

    XDeviceSetupScreen::XdeActivateScreen();
}

bool XDeviceSetupWallPage::xhandleEditButton (juce::Button* button, bool online)
{
    if (button == &applyButton)
    {
        XapplyConfig();
        return true;
    }

    if (button == &cancelButton)
    {
        modifying = false;
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "settings editing cancelled");

        if (online)
            xupdateInfo();

        xupdateModifyState();
        return true;
    }

    if (! online || worker.XisBusy())
    {
        if (button == &modifyButton)
            XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "settings not opened for editing ("
                                              + (online ? "the device is busy" : "the device is offline") + ")");
        return true;
    }

    if (button != &modifyButton)
        return false;

    modifying = true;
    xupdateModifyState();
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "settings opened for editing");
    return true;
}

void XDeviceSetupWallPage::xshowHeldState (XProxyCommandType readCommand, int height)
{
    addChildComponent (applyButton);
    addChildComponent (cancelButton);
    lastReading = {};

    if (xisOnline())
        askForState (XgetDevice(), readCommand);

    // The values held so far show at once; the device's answer is logged when it comes.
    readingLogHeld = true;
    xupdateInfo();
    readingLogHeld = false;
    xupdateModifyState();
    setBounds (0, 0, getWidth(), height);
    resized();
}

void XDeviceSetupWallPage::xlogReading (const juce::String& reading)
{
    if (readingLogHeld || reading == lastReading)
        return;

    lastReading = reading;
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupWallPage: " + namePrefix + "settings read back: " + reading);
}

//==============================================================================
XDeviceSetupBluetoothScreen::XDeviceSetupBluetoothScreen()
    : XDeviceSetupWallPage ("Bluetooth ")
{
    pinField.setFont (XLookAndFeel::C_fontSizeLarge);
    pinField.addListener (this);

    // The PIN is shown masked; the user may reveal it while editing.
    pinField.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    revealPinSwitch.setButtonText (label (992));   // "Show"
    revealPinSwitch.onClick = [this] { pinField.setPasswordCharacter (revealPinSwitch.getToggleState() ? 0 : (juce::juce_wchar) 0x2022); };

    for (int i = 0; i < 2; ++i)
        modeList.addItem (XSystemSetting::C_bluetoothConnectModeName[i], i + 1);

    for (int i = 0; i < 3; ++i)
        profileList.addItem (XSystemSetting::C_bluetoothProfileName[i], i + 1);

    modeList.addListener (this);
    profileList.addListener (this);

    xsetStateButton (radioButton, "Radio ", false);
    xsetStateButton (pairingButton, "Pairing Button ", false);
    xsetStateButton (ledButton, "Bluetooth LED ", false);
    xsetStateButton (pinButton, "PIN Code ", false);
    clearPairingButton.setButtonText (label (963));
    disconnectButton.setButtonText (label (964));

    for (auto* button : { &radioButton, &pairingButton, &ledButton, &pinButton, &clearPairingButton, &disconnectButton })
        button->addListener (this);
}

XDeviceSetupBluetoothScreen::~XDeviceSetupBluetoothScreen()
{
    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupBluetoothScreen::xsetStateButton (juce::TextButton& button, const juce::String& prefix, bool on)
{
    button.setButtonText (prefix + stateText (on));
    button.setColour (juce::TextButton::buttonColourId, on ? juce::Colours::blue : juce::Colours::grey);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
}

void XDeviceSetupBluetoothScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);

    if (! isWallDevice (device))
        return;

    modifying = false;
    pageShown = true;

    for (juce::Component* child : { (juce::Component*) &nameField, (juce::Component*) &pinField, (juce::Component*) &modeList,
                                    (juce::Component*) &profileList, (juce::Component*) &radioButton,
                                    (juce::Component*) &pairingButton, (juce::Component*) &ledButton,
                                    (juce::Component*) &pinButton, (juce::Component*) &clearPairingButton,
                                    (juce::Component*) &disconnectButton, (juce::Component*) &modifyButton,
                                    (juce::Component*) &revealPinSwitch })
        xshow (*child, true);

    xshowHeldState (XProxyCommandReadBluetoothInfo, 310);
}

void XDeviceSetupBluetoothScreen::xupdateInfo()
{
    int mode = -1, profile = -1;
    juce::String pin;

    const bool read = readIdentity (XgetDevice(), [&] (XDevoziDeviceID& id)
    {
        radioOn = id.bluetoothEnabled;
        pairingOn = id.bluetoothPairing;
        ledOn = id.bluetoothLED;
        pinOn = id.bluetoothPinEnabled;
        storedName = XDeviceSetupRules::XboundShownText (id.bluetoothBroadcastName);
        mode = id.bluetoothConnectionMode;
        profile = id.bluetoothSupportedProfile;
        pin = XDeviceSetupRules::XboundShownText (id.bluetoothPinCode);
    });

    xsetStateButton (radioButton, "Radio ", radioOn);
    xsetStateButton (pairingButton, "Pairing Button ", pairingOn);
    xsetStateButton (ledButton, "Bluetooth LED ", ledOn);
    xsetStateButton (pinButton, "PIN Code ", pinOn);
    nameField.setText (storedName, false);

    if (read)
    {
        // A value the lists do not hold (a hostile or newer device) leaves no selection.
        modeList.setSelectedId (XDeviceSetupRules::XcomboItemFor (mode, 2), juce::dontSendNotification);
        profileList.setSelectedId (XDeviceSetupRules::XcomboItemFor (profile, 3), juce::dontSendNotification);
    }

    pinField.setText (pin, false);

    // The PIN is a secret: the reading names everything else.
    if (read)
        xlogReading ("name " + storedName.quoted() + ", mode " + juce::String (mode) + ", profile " + juce::String (profile));
}

void XDeviceSetupBluetoothScreen::xupdateModifyState()
{
    const bool idle = ! worker.XisBusy();

    for (auto* field : { &nameField, &pinField })
        xsetFieldEnabled (*field, modifying);

    for (auto* list : { &modeList, &profileList })
        xsetListEnabled (*list, modifying);

    pinButton.setEnabled (modifying && idle);
    revealPinSwitch.setEnabled (modifying);
    applyButton.setVisible (modifying);
    cancelButton.setVisible (modifying);
    modifyButton.setVisible (! modifying);

    for (auto* button : { &radioButton, &pairingButton, &ledButton, &clearPairingButton, &disconnectButton,
                          &modifyButton, &applyButton })
        button->setEnabled (idle);
}

bool XDeviceSetupBluetoothScreen::XapplyConfig()
{
    if (! xbeginApply())
        return false;

    XWallDeviceSender::XSettings sets;
    sets.add (set (QueltaKPLIOSettingBTBroadcastName, nameField.getText()));

    if (modeList.getSelectedId() > 0)
        sets.add (set (QueltaKPLIOSettingBTConnectionMode, juce::String (modeList.getSelectedId() - 1)));

    if (profileList.getSelectedId() > 0)
        sets.add (set (QueltaKPLIOSettingBTSupportedProfile, juce::String (profileList.getSelectedId() - 1)));

    sets.add (set (QueltaKPLIOSettingBTPinCode, pinField.getText()));
    sets.add (set (QueltaKPLIOSettingBTPIN, flag (pinOn)));
    sets.add (set (QueltaKPLIOSettingBTConfigApply, "1"));
    storedName = nameField.getText();
    return xqueueConfig (sets, XProxyCommandReadBluetoothInfo);
}

void XDeviceSetupBluetoothScreen::buttonClicked (juce::Button* button)
{
    auto* device = XgetDevice();
    const bool online = isWallDevice (device) && xisOnline();

    if (! xhandleEditButton (button, online))
    {
        if (button == &radioButton)
        {
            radioOn = ! radioOn;
            xsetStateButton (radioButton, "Radio ", radioOn);
            XWallDeviceSender::XqueueSets (worker, device, { set (QueltaKPLIOSettingBTEnable, flag (radioOn)) });
        }
        else if (button == &pairingButton)
        {
            pairingOn = ! pairingOn;
            xsetStateButton (pairingButton, "Pairing Button ", pairingOn);
            XWallDeviceSender::XqueueSets (worker, device, { set (QueltaKPLIOSettingBTPairing, flag (pairingOn)) });
        }
        else if (button == &ledButton)
        {
            ledOn = ! ledOn;
            xsetStateButton (ledButton, "Bluetooth LED ", ledOn);
            XWallDeviceSender::XqueueSets (worker, device, { set (QueltaKPLIOSettingBTLED, flag (ledOn)) });
        }
        else if (button == &pinButton && modifying)
        {
            pinOn = ! pinOn;
            xsetStateButton (pinButton, "PIN Code ", pinOn);
        }
        else if (button == &clearPairingButton)
        {
            XWallDeviceSender::XqueueSets (worker, device, { set (QueltaKPLIOSettingBTClearPairing, "1") });
        }
        else if (button == &disconnectButton)
        {
            XWallDeviceSender::XqueueSets (worker, device, { set (QueltaKPLIOSettingBTDisconnect, "1") });
        }

        xupdateModifyState();
    }

    repaint();
}

void XDeviceSetupBluetoothScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    // Drawn with the widgets they frame, also once the device is gone.
    if (! pageShown)
        return;

    xpaintGroup (g, 10, 290, label (962));
    xpaintRowLabel (g, label (966), 75, 130);
    xpaintRowLabel (g, label (968), 75, 155);
    xpaintRowLabel (g, label (970), 75, 180);
    xpaintRowLabel (g, label (972), 75, 205);
}

void XDeviceSetupBluetoothScreen::resized()
{
    const int w = getWidth();
    const int half = (w - 150) / 2;
    radioButton.setBounds (75, 30, half, 22);
    pairingButton.setBounds (85 + half, 30, half, 22);
    ledButton.setBounds (75, 60, half, 22);
    clearPairingButton.setBounds (85 + half, 60, half, 22);
    disconnectButton.setBounds (75, 90, half, 22);
    nameField.setBounds (195, 130, w - 265, 20);
    modeList.setBounds (195, 155, w - 265, 20);
    profileList.setBounds (195, 180, w - 265, 20);
    // The PIN state button takes the room its caption needs at the button font ("PIN Code
    // Disabled" on one line); the field keeps room for a PIN of many digits.
    // The reveal switch is as wide as its caption needs in the current language (at least 60).
    revealPinSwitch.setSize (60, 20);
    revealPinSwitch.changeWidthToFitText();
    const int revealWidth = juce::jmax (60, revealPinSwitch.getWidth());
    pinField.setBounds (195, 205, w - 405 - revealWidth, 20);
    revealPinSwitch.setBounds (w - 205 - revealWidth, 205, revealWidth, 20);
    pinButton.setBounds (w - 200, 205, 130, 20);
    modifyButton.setBounds ((w - 120) / 2, 250, 120, 25);
    applyButton.setBounds (w / 2 - 130, 250, 80, 25);
    cancelButton.setBounds (w / 2 + 50, 250, 80, 25);
}

//==============================================================================
XDeviceSetupUSBScreen::XDeviceSetupUSBScreen()
    : XDeviceSetupWallPage ("USB ")
{
    for (int i = 0; i < 3; ++i)
        typeList.addItem (XSystemSetting::C_usbConnectionTypeName[i], i + 1);

    typeList.addListener (this);
    portButton.setButtonText ("USB port " + stateText (false));
    portButton.setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    portButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    portButton.addListener (this);
}

XDeviceSetupUSBScreen::~XDeviceSetupUSBScreen()
{
    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupUSBScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);

    if (! isWallDevice (device))
        return;

    modifying = false;
    pageShown = true;

    for (juce::Component* child : { (juce::Component*) &nameField, (juce::Component*) &portButton,
                                    (juce::Component*) &typeList, (juce::Component*) &modifyButton })
        xshow (*child, true);

    xshowHeldState (XProxyCommandReadUSBInfo, 185);
}

void XDeviceSetupUSBScreen::xupdateInfo()
{
    // The proxy, not the device's kind: a device being destroyed no longer reads as a wall
    // device, and the page leaving its editing then still shows what the device holds.
    if (XWallDeviceSender::XgetProxy (XgetDevice()) == nullptr)
        return;

    int type = -1;
    readIdentity (XgetDevice(), [&] (XDevoziDeviceID& id)
    {
        portEnabled = id.usbEnabled;
        storedName = XDeviceSetupRules::XboundShownText (id.usbName);
        type = id.usbID;
    });

    nameField.setText (storedName, false);
    portButton.setButtonText ("USB port " + stateText (portEnabled));
    typeList.setSelectedId (XDeviceSetupRules::XcomboItemFor (type, 3), juce::dontSendNotification);

    xlogReading ("name " + storedName.quoted() + ", type " + juce::String (type) + ", port " + (portEnabled ? "on" : "off"));
}

void XDeviceSetupUSBScreen::xupdateModifyState()
{
    const bool idle = ! worker.XisBusy();
    xsetFieldEnabled (nameField, modifying);
    xsetListEnabled (typeList, modifying);
    applyButton.setVisible (modifying);
    cancelButton.setVisible (modifying);
    modifyButton.setVisible (! modifying);

    for (auto* button : { &portButton, &modifyButton, &applyButton })
        button->setEnabled (idle);
}

bool XDeviceSetupUSBScreen::XapplyConfig()
{
    if (! xbeginApply())
        return false;

    XWallDeviceSender::XSettings sets;
    sets.add (set (QueltaKPLIOSettingUSBName, nameField.getText()));

    if (typeList.getSelectedId() > 0)
        sets.add (set (QueltaKPLIOSettingUSBID, juce::String (typeList.getSelectedId() - 1)));

    sets.add (set (QueltaKPLIOSettingUSBConfigApply, "1"));
    return xqueueConfig (sets, XProxyCommandReadUSBInfo);
}

void XDeviceSetupUSBScreen::buttonClicked (juce::Button* button)
{
    auto* device = XgetDevice();
    const bool online = isWallDevice (device) && xisOnline();

    if (! xhandleEditButton (button, online))
    {
        if (button == &portButton)
        {
            portEnabled = ! portEnabled;
            portButton.setButtonText ("USB port " + stateText (portEnabled));
            XWallDeviceSender::XqueueSets (worker, device, { set (QueltaKPLIOSettingUSBEnable, flag (portEnabled)) });
        }

        xupdateModifyState();
    }

    repaint();
}

void XDeviceSetupUSBScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    // Drawn with the widgets they frame, also once the device is gone.
    if (! pageShown)
        return;

    const int w = getWidth();
    g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle (50.0f, 10.0f, (float) (w - 100), 155.0f, 5.0f, 1.0f);
    g.drawRoundedRectangle (65.0f, 27.0f, (float) (w - 170), 90.0f, 5.0f, 1.0f);
    g.setFont (XLookAndFeel::C_fontSizeMedium);
    g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
    g.drawText ("USB Configuration", 55, 10, 400, 15, juce::Justification::centredLeft);
    xpaintRowLabel (g, "USB Device Name", 75, 30);
    xpaintRowLabel (g, "Connection Type", 75, 55);
    xpaintRowLabel (g, "USB Port Enable", 75, 130);
}

void XDeviceSetupUSBScreen::resized()
{
    nameField.setBounds (195, 30, 265, 18);
    typeList.setBounds (195, 55, 265, 18);
    portButton.setBounds (195, 130, 265, 18);
    cancelButton.setBounds (155, 85, 100, 20);
    modifyButton.setBounds (225, 85, 100, 20);
    applyButton.setBounds (295, 85, 100, 20);
}

//==============================================================================
namespace
{
    const char* const C_ampRowPrefix[] = { "Mic ", "Channel 1 ", "Channel 2 ", "Channel 3 ", "Channel 4 " };

    // Figures of the amplifier record, in the order the device reports them.
    constexpr int C_poeFigure = 0, C_firstConnectionFigure = 1, C_firstTestFigure = 5, C_toneFigure = 9,
                  C_volumeFigure = 10, C_allTestFigure = 11;
}

XDeviceSetupAurelAmpScreen::XDeviceSetupAurelAmpScreen()
{
    for (int row = 0; row < C_numRows; ++row)
    {
        nameFields[row].setFont (XLookAndFeel::C_fontSizeLarge);
        nameFields[row].addListener (this);
        addAndMakeVisible (nameFields[row]);
        modifyButtons[row].setButtonText (label (220));
        applyButtons[row].setButtonText (label (225));
        cancelButtons[row].setButtonText (label (80));

        for (auto* button : { &modifyButtons[row], &applyButtons[row], &cancelButtons[row] })
        {
            button->addListener (this);
            addChildComponent (*button);
        }
    }

    for (auto& button : testButtons)
    {
        button.setButtonText ("Test Tone");
        button.addListener (this);
        addAndMakeVisible (button);
    }

    toneList.addItem ("Pink Noise", 1);
    toneList.addItem ("White Noise", 2);
    toneList.addItem ("1KHz", 3);
    toneList.addListener (this);
    addAndMakeVisible (toneList);

    volumeSlider.setRange (0.0, 50.0, 1.0);
    volumeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    volumeSlider.addListener (this);
    addAndMakeVisible (volumeSlider);

    allTestButton.setButtonText ("Initiate Speaker Test");
    allTestButton.addListener (this);
    addAndMakeVisible (allTestButton);
}

XDeviceSetupAurelAmpScreen::~XDeviceSetupAurelAmpScreen()
{
    XDeviceSetupAurelAmpScreen::XdeActivateScreen();
}

void XDeviceSetupAurelAmpScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);

    if (! isWallDevice (device))
        return;

    editingRow = 0;
    pageShown = true;
    lastReading = {};

    if (xisOnline())
        askForState (device, XProxyCommandQueryAmplifierInfo);

    // The values held so far show at once; the device's answer is logged when it comes.
    readingLogHeld = true;
    xupdateAmpInfo();
    readingLogHeld = false;
    xupdateModifyState();
    // A short tick: the poll runs every tenth, the volume slider's latest value goes in between.
    startTimer (C_volumeIntervalMs);
    setBounds (0, 0, getWidth(), 500);
    resized();
}

void XDeviceSetupAurelAmpScreen::XdeActivateScreen()
{
    // A typed name never reached the amplifier: leaving the page, for another tab or with its
    // device gone, shows the one it holds.
    if (editingRow > 0)
    {
        nameFields[editingRow - 1].setText (storedNames[editingRow - 1], false);
        editingRow = 0;
        xupdateModifyState();
    }

    if (isTimerRunning())
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupAurelAmpScreen: the amplifier poll stopped");

    stopTimer();
    pendingVolume = -1;
    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupAurelAmpScreen::XdeviceStatusFlagChangedHandler (XComponent*)
{
    xupdateAmpInfo();
    xupdateModifyState();
}

void XDeviceSetupAurelAmpScreen::timerCallback()
{
    // The window went away without "Done": nothing shows the answers any more.
    if (! isShowing())
    {
        stopTimer();
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupAurelAmpScreen: the amplifier poll stopped (the page is not shown)");
        return;
    }

    xsendPendingVolume();

    if (++ticks % (C_pollMs / C_volumeIntervalMs) != 0)
        return;

    if (isWallDevice (XgetDevice()) && editingRow == 0 && xisOnline())
        askForState (XgetDevice(), XProxyCommandQueryAmplifierInfo);
}

void XDeviceSetupAurelAmpScreen::xupdateAmpInfo()
{
    if (! isWallDevice (XgetDevice()))
        return;

    readIdentity (XgetDevice(), [&] (XDevoziDeviceID& id)
    {
        for (int row = 0; row < C_numRows; ++row)
            storedNames[row] = XDeviceSetupRules::XboundShownText (id.ampNames[row]);

        for (int i = 0; i < 12; ++i)
            figures[i] = id.ampFigures[i];
    });

    // Values from the device are bounded before a widget shows them.
    figures[C_volumeFigure] = XDeviceSetupRules::XboundTestVolume (figures[C_volumeFigure]);

    for (int row = 0; row < C_numRows; ++row)
        if (editingRow != row + 1)
            nameFields[row].setText (storedNames[row], false);

    // Each new reading is logged once: the page asks the device every second.
    juce::StringArray names;

    for (const auto& name : storedNames)
        names.add (name.quoted());

    const auto reading = "names " + names.joinIntoString (", ") + ", test volume " + juce::String (figures[C_volumeFigure]);

    if (! readingLogHeld && reading != lastReading)
    {
        lastReading = reading;
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupAurelAmpScreen: the amplifier reports " + reading);
    }

    toneList.setSelectedId (XDeviceSetupRules::XcomboItemFor (figures[C_toneFigure], 3), juce::dontSendNotification);

    if (pendingVolume < 0)
        volumeSlider.setValue (figures[C_volumeFigure], juce::dontSendNotification);

    repaint();
}

void XDeviceSetupAurelAmpScreen::xupdateModifyState()
{
    if (isWallDevice (XgetDevice()) && ! xisOnline())
        editingRow = 0;

    const bool allTest = figures[C_allTestFigure] == 1;
    const bool idle = ! worker.XisBusy();

    for (int row = 0; row < C_numRows; ++row)
    {
        const bool editing = editingRow == row + 1;
        xsetFieldEnabled (nameFields[row], editing && ! allTest);
        modifyButtons[row].setVisible (! editing && ! allTest);
        applyButtons[row].setVisible (editing);
        cancelButtons[row].setVisible (editing);
        modifyButtons[row].setEnabled (idle);
        applyButtons[row].setEnabled (idle);
    }

    for (int channel = 0; channel < 4; ++channel)
    {
        testButtons[channel].setEnabled (! allTest && idle);
        testButtons[channel].setButtonText (figures[C_firstTestFigure + channel] == 1 ? "Testing" : "Test Tone");
    }

    toneList.setEnabled (! allTest);
    volumeSlider.setEnabled (! allTest);
    allTestButton.setEnabled (idle);
    allTestButton.setButtonText (allTest ? "All Speakers Test in Progress" : "Initiate Speaker Test");
}

bool XDeviceSetupAurelAmpScreen::xcheckName (juce::TextEditor& field, bool onApply)
{
    for (int row = 0; row < C_numRows; ++row)
    {
        if (&field != &nameFields[row])
            continue;

        if (! onApply && field.getText() == storedNames[row])
            return true;

        const auto warning = XDeviceSetupRules::XcheckWallDeviceName (field.getText(), C_ampRowPrefix[row]);

        if (warning.isEmpty())
            return true;

        field.setText (storedNames[row], false);
        XMessageBox::XshowWarningMessage (warning);
        return false;
    }

    return false;
}

bool XDeviceSetupAurelAmpScreen::XapplyName (int row)
{
    if (row < 0 || row >= C_numRows || ! xcheckName (nameFields[row], true))
        return false;

    editingRow = 0;
    storedNames[row] = nameFields[row].getText();

    // The device keeps the name in its identity and sends it.
    const auto setting = (QueltaKPLIOSetting) (QueltaKPLIOSettingAmpMicName + row);
    const bool queued = XWallDeviceSender::XqueueSets (worker, XgetDevice(), { set (setting, storedNames[row]) });
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupAurelAmpScreen: " + juce::String (C_ampRowPrefix[row]) + "name " + storedNames[row].quoted()
                                      + (queued ? " queued for the device" : " not queued (the device is busy)"));
    xupdateModifyState();
    return queued;
}

void XDeviceSetupAurelAmpScreen::xsendFigure (int figure, QueltaKPLIOSetting setting, int value)
{
    // The device keeps the value in its identity and sends it; without an amplifier record it
    // does neither, and the page keeps showing what it had.
    if (XWallDeviceSender::XqueueSets (worker, XgetDevice(), { set (setting, juce::String (value)) }))
        figures[figure] = value;
}

void XDeviceSetupAurelAmpScreen::xsendPendingVolume()
{
    if (pendingVolume < 0 || worker.XisBusy())
        return;

    const int volume = pendingVolume;
    pendingVolume = -1;
    lastVolumeSend = juce::Time::getMillisecondCounter();
    xsendFigure (C_volumeFigure, QueltaKPLIOSettingAmpTestVolume, volume);
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupAurelAmpScreen: test volume " + juce::String (volume) + " sent");
}

void XDeviceSetupAurelAmpScreen::comboBoxChanged (juce::ComboBox* list)
{
    if (list != &toneList)
        return;

    if (! isWallDevice (XgetDevice()) || ! xisOnline())
    {
        xupdateAmpInfo();
        return;
    }

    if (toneList.getSelectedId() > 0)
        xsendFigure (C_toneFigure, QueltaKPLIOSettingAmpTestTone, toneList.getSelectedId() - 1);
}

void XDeviceSetupAurelAmpScreen::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &volumeSlider)
        return;

    if (! isWallDevice (XgetDevice()) || ! xisOnline())
    {
        xupdateAmpInfo();
        return;
    }

    // A drag gives many values: the latest goes out, at most one every 100 ms.
    pendingVolume = XDeviceSetupRules::XboundTestVolume ((int) volumeSlider.getValue());

    if (juce::Time::getMillisecondCounter() - lastVolumeSend >= (juce::uint32) C_volumeIntervalMs)
        xsendPendingVolume();

    repaint();
}

void XDeviceSetupAurelAmpScreen::buttonClicked (juce::Button* button)
{
    if (! isWallDevice (XgetDevice()) || ! xisOnline())
        return;

    for (int row = 0; row < C_numRows; ++row)
    {
        if (button == &modifyButtons[row])
        {
            editingRow = row + 1;
            XLogger::Xlog (XLogLevelInfo, "XDeviceSetupAurelAmpScreen: " + juce::String (C_ampRowPrefix[row]) + "name opened for editing");
        }
        else if (button == &applyButtons[row])
            XapplyName (row);
        else if (button == &cancelButtons[row])
        {
            editingRow = 0;
            nameFields[row].setText (storedNames[row], false);
        }
    }

    for (int channel = 0; channel < 4; ++channel)
        if (button == &testButtons[channel])
            xsendFigure (C_firstTestFigure + channel, (QueltaKPLIOSetting) (QueltaKPLIOSettingAmpCh1Test + channel),
                         figures[C_firstTestFigure + channel] == 0 ? 1 : 0);

    if (button == &allTestButton)
        xsendFigure (C_allTestFigure, QueltaKPLIOSettingAmpStartTest, figures[C_allTestFigure] == 0 ? 1 : 0);

    xupdateModifyState();
    repaint();
}

void XDeviceSetupAurelAmpScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    // Drawn with the widgets they frame, also once the device is gone.
    if (! pageShown)
        return;

    const int w = getWidth();
    xpaintGroup (g, 10, 80, "Microphone");
    xpaintGroup (g, 100, 320, "Loudspeakers");
    xpaintGroup (g, 430, 55, "Speaker Test");
    xpaintRowLabel (g, "Microphone Name :", 75, 30);

    const auto marker = [&g] (int x, int y, juce::Colour colour, bool filled, const juce::String& figure)
    {
        g.setColour (colour);

        if (filled) g.fillEllipse ((float) x, (float) y, 16.0f, 16.0f);
        else        g.drawEllipse ((float) x, (float) y, 16.0f, 16.0f, 1.5f);

        if (figure.isNotEmpty())
        {
            g.setColour (juce::Colours::white);
            g.drawText (figure, x, y, 16, 16, juce::Justification::centred);
        }
    };

    g.setFont (XLookAndFeel::C_fontSizeLarge);

    if (figures[C_poeFigure] == 0 || figures[C_poeFigure] == 1)
    {
        const bool active = figures[C_poeFigure] == 1;
        marker (195, 57, juce::Colours::green, active, {});
        g.setColour (juce::Colours::black);
        g.drawText (active ? "PoE Active" : "PoE Power off", 220, 55, 200, 20, juce::Justification::centredLeft);
    }

    for (int channel = 0; channel < 4; ++channel)
    {
        const int y = 100 + 20 + 55 * channel;
        g.setColour (XGUIConstant::C_dialogScreenTextColour);
        g.drawText ("Channel " + juce::String (channel + 1) + " :", 75, y, 100, 20, juce::Justification::centredRight);

        if (channel > 0)
        {
            g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
            g.drawHorizontalLine (y - 8, 110.0f, (float) (w - 110));
        }

        const int state = figures[C_firstConnectionFigure + channel];
        const int markerY = y + 27;

        switch (state)
        {
            case 0:  marker (195, markerY, juce::Colours::green, false, {});
                     g.setColour (juce::Colours::black);
                     g.drawText ("Not Connected", 220, markerY - 2, 150, 20, juce::Justification::centredLeft);
                     break;
            case 1:  marker (195, markerY, juce::Colours::red, false, {});
                     g.setColour (juce::Colours::red);
                     g.drawText ("Cable Fault", 220, markerY - 2, 150, 20, juce::Justification::centredLeft);
                     break;
            case 2:
            case 3:  marker (195, markerY, juce::Colours::green, true, XDeviceSetupRules::XchannelMarkerText (state));
                     g.setColour (juce::Colours::black);
                     g.drawText ("Connected", 220, markerY - 2, 150, 20, juce::Justification::centredLeft);
                     break;
            default: break;
        }
    }

    g.setColour (XGUIConstant::C_dialogScreenTextColour);
    g.drawText ("Test Tone :", 75, 365, 100, 20, juce::Justification::centredRight);
    g.drawText ("Test Volume :", 75, 390, 100, 20, juce::Justification::centredRight);
    const int shownVolume = pendingVolume >= 0 ? pendingVolume : figures[C_volumeFigure];
    g.drawText (XDeviceSetupRules::XtestVolumeLevelText (shownVolume), w - 160, 390, 80, 20, juce::Justification::centredLeft);
}

void XDeviceSetupAurelAmpScreen::resized()
{
    const int rowTops[] = { 30, 120, 175, 230, 285 };

    // "Modify" and "Apply" share one place, as wide as the wider of the two texts needs, and
    // "Cancel" follows 10 after it; each at least 50.
    const auto editWidth = XLookAndFeel::XtextButtonWidth (modifyButtons[0], { label (220), label (225) }, 20, 50);
    const auto cancelWidth = XLookAndFeel::XtextButtonWidth (cancelButtons[0], 20, 50);

    for (int row = 0; row < C_numRows; ++row)
    {
        nameFields[row].setBounds (195, rowTops[row], 200, 20);
        modifyButtons[row].setBounds (405, rowTops[row], editWidth, 20);
        applyButtons[row].setBounds (405, rowTops[row], editWidth, 20);
        cancelButtons[row].setBounds (405 + editWidth + 10, rowTops[row], cancelWidth, 20);

        if (row > 0)
            testButtons[row - 1].setBounds (335, rowTops[row] + 27, 60, 20);
    }

    toneList.setBounds (195, 365, 200, 20);
    volumeSlider.setBounds (195, 390, juce::jmax (100, getWidth() - 370), 20);
    allTestButton.setBounds ((getWidth() - 220) / 2, 450, 220, 25);
}
