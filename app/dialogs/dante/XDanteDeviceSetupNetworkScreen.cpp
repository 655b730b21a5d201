#include "app/dialogs/dante/XDanteDeviceSetupNetworkScreen.h"

#include "app/dialogs/dante/XDanteSetupRules.h"
#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XVirentolNetworkRecord.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String message (int id)   { return XLiteral::XgetText (id); }

    const juce::uint8 C_noAddress[4] {};

    enum { C_ipKind = 0, C_maskKind = 1, C_gatewayKind = 2 };
}

XDanteDeviceSetupNetworkScreen::XDanteDeviceSetupNetworkScreen()
{
    for (int i = 0; i < 2; ++i)
    {
        for (auto* editor : { &ipEditors[i], &maskEditors[i], &gatewayEditors[i] })
        {
            editor->setFont (XLookAndFeel::C_fontSizeLarge);
            editor->addListener (this);
        }

        dhcpToggles[i].addListener (this);
    }

    changeButton.setButtonText (label (228));
    applyButton.setButtonText (label (225));
    cancelButton.setButtonText (label (80));
    resetErrorButton.setButtonText (label (357));

    for (auto* button : { &changeButton, &applyButton, &cancelButton, &resetErrorButton })
        button->addListener (this);
}

XDanteDeviceSetupNetworkScreen::~XDanteDeviceSetupNetworkScreen()
{
    XDanteDeviceSetupNetworkScreen::XdeActivateScreen();
}

void XDanteDeviceSetupNetworkScreen::XactivateScreen (XDanteConnectionDetailDevice* device, bool)
{
    if (XgetDevice() != nullptr)
        XdeActivateScreen();

    xattach (device);
    const bool present = device != nullptr;
    auto* physical = XgetPhysicalDevice();
    interfacesShown = statisticsShown = present;
    interfaceCount = present && physical != nullptr ? juce::jlimit (0, 2, physical->XgetDanteNumOfInterface()) : 0;

    for (int i = 0; i < 2; ++i)
    {
        const bool shown = interfacesShown && i < interfaceCount;

        if (shown)
            xupdateNetworkDataFromProxy();

        for (juce::Component* child : { (juce::Component*) &ipEditors[i], (juce::Component*) &maskEditors[i],
                                        (juce::Component*) &gatewayEditors[i], (juce::Component*) &dhcpToggles[i] })
            XDeviceSetupLook::XshowChild (*this, *child, shown);

        dhcpToggles[i].setEnabled (false);

        for (auto* editor : { &ipEditors[i], &maskEditors[i], &gatewayEditors[i] })
            XDeviceSetupLook::XsetFieldEnabled (*editor, false);
    }

    int next = 10;

    if (interfacesShown)
    {
        interfacesTop = 10;
        XDeviceSetupLook::XshowChild (*this, changeButton, true);
        next = 225;
    }
    else
    {
        XDeviceSetupLook::XshowChild (*this, changeButton, false);
    }

    XDeviceSetupLook::XshowChild (*this, applyButton, false);
    XDeviceSetupLook::XshowChild (*this, cancelButton, false);

    // A change is offered where it can reach the device: through its Dante control, or in the
    // one network command of a Virentol-family device.
    auto* virentol = dynamic_cast<XVirentolPhysicalDevice*> (physical);
    changeButton.setEnabled (interfaceCount > 0 && (XcanSendRequests() || (virentol != nullptr && physical->XgetDanteAuxDeviceProxy() != nullptr)));
    resetErrorButton.setEnabled (XcanSendRequests());

    int height = next;

    if (statisticsShown)
    {
        statisticsTop = next;
        XDeviceSetupLook::XshowChild (*this, resetErrorButton, true);
        height = next + 115;
    }
    else
    {
        XDeviceSetupLook::XshowChild (*this, resetErrorButton, false);
    }

    setBounds (0, 0, getWidth(), height);

    if (device != nullptr)
    {
        device->XremoveDetailListener (this);
        device->XaddDetailListener (this);

        if (XcanSendRequests())
            physical->XenableDanteIfstatPeriodicQuery (true);
    }

    resized();
    repaint();
}

void XDanteDeviceSetupNetworkScreen::XdeActivateScreen()
{
    XtakeBackEdit();
    auto* device = XgetDevice();

    if (device == nullptr)
        return;

    device->XremoveDetailListener (this);

    if (XcanSendRequests())
        XgetPhysicalDevice()->XenableDanteIfstatPeriodicQuery (false);

    xdetach();
}

void XDanteDeviceSetupNetworkScreen::XtakeBackEdit()
{
    // Typed addresses never reached the interfaces: a page left, for another tab or with its
    // device gone, shows what they reported, never the typed values as if they were set.
    if (editing)
    {
        XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupNetworkScreen: the edit was left unsent; the interfaces' reported settings are shown");
        xendChange();
    }

    xshowReported();
}

