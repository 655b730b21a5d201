#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"
#include "app/dialogs/device/XTimeZone.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XVirentolNetworkRecord.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String message (int id)   { return XLiteral::XgetText (id); }

    constexpr int C_messageSettingsChangedWhileEdited = 529;

    // The connectivity group: three test rows, the statistic's graph, its axis captions and a
    // row below them for a caption too long for its bin.
    constexpr int C_testGroupHeight = 252;

    /** The DNS, network-time and time-zone settings the device last reported. */
    struct XTimeSettings { juce::uint8 dns[4] {}; bool ntp = false; juce::String zone; };

    XTimeSettings readTimeSettings (XDeviceProxy* proxy)
    {
        XTimeSettings settings;

        if (proxy == nullptr)
            return settings;

        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* devozi = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()))
        {
            std::memcpy (settings.dns, devozi->dnsIP, 4);
            settings.ntp = devozi->ntp;
            settings.zone = devozi->timeZone;
        }
        else if (auto* virentol = dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID()))
        {
            std::memcpy (settings.dns, virentol->dnsIP, 4);
            settings.ntp = virentol->ntp;
            settings.zone = virentol->timeZone;
        }

        return settings;
    }

    constexpr int C_clockPollMs = 1000;
}

XDeviceSetupNetworkScreen::XDeviceSetupNetworkScreen()
{
    for (auto* field : { &ipField, &maskField, &gatewayField, &dnsField, &timeDnsField, &customZoneField })
    {
        field->setFont (XLookAndFeel::C_fontSizeLarge);
        field->addListener (this);
    }

    for (int row = 0; row < XTimeZone::C_numTimeZones; ++row)
        zoneList.addItem (XTimeZone::C_timeZoneList[row][XTimeZone::C_nameColumn], row + 1);

    zoneList.addListener (this);
    daylightSwitch.setEnabled (false);

    changeNetworkButton.setButtonText (label (228));
    applyNetworkButton.setButtonText (label (225));
    cancelNetworkButton.setButtonText (label (80));
    changeTimeButton.setButtonText (label (691));
    applyTimeButton.setButtonText (label (225));
    cancelTimeButton.setButtonText (label (80));
    tcpTestButton.setButtonText (label (226));
    udpTestButton.setButtonText (label (227));
    statisticButton.setButtonText (label (770) + label (772));

    for (juce::Button* button : { (juce::Button*) &dhcpSwitch, (juce::Button*) &ntpSwitch,
                                  (juce::Button*) &changeNetworkButton, (juce::Button*) &applyNetworkButton,
                                  (juce::Button*) &cancelNetworkButton, (juce::Button*) &changeTimeButton,
                                  (juce::Button*) &applyTimeButton, (juce::Button*) &cancelTimeButton,
                                  (juce::Button*) &tcpTestButton, (juce::Button*) &udpTestButton,
                                  (juce::Button*) &statisticButton })
        button->addListener (this);
}

XDeviceSetupNetworkScreen::~XDeviceSetupNetworkScreen()
{
    XModalDialog::XremoveDialogResultListener (this);
    XDeviceSetupNetworkScreen::XdeActivateScreen();
}

XVirentolPhysicalDevice* XDeviceSetupNetworkScreen::xgetVirentolDevice() const
{
    return dynamic_cast<XVirentolPhysicalDevice*> (XgetDevice());
}

XVirentolDeviceProxy* XDeviceSetupNetworkScreen::xgetVirentolProxy() const
{
    return dynamic_cast<XVirentolDeviceProxy*> (xgetProxy());
}

void XDeviceSetupNetworkScreen::xsetClockProxy (XDevoziDSPDeviceProxy* proxy)
{
    if (clockProxy != nullptr)
        clockProxy->removeActionListener (this);

    clockProxy = proxy;

    if (clockProxy != nullptr)
        clockProxy->addActionListener (this);
}

