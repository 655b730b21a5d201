#include "app/dialogs/device/XIP232DeviceSetupDialog.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/physical/XIP232PhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XIP232DeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String message (int id)   { return XLiteral::XgetText (id); }

    bool isAdapter (XPhysicalDevice* device)    { return dynamic_cast<XIP232PhysicalDevice*> (device) != nullptr; }

    /** A fresh copy of the adapter's identity: a record being sent is never changed again. */
    XIP232DeviceID::Ptr copyIdentity (XDeviceProxy* proxy)
    {
        if (proxy == nullptr)
            return nullptr;

        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* identity = dynamic_cast<XIP232DeviceID*> (proxy->XgetDeviceID());

        if (identity == nullptr)
            return nullptr;

        XIP232DeviceID::Ptr copy = new XIP232DeviceID();
        copy->XcopyFromIDObject (identity, false);
        return copy;
    }

    /** Sends record as the adapter's configuration through its physical device, on worker;
        the info box tells the send's own outcome. */
    void sendConfiguration (XDeviceSetupWorker& worker, XPhysicalDevice* device, XIP232DeviceID::Ptr record,
                            std::function<void (bool)> after)
    {
        auto* adapter = dynamic_cast<XIP232PhysicalDevice*> (device);
        auto send = adapter != nullptr && record != nullptr ? adapter->XprepareConfigSend (record) : std::function<bool()>();

        if (! send)
        {
            XMessageBox::XshowInfoMessage (message (55));

            if (after)
                after (false);

            return;
        }

        worker.XrunRequest (adapter->XgetDeviceProxy(), std::move (send),
                            [after] (bool sent)
                            {
                                XMessageBox::XshowInfoMessage (message (sent ? 54 : 55));

                                if (after)
                                    after (sent);
                            });
    }

    const juce::uint8 C_noAddress[4] {};
    const juce::uint8* orNone (const juce::uint8* address)  { return address != nullptr ? address : C_noAddress; }
}

//==============================================================================
XIP232DeviceSetupGeneralScreen::XIP232DeviceSetupGeneralScreen()
{
    nameField.setFont (XLookAndFeel::C_fontSizeLarge);
    nameField.addListener (this);
    modifyButton.setButtonText (label (220));
    cancelButton.setButtonText (label (80));
    modifyButton.addListener (this);
    cancelButton.addListener (this);
}

XIP232DeviceSetupGeneralScreen::~XIP232DeviceSetupGeneralScreen()
{
    XDeviceSetupScreen::XdeActivateScreen();
}

void XIP232DeviceSetupGeneralScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    shown = device != nullptr;
    editing = false;
    modifyButton.setButtonText (label (220));
    xshow (nameField, shown);
    xshow (modifyButton, shown);
    xshow (cancelButton, false);

    if (shown)
    {
        nameField.setText (xgetDeviceName(), false);
        xsetFieldEnabled (nameField, false);
        modifyButton.setEnabled (xisOnline());
    }

    setBounds (0, 0, getWidth(), shown ? 190 : 125);
    resized();
}

void XIP232DeviceSetupGeneralScreen::XdeActivateScreen()
{
    // A typed name was never sent: leaving the page, for another tab or with its adapter gone,
    // shows the adapter's own name again while it can still be read.
    if (editing)
        xcancelNameChange();

    XDeviceSetupScreen::XdeActivateScreen();
}

void XIP232DeviceSetupGeneralScreen::xcancelNameChange()
{
    editing = false;
    xsetFieldEnabled (nameField, false);
    nameField.setText (xgetDeviceName(), false);
    modifyButton.setButtonText (label (220));
    xshow (cancelButton, false);
}

bool XIP232DeviceSetupGeneralScreen::xapplyNameChange()
{
    editing = false;

    if (! isAdapter (XgetDevice()))
        return false;

    const auto current = xgetDeviceName();
    const auto name = nameField.getText();
    const int refusal = XDeviceSetupRules::XcheckRename (current, name);

    if (refusal != 0)
    {
        XMessageBox::XshowWarningMessage (message (refusal));
        nameField.setText (current, false);
        return false;
    }

    if (! XPhysicalDeviceManager::XgetInstance().XcheckAvailableDeviceName (name))
    {
        XMessageBox::XshowWarningMessage (message (52));
        nameField.setText (current, false);
        return false;
    }

    // The adapter's configuration record has no name: it cannot be renamed from here, so the
    // question is asked and nothing is sent, whatever the answer.
    XMessageBox::XshowYesNoMessage (message (103) + "\"" + name + "\"" + message (36));
    xsetFieldEnabled (nameField, false);
    modifyButton.setButtonText (label (220));
    xshow (cancelButton, false);
    return true;
}