void XDanteDeviceSetupNetworkScreen::XdanteDeviceDetailUpdatedHandler()
{
    xupdateNetworkDataFromProxy();
    repaint();
}

const juce::uint8* XDanteDeviceSetupNetworkScreen::xdeviceValue (int index, int kind) const
{
    auto* device = XgetDevice();
    const juce::uint8* value = nullptr;

    if (device != nullptr && device->mappedPhysicalDevice != nullptr)
        value = kind == C_ipKind ? device->XgetDanteDeviceIp (index)
              : kind == C_maskKind ? device->XgetDanteDeviceSubnetMask (index)
                                   : device->XgetDanteDeviceGateway (index);

    return value != nullptr ? value : C_noAddress;
}

void XDanteDeviceSetupNetworkScreen::xupdateNetworkDataFromProxy()
{
    auto* device = XgetDevice();

    // Kept while the fields are edited too, so that taking the edit back shows the latest; not
    // once the physical device is gone, which reads as no address at all.
    if (device == nullptr || device->mappedPhysicalDevice == nullptr)
        return;

    for (int i = 0; i < interfaceCount; ++i)
    {
        juce::uint8* reported[] = { reportedIP[i], reportedMask[i], reportedGateway[i] };

        for (int kind = 0; kind < 3; ++kind)
            std::memcpy (reported[kind], xdeviceValue (i, kind), 4);

        reportedDHCP[i] = device->XgetDanteDeviceDHCP (i);
    }

    if (! editing)
        xshowReported();
}

void XDanteDeviceSetupNetworkScreen::xshowReported()
{
    for (int i = 0; i < interfaceCount; ++i)
    {
        const juce::uint8* reported[] = { reportedIP[i], reportedMask[i], reportedGateway[i] };
        juce::uint8* stored[] = { storedIP[i], storedMask[i], storedGateway[i] };
        juce::TextEditor* editors[] = { &ipEditors[i], &maskEditors[i], &gatewayEditors[i] };

        for (int kind = 0; kind < 3; ++kind)
        {
            std::memcpy (stored[kind], reported[kind], 4);
            editors[kind]->setText (XUtility::XconvertIpAddressToString (stored[kind]), false);
        }

        storedDHCP[i] = reportedDHCP[i];
        dhcpToggles[i].setToggleState (storedDHCP[i], juce::dontSendNotification);
    }
}

void XDanteDeviceSetupNetworkScreen::xsetInterfaceEditors (int index)
{
    for (auto* editor : { &ipEditors[index], &maskEditors[index], &gatewayEditors[index] })
        XDeviceSetupLook::XsetFieldEnabled (*editor, ! storedDHCP[index]);
}

void XDanteDeviceSetupNetworkScreen::xendChange()
{
    editing = false;

    for (int i = 0; i < 2; ++i)
    {
        dhcpToggles[i].setEnabled (false);

        for (auto* editor : { &ipEditors[i], &maskEditors[i], &gatewayEditors[i] })
            XDeviceSetupLook::XsetFieldEnabled (*editor, false);
    }

    XDeviceSetupLook::XshowChild (*this, changeButton, true);
    XDeviceSetupLook::XshowChild (*this, applyButton, false);
    XDeviceSetupLook::XshowChild (*this, cancelButton, false);
}

juce::uint8* XDanteDeviceSetupNetworkScreen::xstoredFor (const juce::TextEditor& editor, int& index, int& kind)
{
    for (int i = 0; i < 2; ++i)
    {
        index = i;

        if (&editor == &ipEditors[i])       { kind = C_ipKind;      return storedIP[i]; }
        if (&editor == &maskEditors[i])     { kind = C_maskKind;    return storedMask[i]; }
        if (&editor == &gatewayEditors[i])  { kind = C_gatewayKind; return storedGateway[i]; }
    }

    return nullptr;
}

bool XDanteDeviceSetupNetworkScreen::xreadEditor (juce::TextEditor& editor)
{
    int index = 0, kind = 0;
    auto* stored = xstoredFor (editor, index, kind);

    if (stored == nullptr)
        return true;

    if (XUtility::XconvertStringToIPAddress (editor.getText(), stored))
        return true;

    XMessageBox::XshowWarningMessage (message (53));
    std::memcpy (stored, xdeviceValue (index, kind), 4);
    editor.setText (XUtility::XconvertIpAddressToString (stored), false);
    return false;
}

void XDanteDeviceSetupNetworkScreen::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    xreadEditor (editor);
}