//==============================================================================
void XDeviceSetupNetworkScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    xstopStatistic();

    auto* proxy = xgetVirentolProxy();
    const auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;

    networkShown = xgetVirentolDevice() != nullptr;
    timeShown = networkShown;
    devozi = dynamic_cast<XDevoziPhysicalDevice*> (device) != nullptr;
    xsetClockProxy (dynamic_cast<XDevoziDSPDeviceProxy*> (xgetProxy()));
    networkEditing = timeEditing = false;
    networkSetupAllowed = definition != nullptr && definition->setNetwork;
    testShown = definition != nullptr && definition->networkTest;
    const bool online = xisOnline();

    int y = 10;

    for (auto* child : { (juce::Component*) &ipField, (juce::Component*) &maskField, (juce::Component*) &gatewayField,
                         (juce::Component*) &dhcpSwitch, (juce::Component*) &changeNetworkButton })
        xshow (*child, networkShown);

    xshow (dnsField, networkShown && devozi);
    xshow (applyNetworkButton, false);
    xshow (cancelNetworkButton, false);

    if (networkShown)
    {
        networkTop = 10;
        xupdateNetworkDataFromProxy();

        for (auto* field : { &ipField, &maskField, &gatewayField, &dnsField })
            xsetFieldEnabled (*field, false);

        dhcpSwitch.setEnabled (false);
        changeNetworkButton.setEnabled (online && networkSetupAllowed);
        changeNetworkButton.setTooltip (networkSetupAllowed ? juce::String() : XTooltips::XgetText (177));
        y = 200;
    }

    // DNS and time: the DNS row is for devices other than Devozi (those set it with the address).
    timeTop = y;
    xshow (timeDnsField, timeShown && ! devozi);

    for (auto* child : { (juce::Component*) &ntpSwitch, (juce::Component*) &zoneList, (juce::Component*) &customZoneField,
                         (juce::Component*) &daylightSwitch, (juce::Component*) &changeTimeButton })
        xshow (*child, timeShown);

    xshow (applyTimeButton, false);
    xshow (cancelTimeButton, false);

    if (timeShown)
    {
        xupdateTimeDataFromProxy();
        xsetTimeEditorEnableState (false);
        changeTimeButton.setEnabled (online);
        y += 215;
    }

    testTop = y;

    for (auto* button : { &tcpTestButton, &udpTestButton, &statisticButton })
    {
        xshow (*button, testShown);
        button->setEnabled (online);
    }

    if (testShown)
        y += C_testGroupHeight + 10;

    startTimer (C_clockPollMs);
    setBounds (0, 0, getWidth(), y);
    resized();
    repaint();
}

void XDeviceSetupNetworkScreen::XdeActivateScreen()
{
    // Typed settings never reached the device: leaving the page (for another tab, or with its
    // device gone) shows again what the device reported, as "Cancel" does, while it can still
    // be read: a page left still editing could not read it back once its device was gone.
    if (networkEditing)
        buttonClicked (&cancelNetworkButton);

    if (timeEditing)
        buttonClicked (&cancelTimeButton);

    // Leaving the page ends the statistic: nothing would show it, and the device keeps answering.
    xstopStatistic();
    xsetClockProxy (nullptr);
    stopTimer();
    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupNetworkScreen::changeListenerCallback (juce::ChangeBroadcaster*)
{
    xupdateNetworkDataFromProxy();
    xupdateTimeDataFromProxy();
    repaint();
}

void XDeviceSetupNetworkScreen::actionListenerCallback (const juce::String& text)
{
    if (text == XBaseProxy::C_actionText[14])
        repaint();
}

void XDeviceSetupNetworkScreen::timerCallback()
{
    if (clockProxy != nullptr && xisOnline())
        clockProxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadDeviceClock);
}

