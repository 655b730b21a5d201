#include "app/dialogs/device/XDeviceSetupForceDanteNetworkScreen.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/physical/XVirentolNetworkRecord.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String message (int id)   { return XLiteral::XgetText (id); }

    const juce::uint8 C_emptyIP[4] {};

    const juce::uint8* orEmpty (const juce::uint8* address)     { return address != nullptr ? address : C_emptyIP; }
}

XDeviceSetupForceDanteNetworkScreen::XDeviceSetupForceDanteNetworkScreen()
{
    for (auto* field : { &ipField, &maskField, &gatewayField })
    {
        field->setFont (XLookAndFeel::C_fontSizeLarge);
        field->addListener (this);
    }

    changeButton.setButtonText (label (228));
    applyButton.setButtonText (label (225));
    cancelButton.setButtonText (label (80));

    for (juce::Button* button : { (juce::Button*) &dhcpSwitch, (juce::Button*) &changeButton,
                                  (juce::Button*) &applyButton, (juce::Button*) &cancelButton })
        button->addListener (this);
}

XDeviceSetupForceDanteNetworkScreen::~XDeviceSetupForceDanteNetworkScreen()
{
    XDeviceSetupForceDanteNetworkScreen::XdeActivateScreen();
}

void XDeviceSetupForceDanteNetworkScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    devicePresent = device != nullptr;
    editing = false;

    for (juce::Component* child : { (juce::Component*) &ipField, (juce::Component*) &maskField,
                                    (juce::Component*) &gatewayField, (juce::Component*) &dhcpSwitch,
                                    (juce::Component*) &changeButton })
        xshow (*child, devicePresent);

    xshow (applyButton, false);
    xshow (cancelButton, false);

    if (devicePresent)
    {
        xupdateNetworkDataFromProxy();
        dhcpSwitch.setEnabled (false);

        for (auto* field : { &ipField, &maskField, &gatewayField })
            xsetFieldEnabled (*field, false);

        boxTop = 80;
        changeButton.setEnabled (xisOnline());
    }

    setBounds (0, 0, getWidth(), devicePresent ? 270 : 80);
    resized();
}

void XDeviceSetupForceDanteNetworkScreen::XdeActivateScreen()
{
    // Typed addresses never reached the interface: leaving the page, for another tab or with
    // its device gone, shows what the interface reported, also where Apply's "Cancel" left
    // them typed. The kept values, not the device: a device being destroyed no longer reads
    // as a Virentol device, and its Dante interface would read as 0.0.0.0.
    if (editing)
        xleaveEditing();

    if (XgetDevice() != nullptr)
        xshowReported();

    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupForceDanteNetworkScreen::xupdateNetworkDataFromProxy()
{
    auto* device = XgetDevice();

    if (device == nullptr)
        return;

    // Kept while the fields are edited too, so that what leaving the page shows is the latest.
    std::memcpy (reportedIP, orEmpty (device->XgetDanteDeviceIp (0)), 4);
    std::memcpy (reportedMask, orEmpty (device->XgetDanteDeviceSubnetMask (0)), 4);
    std::memcpy (reportedGateway, orEmpty (device->XgetDanteDeviceGateway (0)), 4);
    reportedDhcp = device->XgetDanteDeviceDHCP (0);

    if (! editing)
        xshowReported();
}

void XDeviceSetupForceDanteNetworkScreen::xshowReported()
{
    ipField.setText (XUtility::XconvertIpAddressToString (reportedIP), false);
    maskField.setText (XUtility::XconvertIpAddressToString (reportedMask), false);
    gatewayField.setText (XUtility::XconvertIpAddressToString (reportedGateway), false);
    dhcp = reportedDhcp;
    dhcpSwitch.setToggleState (dhcp, juce::dontSendNotification);
}

void XDeviceSetupForceDanteNetworkScreen::xsetFieldsEnabled()
{
    for (auto* field : { &ipField, &maskField, &gatewayField })
        xsetFieldEnabled (*field, ! dhcp);
}

void XDeviceSetupForceDanteNetworkScreen::xleaveEditing()
{
    editing = false;
    dhcpSwitch.setEnabled (false);

    for (auto* field : { &ipField, &maskField, &gatewayField })
        xsetFieldEnabled (*field, false);

    xshow (changeButton, true);
    xshow (applyButton, false);
    xshow (cancelButton, false);
}

void XDeviceSetupForceDanteNetworkScreen::textEditorReturnKeyPressed (juce::TextEditor& field)
{
    juce::uint8 parsed[4] {};

    if (XUtility::XconvertStringToIPAddress (field.getText(), parsed) || XgetDevice() == nullptr)
        return;

    XMessageBox::XshowWarningMessage (message (53));
    auto* device = XgetDevice();
    const juce::uint8* current = &field == &ipField ? device->XgetDanteDeviceIp (0)
                               : &field == &maskField ? device->XgetDanteDeviceSubnetMask (0)
                                                      : device->XgetDanteDeviceGateway (0);
    field.setText (XUtility::XconvertIpAddressToString (orEmpty (current)), false);
}

bool XDeviceSetupForceDanteNetworkScreen::XapplyDanteSetup()
{
    auto* device = dynamic_cast<XVirentolPhysicalDevice*> (XgetDevice());

    if (device == nullptr)
    {
        xleaveEditing();
        return false;
    }

    dhcp = dhcpSwitch.getToggleState();
    const auto check = XDeviceSetupRules::XcheckNetworkFields (ipField.getText(), maskField.getText(),
                                                               gatewayField.getText(), dhcp);

    if (check.badField >= 0)
    {
        // A field that is no address: every field shows the device's values again (kept
        // typed, the others would pass for the device's).
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupForceDanteNetworkScreen: Dante network settings not sent (field "
                                          + juce::String (check.badField) + " refused)");
        XMessageBox::XshowWarningMessage (check.message);
        xleaveEditing();
        xupdateNetworkDataFromProxy();
        return false;
    }

    if (! check.ok)
    {
        // Addresses that do not fit together: the edit stays open so that they can be mended;
        // Cancel, another tab or the device's going puts the device's values back.
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupForceDanteNetworkScreen: Dante network settings not sent (the addresses do not fit together)");
        XMessageBox::XshowWarningMessage (check.message);
        return false;
    }

    xleaveEditing();

    // Only the primary interface is set up here; the secondary one goes back to DHCP with no
    // address, so it cannot keep a setting that clashes with the new primary one.
    auto record = XVirentolNetworkRecord::XmakeDanteEthernetRecord (*device, check.ip, check.mask, check.gateway, dhcp,
                                                                    C_emptyIP, C_emptyIP, C_emptyIP, true);
    auto* proxy = dynamic_cast<XVirentolDeviceProxy*> (xgetProxy());

    if (record == nullptr || proxy == nullptr)
    {
        XMessageBox::XshowInfoMessage (message (55));
        return false;
    }

    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupForceDanteNetworkScreen: Dante network settings sent: "
                                      + XUtility::XconvertIpAddressToString (check.ip) + " mask " + XUtility::XconvertIpAddressToString (check.mask)
                                      + " gateway " + XUtility::XconvertIpAddressToString (check.gateway) + (dhcp ? ", DHCP" : "")
                                      + "; interface 2 by DHCP");
    juce::Component::SafePointer<XDeviceSetupForceDanteNetworkScreen> safe (this);
    XBaseProxy::Ptr keep (proxy);
    worker.XrunRequest (keep,
                        [proxy, record] { return proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetDeviceEthernet,
                                                                               juce::var (record.get())); },
                        [safe] (bool sent)
                        {
                            XMessageBox::XshowInfoMessage (message (sent ? 231 : 55));

                            if (sent && safe != nullptr && safe->XgetDevice() != nullptr)
                                safe->XgetDevice()->XcleanupAndDisconnectDevice();
                        });
    return true;
}