void XIP232DeviceSetupGeneralScreen::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (editing && ! xapplyNameChange())
        xcancelNameChange();
}

void XIP232DeviceSetupGeneralScreen::buttonClicked (juce::Button* button)
{
    if (button == &modifyButton)
    {
        if (! editing)
        {
            editing = true;
            modifyButton.setButtonText (label (225));
            xsetFieldEnabled (nameField, true);
            xshow (cancelButton, true);

            if (nameField.isShowing())
                nameField.grabKeyboardFocus();
        }
        else if (! xapplyNameChange())
        {
            xcancelNameChange();
        }
    }
    else if (button == &cancelButton)
    {
        xcancelNameChange();
    }

    resized();
    repaint();
}

void XIP232DeviceSetupGeneralScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    if (! shown)
        return;

    xpaintGroup (g, 10, 55, label (131));
    xpaintGroup (g, 75, 105, label (196));
    xpaintRowLabel (g, label (188), 75, 30);
    xpaintRowLabel (g, label (21), 75, 95);
    xpaintRowLabel (g, label (23), 75, 120);
    xpaintRowLabel (g, label (192), 75, 145);

    auto* proxy = xgetProxy();
    const int w = getWidth() - 265;
    xpaintRowLabel (g, proxy != nullptr ? XUtility::XconvertMacAddressToString (proxy->XgetDeviceMacAddress()) : juce::String(), 195, 95, w);
    xpaintRowLabel (g, xgetModelName(), 195, 120, w);
    // The page stays shown when its adapter is destroyed: the values went with it.
    if (auto* device = XgetDevice())
        xpaintRowLabel (g, XDeviceSetupRules::XboundShownText (device->XgetDeviceFullVersionString()), 195, 145, w);
}

void XIP232DeviceSetupGeneralScreen::resized()
{
    if (! shown)
        return;

    // Right-aligned, each as wide as its texts need (at least 50); the field up to them.
    const int w = getWidth();
    const auto cancelWidth = XLookAndFeel::XtextButtonWidth (cancelButton, 25, 50);
    const auto modifyWidth = XLookAndFeel::XtextButtonWidth (modifyButton, { label (220), label (225) }, 25, 50);
    cancelButton.setBounds (w - 70 - cancelWidth, 30, cancelWidth, 25);
    modifyButton.setBounds (cancelButton.getX() - modifyWidth, 30, modifyWidth, 25);
    nameField.setBounds (195, 30, modifyButton.getX() - 5 - 195, 20);
}

//==============================================================================
XIP232DeviceSetupNetworkScreen::XIP232DeviceSetupNetworkScreen()
{
    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
    {
        field->setFont (XLookAndFeel::C_fontSizeLarge);
        field->addListener (this);
    }

    changeButton.setButtonText (label (228));
    applyButton.setButtonText (label (225));
    cancelButton.setButtonText (label (80));

    for (auto* button : { &changeButton, &applyButton, &cancelButton })
        button->addListener (this);
}

XIP232DeviceSetupNetworkScreen::~XIP232DeviceSetupNetworkScreen()
{
    XIP232DeviceSetupNetworkScreen::XdeActivateScreen();
}

void XIP232DeviceSetupNetworkScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    identityCopy = copyIdentity (xgetProxy());
    editing = false;
    adapter = isAdapter (device);

    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
        xshow (*field, adapter);

    xshow (changeButton, adapter);
    xshow (applyButton, false);
    xshow (cancelButton, false);

    if (adapter)
    {
        xupdateNetworkDataFromProxy();

        for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
            xsetFieldEnabled (*field, false);

        changeButton.setEnabled (xisOnline());
    }

    setBounds (0, 0, getWidth(), adapter ? 175 : 10);
    resized();
}