//==============================================================================
void XDeviceSetupNetworkScreen::xupdateNetworkDataFromProxy()
{
    // The flag, not the device's kind: a device being destroyed no longer reads as its own
    // kind, and a page leaving its editing then still shows what the proxy reported.
    if (networkEditing || ! networkShown || XgetDevice() == nullptr)
        return;

    auto* proxy = xgetProxy();
    const auto take = [] (juce::uint8* target, const juce::uint8* source)
    {
        if (source != nullptr) std::memcpy (target, source, 4);
        else                   std::memset (target, 0, 4);
    };

    take (ip, proxy != nullptr ? proxy->XgetDeviceIPAddress() : nullptr);
    take (mask, proxy != nullptr ? proxy->XgetDeviceSubnetMaskAddress() : nullptr);
    take (gateway, proxy != nullptr ? proxy->XgetDeviceGatewayAddress() : nullptr);
    dhcp = proxy != nullptr && proxy->XgetDeviceDHCPEnableFlag();

    const auto shownBefore = ipField.getText();
    ipField.setText (XUtility::XconvertIpAddressToString (ip), false);

    if (shownBefore.isNotEmpty() && shownBefore != ipField.getText())
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: shows the device at " + ipField.getText() + " (was " + shownBefore + ")");

    maskField.setText (XUtility::XconvertIpAddressToString (mask), false);
    gatewayField.setText (XUtility::XconvertIpAddressToString (gateway), false);
    dhcpSwitch.setToggleState (dhcp, juce::dontSendNotification);

    if (devozi && xgetVirentolProxy() != nullptr)
    {
        std::memcpy (dns, readTimeSettings (proxy).dns, 4);
        dnsField.setText (XUtility::XconvertIpAddressToString (dns), false);
    }
}

juce::String XDeviceSetupNetworkScreen::xreadDeviceAddressSetup() const
{
    auto* proxy = xgetProxy();

    if (proxy == nullptr)
        return {};

    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    return XUtility::XconvertIpAddressToString (proxy->XgetDeviceIPAddress()) + " mask "
           + XUtility::XconvertIpAddressToString (proxy->XgetDeviceSubnetMaskAddress()) + " gateway "
           + XUtility::XconvertIpAddressToString (proxy->XgetDeviceGatewayAddress())
           + (proxy->XgetDeviceDHCPEnableFlag() ? " (DHCP)" : "");
}

void XDeviceSetupNetworkScreen::xupdateTimeDataFromProxy()
{
    if (timeEditing || ! timeShown || XgetDevice() == nullptr)
        return;

    const auto settings = readTimeSettings (xgetProxy());

    if (! devozi)
    {
        std::memcpy (dns, settings.dns, 4);
        timeDnsField.setText (XUtility::XconvertIpAddressToString (dns), false);
    }

    ntp = settings.ntp;
    ntpSwitch.setToggleState (ntp, juce::dontSendNotification);
    xselectZoneRow (XTimeZone::XfindRowOfRule (settings.zone));
    // A zone of no row shows as "Custom TimeZone" with an empty rule, not the device's text.
    customZoneField.setText (zoneRule, false);
}

void XDeviceSetupNetworkScreen::xselectZoneRow (int row)
{
    zoneRow = row;
    zoneRule = row == 0 ? customZoneField.getText() : XTimeZone::XgetRule (row);

    if (row == 0 && ! timeEditing)
        zoneRule = {};

    daylightSaving = XTimeZone::XobservesDaylightSaving (row);
    zoneList.setSelectedId (row + 1, juce::dontSendNotification);
    daylightSwitch.setToggleState (daylightSaving, juce::dontSendNotification);
}

void XDeviceSetupNetworkScreen::comboBoxChanged (juce::ComboBox* list)
{
    if (list != &zoneList)
        return;

    const int id = zoneList.getSelectedId();
    zoneRow = id >= 1 && id <= XTimeZone::C_numTimeZones ? id - 1 : 0;

    if (zoneRow == 0)
    {
        zoneRule = customZoneField.getText();
        daylightSaving = false;
    }
    else
    {
        zoneRule = XTimeZone::XgetRule (zoneRow);
        daylightSaving = XTimeZone::XobservesDaylightSaving (zoneRow);
        customZoneField.setText (zoneRule, true);
    }

    daylightSwitch.setToggleState (daylightSaving, juce::dontSendNotification);
    xsetTimeEditorEnableState (timeEditing);
}

void XDeviceSetupNetworkScreen::xsetNetworkEditorEnableState()
{
    for (auto* field : { &ipField, &maskField, &gatewayField })
        xsetFieldEnabled (*field, ! dhcp);

    dhcpSwitch.setEnabled (true);
    xsetFieldEnabled (dnsField, true);
}

void XDeviceSetupNetworkScreen::xsetTimeEditorEnableState (bool editing)
{
    xsetFieldEnabled (timeDnsField, editing);
    ntpSwitch.setEnabled (editing);
    xsetListEnabled (zoneList, editing);
    xsetFieldEnabled (customZoneField, editing && zoneRow == 0);
}