void XDeviceSetupForceDanteNetworkScreen::buttonClicked (juce::Button* button)
{
    if (button == &changeButton)
    {
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupForceDanteNetworkScreen: Dante network settings opened for editing");
        editing = true;
        dhcpSwitch.setEnabled (true);
        xsetFieldsEnabled();
        xshow (changeButton, false);
        xshow (applyButton, true);
        xshow (cancelButton, true);

        if (ipField.isShowing())
            ipField.grabKeyboardFocus();
    }
    else if (button == &dhcpSwitch)
    {
        dhcp = dhcpSwitch.getToggleState();
        xsetFieldsEnabled();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        xupdateNetworkDataFromProxy();
        xleaveEditing();
    }
    else if (button == &applyButton && XgetDevice() != nullptr)
    {
        if (XMessageBox::XshowOkCancelMessage (message (108) + XgetDevice()->XgetDanteDeviceName() + message (36)))
            XapplyDanteSetup();
        else
            xleaveEditing();
    }

    resized();
    repaint();
}

void XDeviceSetupForceDanteNetworkScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.setColour (juce::Colours::red);
    g.drawFittedText (label (654), 50, 20, w - 100, 50, juce::Justification::centred, 10);

    if (! devicePresent)
        return;

    xpaintGroup (g, boxTop, 180, label (187));
    g.setColour (XGUIConstant::C_dialogScreenTextColour);
    g.drawText (label (168) + "1", 195, boxTop + 20, (w - 265) / 2 - 5, 20, juce::Justification::centred);
    const int labels[] = { 22, 231, 232, 233 };

    for (int k = 0; k < 4; ++k)
        xpaintRowLabel (g, label (labels[k]), 75, boxTop + 45 + 25 * k);
}

void XDeviceSetupForceDanteNetworkScreen::resized()
{
    if (! devicePresent)
        return;

    const int w = getWidth();
    juce::Component* rows[] = { &ipField, &maskField, &gatewayField, &dhcpSwitch };

    for (int k = 0; k < 4; ++k)
        rows[k]->setBounds (195, boxTop + 45 + 25 * k, (w - 265) / 2 - 5, 20);

    // Each as wide as its text needs (at least 150 and 80): Apply and Cancel 100 apart about the middle.
    const auto change = XLookAndFeel::XtextButtonWidth (changeButton, 25, 150);
    const auto apply = XLookAndFeel::XtextButtonWidth (applyButton, 25, 80);
    changeButton.setBounds ((w - change) / 2, boxTop + 145, change, 25);
    applyButton.setBounds (w / 2 - 50 - apply, boxTop + 145, apply, 25);
    cancelButton.setBounds (w / 2 + 50, boxTop + 145, XLookAndFeel::XtextButtonWidth (cancelButton, 25, 80), 25);
}