void XIP232DeviceSetupNetworkScreen::XdeActivateScreen()
{
    // Typed settings never reached the adapter: leaving the page, for another tab or with the
    // adapter gone, shows what it reported, read while it still can be.
    if (editing)
        buttonClicked (&cancelButton);

    XDeviceSetupScreen::XdeActivateScreen();
    identityCopy = nullptr;
}

void XIP232DeviceSetupNetworkScreen::xupdateNetworkDataFromProxy()
{
    // The flag, not the device's kind: an adapter being destroyed no longer reads as one.
    if (editing || ! adapter || XgetDevice() == nullptr)
        return;

    auto* proxy = xgetProxy();
    ipField.setText (XUtility::XconvertIpAddressToString (orNone (proxy != nullptr ? proxy->XgetDeviceIPAddress() : nullptr)), false);
    maskField.setText (XUtility::XconvertIpAddressToString (orNone (proxy != nullptr ? proxy->XgetDeviceSubnetMaskAddress() : nullptr)), false);
    gatewayField.setText (XUtility::XconvertIpAddressToString (orNone (proxy != nullptr ? proxy->XgetDeviceGatewayAddress() : nullptr)), false);

    devicePort = 0;

    if (proxy != nullptr)
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* id = dynamic_cast<XIP232DeviceID*> (proxy->XgetDeviceID()))
            devicePort = id->devicePort;
    }

    portField.setText (juce::String (devicePort), false);
}

void XIP232DeviceSetupNetworkScreen::xleaveEditing()
{
    editing = false;

    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
        xsetFieldEnabled (*field, false);

    xshow (changeButton, true);
    xshow (applyButton, false);
    xshow (cancelButton, false);
}

void XIP232DeviceSetupNetworkScreen::textEditorReturnKeyPressed (juce::TextEditor& field)
{
    if (&field == &portField)
    {
        if (XDeviceSetupRules::XparsePort (field.getText()) == 0)
        {
            XMessageBox::XshowWarningMessage (message (143));
            field.setText (juce::String (devicePort), false);
        }

        return;
    }

    juce::uint8 parsed[4] {};

    if (XUtility::XconvertStringToIPAddress (field.getText(), parsed))
        return;

    XMessageBox::XshowWarningMessage (message (53));
    auto* proxy = xgetProxy();
    const juce::uint8* current = proxy == nullptr ? nullptr
                               : &field == &ipField ? proxy->XgetDeviceIPAddress()
                               : &field == &maskField ? proxy->XgetDeviceSubnetMaskAddress()
                                                      : proxy->XgetDeviceGatewayAddress();
    field.setText (XUtility::XconvertIpAddressToString (orNone (current)), false);
}

bool XIP232DeviceSetupNetworkScreen::XapplyConfig()
{
    if (! isAdapter (XgetDevice()))
    {
        xleaveEditing();
        return false;
    }

    auto* proxy = xgetProxy();
    const auto check = XDeviceSetupRules::XcheckNetworkFields (ipField.getText(), maskField.getText(), gatewayField.getText(), false);
    const int port = XDeviceSetupRules::XparsePort (portField.getText());

    // Each field in screen order; the first refused one stops the send.
    if (check.badField == 0)
    {
        XMessageBox::XshowWarningMessage (check.message);
        ipField.setText (XUtility::XconvertIpAddressToString (orNone (proxy != nullptr ? proxy->XgetDeviceIPAddress() : nullptr)), false);
        xleaveEditing();
        return false;
    }

    if (port == 0)
    {
        XMessageBox::XshowWarningMessage (message (143));
        portField.setText (juce::String (devicePort), false);
        xleaveEditing();
        return false;
    }

    if (check.badField > 0)
    {
        XMessageBox::XshowWarningMessage (check.message);
        auto& field = check.badField == 1 ? maskField : gatewayField;
        const juce::uint8* current = proxy == nullptr ? nullptr
                                   : check.badField == 1 ? proxy->XgetDeviceSubnetMaskAddress() : proxy->XgetDeviceGatewayAddress();
        field.setText (XUtility::XconvertIpAddressToString (orNone (current)), false);
        xleaveEditing();
        return false;
    }

    if (! check.ok)
    {
        // Address and gateway on different segments: the adapter would be unreachable.
        XMessageBox::XshowWarningMessage (check.message);
        return false;
    }

    auto record = copyIdentity (proxy);
    xleaveEditing();

    if (record != nullptr)
    {
        record->XsetDeviceIP (check.ip);
        std::memcpy (record->subnetMask, check.mask, 4);

        for (int i = 0; i < 4; ++i)
            record->broadcast[i] = (juce::uint8) ((check.ip[i] & check.mask[i]) | (juce::uint8) ~check.mask[i]);

        record->broadcastText = XUtility::XconvertIpAddressToString (record->broadcast);
        std::memcpy (record->gateway, check.gateway, 4);
        record->devicePort = (juce::uint16) port;
        devicePort = (juce::uint16) port;
        identityCopy = record;
    }

    juce::Component::SafePointer<XIP232DeviceSetupNetworkScreen> safe (this);
    sendConfiguration (worker, XgetDevice(), record, [safe] (bool sent)
    {
        if (! sent && safe != nullptr)
            safe->xupdateNetworkDataFromProxy();
    });
    return record != nullptr;
}