void XDeviceSetupNetworkScreen::xleaveNetworkEditing()
{
    networkEditing = false;

    for (auto* field : { &ipField, &maskField, &gatewayField, &dnsField })
        xsetFieldEnabled (*field, false);

    dhcpSwitch.setEnabled (false);
    xshow (changeNetworkButton, true);
    xshow (applyNetworkButton, false);
    xshow (cancelNetworkButton, false);

    for (auto* button : { &tcpTestButton, &udpTestButton, &statisticButton })
        button->setEnabled (true);
}

//==============================================================================
void XDeviceSetupNetworkScreen::textEditorReturnKeyPressed (juce::TextEditor& field)
{
    juce::uint8* target = &field == &ipField ? ip : &field == &maskField ? mask : &field == &gatewayField ? gateway
                        : (&field == &dnsField || &field == &timeDnsField) ? dns : nullptr;

    if (target == nullptr)
        return;

    juce::uint8 parsed[4] {};

    if (XUtility::XconvertStringToIPAddress (field.getText(), parsed))
    {
        std::memcpy (target, parsed, 4);
        return;
    }

    XMessageBox::XshowWarningMessage (message (53));
    auto* proxy = xgetProxy();
    const juce::uint8* current = nullptr;

    if (target == dns)                      current = nullptr;
    else if (proxy == nullptr)              current = nullptr;
    else if (target == ip)                  current = proxy->XgetDeviceIPAddress();
    else if (target == mask)                current = proxy->XgetDeviceSubnetMaskAddress();
    else                                    current = proxy->XgetDeviceGatewayAddress();

    if (target == dns)
        std::memcpy (target, readTimeSettings (proxy).dns, 4);
    else if (current != nullptr)
        std::memcpy (target, current, 4);
    else
        std::memset (target, 0, 4);

    field.setText (XUtility::XconvertIpAddressToString (target), false);
}

bool XDeviceSetupNetworkScreen::XapplyNetworkSetup()
{
    auto* device = xgetVirentolDevice();
    auto* proxy = xgetVirentolProxy();

    if (device == nullptr)
    {
        // Nothing can reach a device that is gone: said so, and the fields leave editing showing
        // the settings held before it, not the typed ones as if they had been sent.
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: network settings not sent (the device is gone)");
        XMessageBox::XshowWarningMessage (message (55));
        ipField.setText (XUtility::XconvertIpAddressToString (ip), false);
        maskField.setText (XUtility::XconvertIpAddressToString (mask), false);
        gatewayField.setText (XUtility::XconvertIpAddressToString (gateway), false);
        dnsField.setText (XUtility::XconvertIpAddressToString (dns), false);
        dhcpSwitch.setToggleState (dhcp, juce::dontSendNotification);
        xleaveNetworkEditing();
        return false;
    }

    // The fields were typed over the settings the device had when the editing began. A device
    // that moved since (or whose mask, gateway or DHCP changed) would be sent an address nobody
    // typed for it, or be moved back: nothing is sent, and the page shows where it is now.
    if (const auto now = xreadDeviceAddressSetup(); now != editBeganWith)
    {
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: network settings not sent (the device changed from "
                                          + editBeganWith + " to " + now + " while they were edited)");
        XMessageBox::XshowWarningMessage (message (C_messageSettingsChangedWhileEdited));
        networkEditing = false;
        xupdateNetworkDataFromProxy();
        xleaveNetworkEditing();
        return false;
    }

    dhcp = dhcpSwitch.getToggleState();
    const auto check = XDeviceSetupRules::XcheckNetworkFields (ipField.getText(), maskField.getText(),
                                                               gatewayField.getText(), dhcp);

    if (check.badField >= 0)
    {
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: network settings not sent (field " + juce::String (check.badField)
                                          + " refused)");
        XMessageBox::XshowWarningMessage (check.message);
        networkEditing = false;
        xupdateNetworkDataFromProxy();
        xleaveNetworkEditing();
        return false;
    }

    juce::uint8 dnsServer[4] {};

    if (devozi)
    {
        if (! XUtility::XconvertStringToIPAddress (dnsField.getText(), dnsServer))
        {
            XMessageBox::XshowWarningMessage (message (53));
            dnsField.setText (XUtility::XconvertIpAddressToString (readTimeSettings (proxy).dns), false);
            xleaveNetworkEditing();
            return false;
        }
    }
    else
    {
        std::memcpy (dnsServer, readTimeSettings (proxy).dns, 4);
    }

    if (! check.ok)
    {
        // Stays in editing so that the user can mend the fields.
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: network settings not sent (the addresses do not fit together)");
        XMessageBox::XshowWarningMessage (check.message);
        return false;
    }

    std::memcpy (ip, check.ip, 4);
    std::memcpy (mask, check.mask, 4);
    std::memcpy (gateway, check.gateway, 4);
    std::memcpy (dns, dnsServer, 4);

    // A fresh record for every send: a record still read by a running send is never changed.
    auto record = XVirentolNetworkRecord::XmakeEthernetRecord (*device, ip, mask, gateway, dhcp, dnsServer);
    xleaveNetworkEditing();

    if (proxy == nullptr)
    {
        XMessageBox::XshowInfoMessage (message (55));
        xupdateNetworkDataFromProxy();
        return true;
    }

    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: network settings sent: " + XUtility::XconvertIpAddressToString (ip)
                                      + " mask " + XUtility::XconvertIpAddressToString (mask) + " gateway "
                                      + XUtility::XconvertIpAddressToString (gateway) + (dhcp ? " (DHCP)" : ""));
    juce::Component::SafePointer<XDeviceSetupNetworkScreen> safe (this);
    XBaseProxy::Ptr keep (proxy);
    worker.XrunRequest (keep,
                        [proxy, record] { return proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetDeviceEthernet,
                                                                               juce::var (record.get())); },
                        [safe] (bool sent)
                        {
                            XMessageBox::XshowInfoMessage (message (sent ? 54 : 55));

                            if (! sent && safe != nullptr)
                                safe->xupdateNetworkDataFromProxy();
                        });
    return true;
}