bool XDanteDeviceSetupNetworkScreen::XapplyNetworkChange()
{
    auto* physical = XgetPhysicalDevice();

    if (XcanSendRequests())
        physical->XenableDanteIfstatPeriodicQuery (false);

    // Read the editors in order; the first text that is no address stops the Apply (the edit
    // goes on with that field restored): nothing half-read is sent.
    for (int i = 0; i < interfaceCount; ++i)
    {
        for (auto* editor : { &ipEditors[i], &maskEditors[i], &gatewayEditors[i] })
            if (! xreadEditor (*editor))
                return false;

        storedDHCP[i] = dhcpToggles[i].getToggleState();
    }

    for (int i = 0; i < interfaceCount; ++i)
    {
        juce::String refusal;

        if (! XUtility::XvalidateEthernetSetup (storedIP[i], storedGateway[i], storedMask[i], storedDHCP[i], refusal))
        {
            XMessageBox::XshowWarningMessage (refusal);
            return false;
        }
    }

    auto* virentol = dynamic_cast<XVirentolPhysicalDevice*> (physical);
    auto* proxy = physical != nullptr ? physical->XgetDeviceProxy() : nullptr;

    if (virentol != nullptr && physical->XgetDanteAuxDeviceProxy() != nullptr && dynamic_cast<XDevoziDeviceProxy*> (proxy) == nullptr)
    {
        auto record = XVirentolNetworkRecord::XmakeDanteEthernetRecord (*virentol, storedIP[0], storedMask[0], storedGateway[0], storedDHCP[0],
                                                                        storedIP[1], storedMask[1], storedGateway[1], storedDHCP[1]);
        auto* virentolProxy = dynamic_cast<XVirentolDeviceProxy*> (proxy);
        xendChange();

        if (record == nullptr || virentolProxy == nullptr)
        {
            XMessageBox::XshowInfoMessage (message (55));
            return false;
        }

        juce::Component::SafePointer<XDanteDeviceSetupNetworkScreen> safe (this);
        XBaseProxy::Ptr keep (virentolProxy);
        worker.XrunRequest (keep,
                            [virentolProxy, record] { return virentolProxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetDeviceEthernet,
                                                                                                    juce::var (record.get())); },
                            [safe] (bool sent)
                            {
                                XMessageBox::XshowInfoMessage (message (sent ? 231 : 55));

                                if (sent && safe != nullptr && safe->XgetPhysicalDevice() != nullptr)
                                    safe->XgetPhysicalDevice()->XcleanupAndDisconnectDevice();
                            });
        return true;
    }

    bool changed = false;

    for (int i = 0; i < interfaceCount; ++i)
    {
        const bool same = std::memcmp (storedIP[i], xdeviceValue (i, C_ipKind), 4) == 0
                       && std::memcmp (storedMask[i], xdeviceValue (i, C_maskKind), 4) == 0
                       && std::memcmp (storedGateway[i], xdeviceValue (i, C_gatewayKind), 4) == 0
                       && storedDHCP[i] == (physical != nullptr && XgetDevice()->XgetDanteDeviceDHCP (i));

        if (same)
            continue;

        changed = true;

        if (! XcanSendRequests())
            continue;

        if (storedDHCP[i])
            physical->XconfigDeviceInterfaceDynamic (i);
        else
            physical->XconfigDeviceInterfaceStatic (i, (int) XDanteSetupRules::XpackAddress (storedIP[i]),
                                                    (int) XDanteSetupRules::XpackAddress (storedMask[i]), 0,
                                                    (int) XDanteSetupRules::XpackAddress (storedGateway[i]));
    }

    xendChange();

    if (changed)
        XMessageBox::XshowInfoMessage (xconfirmationText (231, "the Dante interface setup"));

    return changed;
}

void XDanteDeviceSetupNetworkScreen::buttonClicked (juce::Button* button)
{
    auto* device = XgetDevice();

    if (device == nullptr)
        return;

    for (int i = 0; i < interfaceCount; ++i)
    {
        if (button == &dhcpToggles[i])
        {
            storedDHCP[i] = dhcpToggles[i].getToggleState();
            dhcpToggles[i].setEnabled (true);
            xsetInterfaceEditors (i);
        }
    }

    if (button == &changeButton)
    {
        editing = true;

        for (int i = 0; i < 2; ++i)
        {
            dhcpToggles[i].setEnabled (true);
            xsetInterfaceEditors (i);
        }

        if (ipEditors[0].isShowing())
            ipEditors[0].grabKeyboardFocus();

        XDeviceSetupLook::XshowChild (*this, changeButton, false);
        XDeviceSetupLook::XshowChild (*this, applyButton, true);
        XDeviceSetupLook::XshowChild (*this, cancelButton, true);
    }
    else if (button == &cancelButton)
    {
        editing = false;
        xupdateNetworkDataFromProxy();
        xendChange();
    }
    else if (button == &resetErrorButton)
    {
        if (XcanSendRequests())
            XgetPhysicalDevice()->XsendDeviceIfstatClearError();
    }
    else if (button == &applyButton)
    {
        auto* physical = XgetPhysicalDevice();
        const auto name = physical != nullptr ? physical->XgetDanteDeviceName() : juce::String();

        if (! XMessageBox::XshowOkCancelMessage (message (108) + name + message (36)))
        {
            xendChange();
        }
        else if (! XapplyNetworkChange() && editing)
        {
            // A refused field or setup: the edit stays open, nothing is repainted.
            return;
        }
    }

    resized();
    repaint();
}

void XDanteDeviceSetupNetworkScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();
    const int column = (w - 265) / 2;
    auto* physical = XgetPhysicalDevice();

    if (interfacesShown)
    {
        XDeviceSetupLook::XpaintGroup (g, *this, interfacesTop, 205, label (187));
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (XGUIConstant::C_dialogScreenTextColour);

        for (int i = 0; i < interfaceCount; ++i)
            g.drawText (label (168) + juce::String (i + 1), 195 + i * column, interfacesTop + 20, column - 5, 20, juce::Justification::centred);

        const int captions[] = { 21, 22, 231, 232, 233 };

        for (int k = 0; k < 5; ++k)
            XDeviceSetupLook::XpaintRowLabel (g, *this, label (captions[k]), 75, interfacesTop + 40 + 25 * k);
    }

    if (statisticsShown)
    {
        XDeviceSetupLook::XpaintGroup (g, *this, statisticsTop, 105, label (358));
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (355), 75, statisticsTop + 20);
        XDeviceSetupLook::XpaintRowLabel (g, *this, label (356), 75, statisticsTop + 45);
    }

    if (XgetDevice() == nullptr)
        return;

    for (int i = 0; i < interfaceCount; ++i)
    {
        const int x = 195 + i * column;
        const auto* mac = physical != nullptr ? physical->XgetDanteDeviceMac (i) : nullptr;
        XDeviceSetupLook::XpaintRowLabel (g, *this, mac != nullptr ? XUtility::XconvertMacAddressToString (mac) : juce::String(),
                                          x, interfacesTop + 40, column - 5);

        const auto txUtil = physical != nullptr ? physical->XgetDanteInterfaceTxUtil (i) : 0u;
        const auto txError = physical != nullptr ? physical->XgetDanteInterfaceTxError (i) : 0u;
        const auto rxUtil = physical != nullptr ? physical->XgetDanteInterfaceRxUtil (i) : 0u;
        const auto rxError = physical != nullptr ? physical->XgetDanteInterfaceRxError (i) : 0u;
        XDeviceSetupLook::XpaintRowLabel (g, *this, XDanteSetupRules::XrateText (txUtil) + "  Error: " + juce::String (txError),
                                          x, statisticsTop + 20, column - 5);
        XDeviceSetupLook::XpaintRowLabel (g, *this, XDanteSetupRules::XrateText (rxUtil) + "  Error : " + juce::String (rxError),
                                          x, statisticsTop + 45, column - 5);
    }
}

void XDanteDeviceSetupNetworkScreen::resized()
{
    if (! interfacesShown)
        return;

    const int w = getWidth();
    const int column = (w - 265) / 2;

    for (int i = 0; i < interfaceCount; ++i)
    {
        const int x = 195 + i * column;
        ipEditors[i].setBounds (x, interfacesTop + 65, column - 5, 20);
        maskEditors[i].setBounds (x, interfacesTop + 90, column - 5, 20);
        gatewayEditors[i].setBounds (x, interfacesTop + 115, column - 5, 20);
        dhcpToggles[i].setBounds (x, interfacesTop + 140, column - 5, 20);
    }

    // Each as wide as its text needs (at least 150 and 80): Apply and Cancel 100 apart about the middle.
    const auto change = XLookAndFeel::XtextButtonWidth (changeButton, 25, 150);
    const auto apply = XLookAndFeel::XtextButtonWidth (applyButton, 25, 80);
    changeButton.setBounds ((w - change) / 2, interfacesTop + 165, change, 25);
    applyButton.setBounds (w / 2 - 50 - apply, interfacesTop + 165, apply, 25);
    cancelButton.setBounds (w / 2 + 50, interfacesTop + 165, XLookAndFeel::XtextButtonWidth (cancelButton, 25, 80), 25);
    const auto reset = XLookAndFeel::XtextButtonWidth (resetErrorButton, 20, 150);
    resetErrorButton.setBounds ((w - reset) / 2, statisticsTop + 70, reset, 20);
}