void XIP232DeviceSetupNetworkScreen::buttonClicked (juce::Button* button)
{
    if (button == &changeButton)
    {
        editing = true;

        for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
            xsetFieldEnabled (*field, true);

        xshow (changeButton, false);
        xshow (applyButton, true);
        xshow (cancelButton, true);

        if (ipField.isShowing())
            ipField.grabKeyboardFocus();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        xupdateNetworkDataFromProxy();
        xleaveEditing();
    }
    else if (button == &applyButton)
    {
        XapplyConfig();
    }

    resized();
    repaint();
}

void XIP232DeviceSetupNetworkScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    if (! adapter)
        return;

    xpaintGroup (g, 10, 155, label (604));
    const int labels[] = { 22, 612, 231, 232 };

    for (int row = 0; row < 4; ++row)
        xpaintRowLabel (g, label (labels[row]), 75, 30 + 25 * row);
}

void XIP232DeviceSetupNetworkScreen::resized()
{
    if (! adapter)
        return;

    const int w = getWidth();
    juce::TextEditor* rows[] = { &ipField, &portField, &maskField, &gatewayField };

    for (int row = 0; row < 4; ++row)
        rows[row]->setBounds (195, 30 + 25 * row, w - 265, 20);

    // Each as wide as its text needs (at least 150 and 80): Apply and Cancel 100 apart about the middle.
    const auto change = XLookAndFeel::XtextButtonWidth (changeButton, 25, 150);
    const auto apply = XLookAndFeel::XtextButtonWidth (applyButton, 25, 80);
    changeButton.setBounds ((w - change) / 2, 130, change, 25);
    applyButton.setBounds (w / 2 - 50 - apply, 130, apply, 25);
    cancelButton.setBounds (w / 2 + 50, 130, XLookAndFeel::XtextButtonWidth (cancelButton, 25, 80), 25);
}

//==============================================================================
XIP232DeviceSetupSerialScreen::XIP232DeviceSetupSerialScreen()
{
    modeList.addItem (label (613), 4);
    modeList.addItem (label (614), 2);

    for (int baud : { 600, 1200, 2400, 9600, 14400, 19200, 38400, 56000, 57600, 115200 })
        baudList.addItem (juce::String (baud), baud + 1);

    for (int bits = 5; bits <= 8; ++bits)
        dataList.addItem (juce::String (bits) + " bits", bits - 4);

    stopList.addItem ("1 stop bit", 1);
    stopList.addItem ("2 stop bits", 5);
    parityList.addItem ("None", 1);
    parityList.addItem ("Odd", 9);
    parityList.addItem ("Even", 25);
    parityList.addItem ("Mark", 41);
    parityList.addItem ("Clear", 57);

    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
        list->addListener (this);

    for (auto* field : { &targetIPField, &targetPortField })
    {
        field->setFont (XLookAndFeel::C_fontSizeLarge);
        field->addListener (this);
    }

    modifyButton.setButtonText (label (615));
    applyButton.setButtonText (label (225));
    cancelButton.setButtonText (label (80));

    for (auto* button : { &modifyButton, &applyButton, &cancelButton })
        button->addListener (this);
}