bool XDeviceSetupNetworkScreen::XapplyTimeSetup()
{
    auto* proxy = xgetVirentolProxy();

    if (xgetVirentolDevice() == nullptr)
        return false;

    juce::uint8 dnsServer[4] {};

    if (! devozi && ! XUtility::XconvertStringToIPAddress (timeDnsField.getText(), dnsServer))
    {
        XMessageBox::XshowWarningMessage (message (53));
        timeDnsField.setText (XUtility::XconvertIpAddressToString (readTimeSettings (proxy).dns), false);
        return false;
    }

    ntp = ntpSwitch.getToggleState();
    const int id = zoneList.getSelectedId();
    zoneRow = id >= 1 && id <= XTimeZone::C_numTimeZones ? id - 1 : 0;
    zoneRule = zoneRow == 0 ? customZoneField.getText() : XTimeZone::XgetRule (zoneRow);
    daylightSaving = XTimeZone::XobservesDaylightSaving (zoneRow);

    timeEditing = false;
    xsetTimeEditorEnableState (false);
    xshow (changeTimeButton, true);
    xshow (applyTimeButton, false);
    xshow (cancelTimeButton, false);

    if (proxy == nullptr)
    {
        XMessageBox::XshowInfoMessage (message (55));
        xupdateTimeDataFromProxy();
        return true;
    }

    const bool sendDns = ! devozi;
    const juce::int64 packedDns = (juce::int64) XVirentolPhysicalDevice::XpackAddress (dnsServer);
    const bool networkTime = ntp;
    const juce::String rule = zoneRule;
    juce::Component::SafePointer<XDeviceSetupNetworkScreen> safe (this);
    XBaseProxy::Ptr keep (proxy);

    worker.XrunRequest (keep,
                        [proxy, sendDns, packedDns, networkTime, rule]
                        {
                            if (sendDns && ! proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetDNS, juce::var (packedDns)))
                                return false;

                            return proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetTimeZone,
                                                                 juce::var (networkTime), juce::var (rule));
                        },
                        [safe] (bool sent)
                        {
                            XMessageBox::XshowInfoMessage (message (sent ? 486 : 55));

                            if (! sent && safe != nullptr)
                                safe->xupdateTimeDataFromProxy();
                        });
    return true;
}