XIP232DeviceSetupSerialScreen::~XIP232DeviceSetupSerialScreen()
{
    XIP232DeviceSetupSerialScreen::XdeActivateScreen();
}

void XIP232DeviceSetupSerialScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    identityCopy = copyIdentity (xgetProxy());
    editing = false;
    lastReading = {};
    const bool adapter = isAdapter (device);
    adapterShown = adapter;
    xupdateDataFromProxy();

    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
        xshow (*list, adapter);

    xshow (modifyButton, adapter);
    xshow (applyButton, false);
    xshow (cancelButton, false);

    if (adapter)
    {
        xsetEditorEnableState (false);
        setBounds (0, 0, getWidth(), 420);
    }
    else
    {
        xshow (targetIPField, false);
        xshow (targetPortField, false);
        setBounds (0, 0, getWidth(), 165);
    }
}

void XIP232DeviceSetupSerialScreen::XdeActivateScreen()
{
    // Typed settings never reached the adapter: leaving the page, for another tab or with the
    // adapter gone, shows what it reported, read while it still can be.
    if (editing)
        buttonClicked (&cancelButton);

    XDeviceSetupScreen::XdeActivateScreen();
    identityCopy = nullptr;
}

void XIP232DeviceSetupSerialScreen::xupdateDataFromProxy()
{
    // The flag, not the device's kind: an adapter being destroyed no longer reads as one.
    if (editing || ! adapterShown || XgetDevice() == nullptr)
        return;

    int baud = 600;
    juce::uint8 parameter = 3;
    mode = 1;
    std::memset (targetIP, 0, 4);
    targetPort = 0;

    if (auto* proxy = dynamic_cast<XIP232DeviceProxy*> (xgetProxy()))
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* id = dynamic_cast<XIP232DeviceID*> (proxy->XgetDeviceID()))
        {
            mode = id->mode;
            baud = (int) juce::jmin (id->baudRate, (juce::uint32) 100000000);
            parameter = id->lineParameters;
            std::memcpy (targetIP, id->targetIP, 4);
            targetPort = id->targetPort;
        }
    }

    // A value with no item leaves its list without a selection.
    modeList.setSelectedId (mode + 1, juce::dontSendNotification);
    baudList.setSelectedId (baud + 1, juce::dontSendNotification);

    // Each new reading is logged once: the adapter answers every discovery.
    const auto reading = "mode " + juce::String (mode) + ", baud " + juce::String (baud) + ", line " + juce::String (parameter);

    if (reading != lastReading)
    {
        lastReading = reading;
        XLogger::Xlog (XLogLevelInfo, "XIP232DeviceSetupSerialScreen: the adapter reports " + reading);
    }
    dataList.setSelectedId (XDeviceSetupRules::XdataSizeItem (parameter), juce::dontSendNotification);
    stopList.setSelectedId (XDeviceSetupRules::XstopBitsItem (parameter), juce::dontSendNotification);
    parityList.setSelectedId (XDeviceSetupRules::XparityItem (parameter), juce::dontSendNotification);
    targetIPField.setText (XUtility::XconvertIpAddressToString (targetIP), false);
    targetPortField.setText (juce::String (targetPort), false);
}

void XIP232DeviceSetupSerialScreen::xsetEditorEnableState (bool enable)
{
    // The flag, not the device's kind: an adapter being destroyed no longer reads as one, and
    // the page leaving its editing then still puts its buttons back.
    if (! adapterShown)
        return;

    targetShown = mode == 1;
    xshow (targetIPField, targetShown);
    xshow (targetPortField, targetShown);

    xshow (modifyButton, ! editing);
    modifyButton.setEnabled (! editing && xisOnline());
    xshow (applyButton, editing);
    xshow (cancelButton, editing);

    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
        xsetListEnabled (*list, enable);

    for (auto* field : { &targetIPField, &targetPortField })
        xsetFieldEnabled (*field, enable);

    resized();
    repaint();
}

void XIP232DeviceSetupSerialScreen::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The adapter answered (after a configuration, with its new settings): a page being edited
    // keeps the user's choices.
    if (editing || ! isAdapter (XgetDevice()))
        return;

    xupdateDataFromProxy();
    xsetEditorEnableState (false);
}