//==============================================================================
void XDeviceSetupNetworkScreen::xstartStatistic (const juce::String& address)
{
    auto* virentol = xgetVirentolDevice();

    if (virentol == nullptr)
        return;

    statisticRunning = true;
    auto from = address;
    virentol->XperformUDPLoopTestStart (from);
    statisticButton.setButtonText (label (771) + label (772));
}

void XDeviceSetupNetworkScreen::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType != XNetworkInterfaceSelectionDialog::C_dialogType)
        return;

    if (result >= 1 && result <= interfaceAddresses.size())
    {
        // The dialog may outlive the page's device (the tab left meanwhile): nothing to start then.
        xstartStatistic (interfaceAddresses[result - 1]);
        resized();
        repaint();
        return;
    }

    XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (365));
}

void XDeviceSetupNetworkScreen::xstopStatistic()
{
    if (! statisticRunning)
        return;

    statisticRunning = false;
    statisticButton.setButtonText (label (770) + label (772));

    if (auto* device = xgetVirentolDevice())
        device->XperformUDPLoopTestStop();
}

void XDeviceSetupNetworkScreen::buttonClicked (juce::Button* button)
{
    auto* device = xgetVirentolDevice();

    if (button == &dhcpSwitch)
    {
        dhcp = dhcpSwitch.getToggleState();
        xsetNetworkEditorEnableState();
    }
    else if (button == &changeNetworkButton)
    {
        // The editing starts from what the device reports now, whatever the fields still show.
        networkEditing = false;
        xupdateNetworkDataFromProxy();
        editBeganWith = xreadDeviceAddressSetup();
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: network settings opened for editing (" + editBeganWith + ")");
        networkEditing = true;
        xsetNetworkEditorEnableState();
        xshow (changeNetworkButton, false);
        xshow (applyNetworkButton, true);
        xshow (cancelNetworkButton, true);

        for (auto* test : { &tcpTestButton, &udpTestButton, &statisticButton })
            test->setEnabled (false);

        if (ipField.isShowing())
            ipField.grabKeyboardFocus();
    }
    else if (button == &applyNetworkButton)
    {
        XapplyNetworkSetup();
    }
    else if (button == &cancelNetworkButton)
    {
        networkEditing = false;
        xupdateNetworkDataFromProxy();
        xleaveNetworkEditing();
    }
    else if (button == &changeTimeButton)
    {
        timeEditing = true;
        xsetTimeEditorEnableState (true);
        xshow (changeTimeButton, false);
        xshow (applyTimeButton, true);
        xshow (cancelTimeButton, true);
    }
    else if (button == &applyTimeButton)
    {
        XapplyTimeSetup();
    }
    else if (button == &cancelTimeButton)
    {
        timeEditing = false;
        xupdateTimeDataFromProxy();
        xsetTimeEditorEnableState (false);
        xshow (changeTimeButton, true);
        xshow (applyTimeButton, false);
        xshow (cancelTimeButton, false);
    }
    else if (button == &tcpTestButton && device != nullptr)
    {
        device->XperformTCPTest();
    }
    else if (button == &udpTestButton && device != nullptr)
    {
        device->XperformUDPTest();
    }
    else if (button == &statisticButton && device != nullptr)
    {
        if (statisticRunning)
        {
            xstopStatistic();
        }
        else
        {
            // The loop test runs from one of the computer's own addresses (those start-up kept).
            XSystemSetting::XensureInitialized();
            interfaceAddresses = XSystemSetting::C_Singleton.networkInterfaces;

            if (interfaceAddresses.isEmpty())
                return;

            if (interfaceAddresses.size() == 1)
            {
                xstartStatistic (interfaceAddresses[0]);
            }
            else
            {
                auto* dialog = XNetworkInterfaceSelectionDialog::XgetInstance();
                XNetworkInterfaceSelectionDialog::XsetSelectionStringArray (XLiteral::XgetText (366), interfaceAddresses);
                XModalDialog::XaddDialogResultListener (this);
                XModalDialog::XdisplayModalDialog (dialog, label (206), true, false, XNetworkInterfaceSelectionDialog::C_dialogType);
            }
        }
    }

    resized();
    repaint();
}