void XIP232DeviceSetupSerialScreen::comboBoxChanged (juce::ComboBox* list)
{
    if (list != nullptr)
        XLogger::Xlog (XLogLevelInfo, "XIP232DeviceSetupSerialScreen: list choice " + list->getText().quoted());

    if (list != &modeList)
        return;

    mode = modeList.getSelectedId() - 1;
    xsetEditorEnableState (true);
}

void XIP232DeviceSetupSerialScreen::textEditorReturnKeyPressed (juce::TextEditor& field)
{
    if (&field == &targetPortField)
    {
        if (XDeviceSetupRules::XparsePort (field.getText()) == 0)
        {
            XMessageBox::XshowWarningMessage (message (143));
            field.setText (juce::String (targetPort), false);
        }

        return;
    }

    if (&field == &targetIPField && ! XUtility::XconvertStringToIPAddress (field.getText(), targetIP))
    {
        XMessageBox::XshowWarningMessage (message (53));
        auto* proxy = xgetProxy();
        std::memcpy (targetIP, orNone (proxy != nullptr ? proxy->XgetDeviceIPAddress() : nullptr), 4);
        field.setText (XUtility::XconvertIpAddressToString (targetIP), false);
    }
}

void XIP232DeviceSetupSerialScreen::xleaveEditing()
{
    editing = false;
    xsetEditorEnableState (false);
}

bool XIP232DeviceSetupSerialScreen::XapplyConfig()
{
    if (! isAdapter (XgetDevice()))
    {
        xleaveEditing();
        return false;
    }

    // A list without a selection (the adapter reported something no item stands for) would
    // send a made-up value: nothing is sent until the user picks one.
    for (auto* list : { &modeList, &baudList, &dataList, &stopList, &parityList })
    {
        if (list->getSelectedId() == 0)
        {
            XMessageBox::XshowWarningMessage (message (55));
            return false;
        }
    }

    const int newMode = modeList.getSelectedId() - 1;
    const int baud = baudList.getSelectedId() - 1;
    const auto parameter = XDeviceSetupRules::XlineParameter (dataList.getSelectedId(), stopList.getSelectedId(), parityList.getSelectedId());
    juce::uint8 newTarget[4] {};
    int newPort = 0;
    auto* proxy = xgetProxy();

    if (newMode == 1)
    {
        if (! XUtility::XconvertStringToIPAddress (targetIPField.getText(), newTarget))
        {
            XMessageBox::XshowWarningMessage (message (53));
            std::memcpy (targetIP, orNone (proxy != nullptr ? proxy->XgetDeviceIPAddress() : nullptr), 4);
            targetIPField.setText (XUtility::XconvertIpAddressToString (targetIP), false);
            xleaveEditing();
            return false;
        }

        newPort = XDeviceSetupRules::XparsePort (targetPortField.getText());

        if (newPort == 0)
        {
            XMessageBox::XshowWarningMessage (message (143));
            targetPortField.setText (juce::String (targetPort), false);
            xleaveEditing();
            return false;
        }
    }

    auto record = copyIdentity (proxy);

    if (record != nullptr)
    {
        record->mode = (juce::uint8) newMode;
        record->baudRate = (juce::uint32) baud;
        record->lineParameters = parameter;
        std::memcpy (record->targetIP, newTarget, 4);
        record->targetIPText = XUtility::XconvertIpAddressToString (newTarget);
        record->targetPort = (juce::uint16) newPort;
        identityCopy = record;
    }

    mode = newMode;
    std::memcpy (targetIP, newTarget, 4);
    targetPort = (juce::uint16) newPort;
    xleaveEditing();

    XLogger::Xlog (XLogLevelInfo, "XIP232DeviceSetupSerialScreen: serial settings sent: mode " + juce::String (newMode) + ", baud "
                                      + juce::String (baud) + ", line " + juce::String (parameter));
    juce::Component::SafePointer<XIP232DeviceSetupSerialScreen> safe (this);
    sendConfiguration (worker, XgetDevice(), record, [safe] (bool sent)
    {
        if (! sent && safe != nullptr)
        {
            safe->xupdateDataFromProxy();
            safe->xsetEditorEnableState (false);
        }
    });
    return record != nullptr;
}

void XIP232DeviceSetupSerialScreen::buttonClicked (juce::Button* button)
{
    if (button == &modifyButton)
    {
        editing = true;
        xsetEditorEnableState (true);
        XLogger::Xlog (XLogLevelInfo, "XIP232DeviceSetupSerialScreen: serial settings opened for editing");
    }
    else if (button == &cancelButton)
    {
        editing = false;
        xupdateDataFromProxy();
        xsetEditorEnableState (false);
    }
    else if (button == &applyButton)
    {
        XapplyConfig();
    }

    repaint();
}

void XIP232DeviceSetupSerialScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    // Drawn with the lists it frames, also once the adapter is gone.
    if (! adapterShown)
        return;

    const int w = getWidth();
    xpaintGroup (g, 10, 105, label (606));
    xpaintGroup (g, 125, 130, label (605));
    xpaintRowLabel (g, label (606), 75, 30);
    xpaintRowLabel (g, label (607), 75, 145);
    xpaintRowLabel (g, label (608), 75, 170);
    xpaintRowLabel (g, label (609), 75, 195);
    xpaintRowLabel (g, label (610), 75, 220);

    if (targetShown)
    {
        xpaintGroup (g, 265, 80, label (611));
        xpaintRowLabel (g, label (616), 75, 285);
        xpaintRowLabel (g, label (612), 75, 310);
    }

    const juce::String description = mode == 3 ? message (205) : mode == 1 ? message (206) : juce::String();
    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.setColour (XGUIConstant::C_dialogScreenTextColour);
    g.drawFittedText (description, 195, 55, w - 265, 60, juce::Justification::centredLeft, 4);
}

void XIP232DeviceSetupSerialScreen::resized()
{
    const int w = getWidth();
    modeList.setBounds (195, 30, w - 265, 20);
    baudList.setBounds (195, 145, w - 265, 20);
    dataList.setBounds (195, 170, w - 265, 20);
    stopList.setBounds (195, 195, w - 265, 20);
    parityList.setBounds (195, 220, w - 265, 20);
    targetIPField.setBounds (195, 285, w - 265, 20);
    targetPortField.setBounds (195, 310, w - 265, 20);

    const int buttonTop = (targetShown ? 355 : 265) + 20;
    // Each as wide as its text needs (at least 150 and 80): Apply and Cancel 100 apart about the middle.
    const auto change = XLookAndFeel::XtextButtonWidth (modifyButton, 25, 150);
    const auto apply = XLookAndFeel::XtextButtonWidth (applyButton, 25, 80);
    modifyButton.setBounds ((w - change) / 2, buttonTop, change, 25);
    applyButton.setBounds (w / 2 - 50 - apply, buttonTop, apply, 25);
    cancelButton.setBounds (w / 2 + 50, buttonTop, XLookAndFeel::XtextButtonWidth (cancelButton, 25, 80), 25);
}

//==============================================================================
XIP232DeviceSetupDialog* XIP232DeviceSetupDialog::C_Singleton = nullptr;

XIP232DeviceSetupDialog* XIP232DeviceSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XIP232DeviceSetupDialog();

    return C_Singleton;
}

void XIP232DeviceSetupDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XIP232DeviceSetupDialog::XIP232DeviceSetupDialog()
{
    generalScreen = new XIP232DeviceSetupGeneralScreen();
    networkScreen = new XIP232DeviceSetupNetworkScreen();
    serialScreen = new XIP232DeviceSetupSerialScreen();

    juce::Array<XPage*> tabs;

    for (XDeviceSetupScreen* screen : { (XDeviceSetupScreen*) generalScreen, (XDeviceSetupScreen*) networkScreen,
                                        (XDeviceSetupScreen*) serialScreen })
    {
        screen->setSize (576, 200);
        tabs.add (&xaddPage (screen));
    }

    xrebuildTabs (XDeviceSetupRules::XadapterTabTitles(), tabs);
    setSize (600, 500);
}

bool XIP232DeviceSetupDialog::XsetupAdapter (XPhysicalDevice* newDevice)
{
    if (! isAdapter (newDevice))
        return false;

    xdeactivateTab (activeTab);
    xsetDevice (newDevice);
    activeTab = getCurrentTabIndex();
    xactivateTab (activeTab);
    return true;
}