//==============================================================================
void XDeviceSetupNetworkScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    if (networkShown)
    {
        xpaintGroup (g, networkTop, 180, label (229));
        const int labels[] = { 22, 231, 232, 233 };

        for (int row = 0; row < 4; ++row)
            xpaintRowLabel (g, label (labels[row]), 75, networkTop + 20 + 25 * row);

        if (devozi)
            xpaintRowLabel (g, label (686), 75, networkTop + 120);
    }

    if (timeShown)
    {
        xpaintGroup (g, timeTop, 205, label (685));
        int row = timeTop + 20;

        if (! devozi)
        {
            xpaintRowLabel (g, label (686), 75, row);
            row += 25;
        }

        for (int id : { 687, 688, 689, 690 })
        {
            xpaintRowLabel (g, label (id), 75, row, 160);
            row += 25;
        }

        if (clockProxy != nullptr)
        {
            juce::String clock;

            if (auto* proxy = xgetProxy())
            {
                const juce::ScopedLock scope (proxy->XgetIdentityLock());

                if (auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()))
                    clock = XDeviceSetupRules::XboundShownText (id->clockText);
            }

            xpaintRowLabel (g, label (350), 75, row);
            xpaintRowLabel (g, clock, 235, row, w - 305);
        }
    }

    if (testShown)
        xpaintTests (g);

    juce::ignoreUnused (w);
}

void XDeviceSetupNetworkScreen::xpaintTests (juce::Graphics& g)
{
    const int w = getWidth();
    xpaintGroup (g, testTop, C_testGroupHeight, label (230));
    auto* proxy = xgetVirentolProxy();

    const auto statusText = [] (int state)
    {
        switch (state)
        {
            case 1:  return message (60);
            case 2:  return message (57);
            case 3:  return message (58);
            default: return message (56);
        }
    };

    int tcpState = 0, udpState = 0, total = 0, lost = 0, bins[13] {};

    if (proxy != nullptr)
    {
        const juce::ScopedLock scope (proxy->udpTestLock);
        tcpState = proxy->tcpTestState;
        udpState = proxy->udpTest.awaitedReplyTicks >= 0 ? 1 : proxy->udpTest.state;
        total = proxy->udpTest.requestCount;
        lost = proxy->udpTest.repliesLost;
        std::copy (std::begin (proxy->udpTest.replyTimeBins), std::end (proxy->udpTest.replyTimeBins), bins);
    }

    xpaintRowLabel (g, proxy != nullptr ? statusText (tcpState) : message (59), 195, testTop + 20, w - 265);
    xpaintRowLabel (g, proxy != nullptr ? statusText (udpState) : message (59), 195, testTop + 45, w - 265);

    if (! statisticRunning)
        return;

    if (total != shownTotal || lost != shownLost)
    {
        shownTotal = total;
        shownLost = lost;
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupNetworkScreen: statistic shows " + juce::String (total) + " sent, "
                                          + juce::String (lost) + " failed");
    }

    xpaintRowLabel (g, label (767) + juce::String (total) + "      " + label (768) + " : " + juce::String (lost),
                    195, testTop + 70, w - 265);
    g.setColour (juce::Colours::white);
    g.fillRect (195, testTop + 95, w - 265, 115);
    g.setColour (juce::Colours::black);
    g.drawRect (195, testTop + 95, w - 265, 115, 1);
    g.setFont (XLookAndFeel::C_fontSizeSmall);
    g.drawText (label (769), 75, testTop + 210, 120, 20, juce::Justification::centredRight);

    const int c = (w - 265) / 13;
    const char* const names[] = { "1", "2", "3", "5", "10", "20", "30", "50", "100", "500", "1000", "2000" };

    for (int k = 0; k < 13; ++k)
    {
        g.setColour (k == 12 ? juce::Colours::red : juce::Colours::black);

        if (k == 12)
            g.drawText (label (768), XgetLostCaptionBounds(), juce::Justification::centred);
        else
            g.drawText (juce::String (names[k]), 195 + k * c, testTop + 210, c, 20, juce::Justification::centred);

        // Nothing sent yet: no bars (and no division by zero).
        if (total <= 0 || bins[k] <= 0)
            continue;

        const int b = juce::jmin (98, 98 * bins[k] / total);
        const auto colour = k < 10 ? juce::Colours::lightblue : juce::Colours::red;
        g.setColour (colour);
        g.fillRect (196 + k * c, testTop + 209 - b, c - 2, b);
        g.drawText (juce::String ((double) (100 * bins[k] / total), 1) + "%", 196 + k * c, testTop + 194 - b, c, 20,
                    juce::Justification::centred);
    }
}

juce::Rectangle<int> XDeviceSetupNetworkScreen::XgetLostCaptionBounds() const
{
    // A translation is often longer than a bin is wide ("Fehlgeschlagen"): it then gets the row
    // below the axis captions, which the group keeps free, right-aligned with its bin.
    const int graphWidth = getWidth() - 265;
    const int c = graphWidth / 13;
    const auto needed = (int) std::ceil (juce::Font (XLookAndFeel::C_fontSizeSmall).getStringWidthFloat (label (768))) + 2;

    if (needed <= c)
        return { 195 + 12 * c, testTop + 210, c, 20 };

    const int width = juce::jmin (graphWidth, needed);
    return { 195 + 13 * c - width, testTop + 227, width, 16 };
}

void XDeviceSetupNetworkScreen::resized()
{
    const int w = getWidth();

    if (networkShown)
    {
        juce::Component* rows[] = { &ipField, &maskField, &gatewayField, &dhcpSwitch, &dnsField };

        for (int row = 0; row < 5; ++row)
            rows[row]->setBounds (195, networkTop + 20 + 25 * row, w - 265, 20);

        // The buttons grow with their texts; "Apply" ends and "Cancel" starts 50 from the middle.
        const auto change = XLookAndFeel::XtextButtonWidth (changeNetworkButton, 25, 150);
        const auto apply = XLookAndFeel::XtextButtonWidth (applyNetworkButton, 25, 80);
        changeNetworkButton.setBounds ((w - change) / 2, networkTop + 145, change, 25);
        applyNetworkButton.setBounds (w / 2 - 50 - apply, networkTop + 145, apply, 25);
        cancelNetworkButton.setBounds (w / 2 + 50, networkTop + 145, XLookAndFeel::XtextButtonWidth (cancelNetworkButton, 25, 80), 25);
    }

    if (timeShown)
    {
        int row = timeTop + 20;

        if (! devozi)
        {
            timeDnsField.setBounds (235, row, w - 305, 20);
            row += 25;
        }

        for (auto* child : { (juce::Component*) &ntpSwitch, (juce::Component*) &zoneList,
                             (juce::Component*) &customZoneField, (juce::Component*) &daylightSwitch })
        {
            child->setBounds (235, row, w - 305, 20);
            row += 25;
        }

        const auto change = XLookAndFeel::XtextButtonWidth (changeTimeButton, 25, 170);
        const auto apply = XLookAndFeel::XtextButtonWidth (applyTimeButton, 25, 80);
        changeTimeButton.setBounds ((w - change) / 2, timeTop + 170, change, 25);
        applyTimeButton.setBounds (w / 2 - 50 - apply, timeTop + 170, apply, 25);
        cancelTimeButton.setBounds (w / 2 + 50, timeTop + 170, XLookAndFeel::XtextButtonWidth (cancelTimeButton, 25, 80), 25);
    }

    if (testShown)
    {
        // One column as wide as its longest text needs (at least 100), the statistic's running
        // text included.
        const auto width = juce::jmax (XLookAndFeel::XtextButtonWidth (tcpTestButton, 20, 100), XLookAndFeel::XtextButtonWidth (udpTestButton, 20, 100),
                                       XLookAndFeel::XtextButtonWidth (statisticButton, { label (770) + label (772), label (771) + label (772) }, 20, 100));

        tcpTestButton.setBounds (75, testTop + 20, width, 20);
        udpTestButton.setBounds (75, testTop + 45, width, 20);
        statisticButton.setBounds (75, testTop + 70, width, 20);
    }
}
