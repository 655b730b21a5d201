#include "app/dialogs/device/XDeviceSetupGeneralScreen.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }
    juce::String message (int id)   { return XLiteral::XgetText (id); }
}

XDeviceSetupGeneralScreen::XDeviceSetupGeneralScreen()
{
    nameField.setFont (XLookAndFeel::C_fontSizeLarge);
    cancelButton.setButtonText (label (80));
    modifyButton.setButtonText (label (220));
    clearPasswordButton.setButtonText (label (222));
    passwordButton.setButtonText (label (223));
    diagnosticButton.setButtonText (label (786));
    diagnosticButton.setTooltip (XTooltips::XgetText (178));
    backupButton.setButtonText (label (822));
    backupButton.setTooltip (XTooltips::XgetText (186));
    logButton.setButtonText (label (980));
    logButton.setTooltip (XTooltips::XgetText (226));
    rebootButton.setButtonText (label (218));

    for (auto* button : { &cancelButton, &modifyButton, &clearPasswordButton, &passwordButton,
                          &diagnosticButton, &backupButton, &logButton, &rebootButton })
        button->addListener (this);
}

XDeviceSetupGeneralScreen::~XDeviceSetupGeneralScreen()
{
    XDeviceSetupGeneralScreen::XdeActivateScreen();
}

XVirentolPhysicalDevice* XDeviceSetupGeneralScreen::xgetVirentolDevice() const
{
    return xgetVirentolProxy() != nullptr ? dynamic_cast<XVirentolPhysicalDevice*> (XgetDevice()) : nullptr;
}

XVirentolDeviceProxy* XDeviceSetupGeneralScreen::xgetVirentolProxy() const
{
    return dynamic_cast<XVirentolDeviceProxy*> (xgetProxy());
}

void XDeviceSetupGeneralScreen::XactivateScreen (XPhysicalDevice* device)
{
    if (renaming)
        xcancelNameChange();

    XDeviceSetupScreen::XactivateScreen (device);

    auto* virentol = xgetVirentolDevice();
    auto* proxy = xgetVirentolProxy();
    const auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;
    auto* dspProxy = dynamic_cast<XDevoziDSPDeviceProxy*> (proxy);
    const bool online = xisOnline();
    const bool passwordValid = proxy != nullptr && proxy->XisDevicePasswordValid();

    nameShown = identityShown = device != nullptr;
    securityShown = virentol != nullptr && definition != nullptr && definition->setPassword;
    diagnosticShown = dspProxy != nullptr && dynamic_cast<XDevoziDSPPhysicalDevice*> (device) != nullptr
                      && dspProxy->XhasDiagnosticFile();
    auto* devoziProxy = dynamic_cast<XDevoziDeviceProxy*> (proxy);
    logShown = devoziProxy != nullptr && device != nullptr && devoziProxy->logFileFlag.load();
    resetShown = virentol != nullptr && definition != nullptr && definition->remoteReset && passwordValid;

    int y = 10;
    xshow (nameField, nameShown);
    xshow (modifyButton, nameShown);
    xshow (cancelButton, false);

    if (nameShown)
    {
        nameTop = 10;
        nameField.setText (xgetDeviceName(), false);
        xsetFieldEnabled (nameField, false);
        modifyButton.setButtonText (label (220));
        modifyButton.setEnabled (online && virentol != nullptr && passwordValid);
        y = 75;
    }

    identityTop = y;

    if (identityShown)
    {
        hasSerialNumber = device->XgetDeviceSerialNumber().isNotEmpty();
        identityHeight = hasSerialNumber ? 130 : 105;
        y += identityHeight + 10;
    }

    hasPassword = proxy != nullptr && proxy->XisDeviceHasPassword();
    xshow (clearPasswordButton, securityShown);
    xshow (passwordButton, securityShown);
    securityTop = y;

    if (securityShown)
    {
        passwordButton.setButtonText (label (hasPassword ? 223 : 224));
        passwordButton.setEnabled (online);
        clearPasswordButton.setEnabled (online && hasPassword);
        y += 65;
    }

    // The project backup needs the design's file format on the device side: never offered.
    // A section not shown leaves its button out and disabled.
    xshow (backupButton, false);
    backupButton.setEnabled (false);
    diagnosticTop = y;
    xshow (diagnosticButton, diagnosticShown);
    diagnosticButton.setEnabled (diagnosticShown && online);
    if (diagnosticShown)
        y += 65;

    logTop = y;
    xshow (logButton, logShown);
    logButton.setEnabled (logShown && online);
    if (logShown)
        y += 65;

    resetTop = y;
    xshow (rebootButton, resetShown);
    rebootButton.setEnabled (resetShown && online);
    if (resetShown)
        y += 65;

    if (logShown)
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupGeneralScreen: " + xgetDeviceName() + " offers its log file, section at "
                                          + juce::String (logTop));

    xupdateBusyState();
    setBounds (0, 0, getWidth(), y);
    resized();
    repaint();
}

void XDeviceSetupGeneralScreen::XdeActivateScreen()
{
    // A typed name was never sent: the field shows the device's own name again.
    if (renaming)
        xcancelNameChange();

    XDeviceSetupScreen::XdeActivateScreen();
}

void XDeviceSetupGeneralScreen::xupdateBusyState()
{
    // While a request waits for the device, nothing that would start another can be pressed.
    const bool idle = ! worker.XisBusy();
    const bool online = xisOnline();

    modifyButton.setEnabled (idle && online && xgetVirentolDevice() != nullptr
                             && xgetVirentolProxy()->XisDevicePasswordValid());
    passwordButton.setEnabled (idle && online);
    clearPasswordButton.setEnabled (idle && online && hasPassword);
}

//==============================================================================
void XDeviceSetupGeneralScreen::buttonClicked (juce::Button* button)
{
    if (button == &rebootButton)                XrebootDevice();
    else if (button == &diagnosticButton)       xdownloadDiagnosticReport();
    else if (button == &logButton)              xdownloadLogFile();
    else if (button == &modifyButton)           renaming ? XapplyRename() : (void) XbeginRename();
    else if (button == &cancelButton)           xcancelNameChange();
    else if (button == &clearPasswordButton)    XclearPassword();
    else if (button == &passwordButton)         XchangePassword();

    repaint();
}

void XDeviceSetupGeneralScreen::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (renaming)
        XapplyRename();
}

void XDeviceSetupGeneralScreen::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    xcancelNameChange();
}

bool XDeviceSetupGeneralScreen::XbeginRename()
{
    if (renaming || ! modifyButton.isEnabled())
        return false;

    renaming = true;
    modifyButton.setButtonText (label (225));
    xsetFieldEnabled (nameField, true);
    nameField.addListener (this);
    xshow (cancelButton, true);
    resized();

    if (nameField.isShowing())
        nameField.grabKeyboardFocus();

    return true;
}

void XDeviceSetupGeneralScreen::xendRenameState()
{
    renaming = false;
    nameField.removeListener (this);
    xsetFieldEnabled (nameField, false);
    modifyButton.setButtonText (label (220));
    xshow (cancelButton, false);
}

void XDeviceSetupGeneralScreen::xcancelNameChange()
{
    xendRenameState();
    nameField.setText (xgetDeviceName(), false);
}

void XDeviceSetupGeneralScreen::XapplyRename()
{
    xendRenameState();
    auto* proxy = xgetVirentolProxy();

    if (xgetVirentolDevice() == nullptr || proxy == nullptr)
    {
        xcancelNameChange();
        return;
    }

    const auto oldName = xgetDeviceName();
    const auto newName = nameField.getText();
    const int refusal = XDeviceSetupRules::XcheckRename (oldName, newName);

    if (refusal != 0)
    {
        XMessageBox::XshowWarningMessage (message (refusal));
        nameField.setText (oldName, false);
        return;
    }

    if (! XPhysicalDeviceManager::XgetInstance().XcheckAvailableDeviceName (newName))
    {
        XMessageBox::XshowWarningMessage (message (52));
        nameField.setText (oldName, false);
        return;
    }

    if (! XMessageBox::XshowYesNoMessage (message (103) + "\"" + newName + "\"" + message (36)))
    {
        nameField.setText (oldName, false);
        return;
    }

    juce::Component::SafePointer<XDeviceSetupGeneralScreen> safe (this);
    XBaseProxy::Ptr keep (proxy);

    worker.XrunRequest (keep,
                        [proxy, newName] { return proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetDeviceName,
                                                                                juce::var (newName)); },
                        [safe, oldName] (bool sent)
                        {
                            XMessageBox::XshowInfoMessage (message (sent ? 49 : 50));

                            if (! sent && safe != nullptr)
                                safe->nameField.setText (oldName, false);
                        });
    xupdateBusyState();
}

//==============================================================================
bool XDeviceSetupGeneralScreen::xverifyCurrentPassword()
{
    if (! hasPassword)
        return true;

    juce::String entered;

    if (! XMessageBox::XgetUserStringInput (label (223), message (40), entered, true))
        return false;

    if (entered.toUpperCase() != xgetVirentolDevice()->XgetDevicePassword())
    {
        XMessageBox::XshowWarningMessage (message (47));
        return false;
    }

    return true;
}

void XDeviceSetupGeneralScreen::XchangePassword()
{
    if (xgetVirentolDevice() == nullptr || ! xverifyCurrentPassword())
        return;

    juce::String first, second;

    if (! XMessageBox::XgetUserStringInput (label (223), message (41), first, true)
        || ! XMessageBox::XgetUserStringInput (label (223), message (42), second, true))
        return;

    if (first.toUpperCase() != second.toUpperCase())
    {
        XMessageBox::XshowInfoMessage (message (46));
        return;
    }

    // A device keeps at most 8 bytes: a longer password is refused here rather than cut on the
    // way, which would leave the user with a password they never typed.
    if (first.isNotEmpty() && ! XDeviceSetupRules::XisAcceptableDevicePassword (first))
    {
        XMessageBox::XshowWarningMessage (message (47));
        return;
    }

    xsendPassword (first.toUpperCase(), 43);
}

void XDeviceSetupGeneralScreen::XclearPassword()
{
    if (xgetVirentolDevice() == nullptr || ! xverifyCurrentPassword())
        return;

    if (XMessageBox::XshowYesNoMessage (message (48)))
        xsendPassword ({}, 45);
}

void XDeviceSetupGeneralScreen::xsendPassword (const juce::String& password, int successMessage)
{
    auto* proxy = xgetVirentolProxy();

    if (proxy == nullptr)
        return;

    juce::Component::SafePointer<XDeviceSetupGeneralScreen> safe (this);
    XBaseProxy::Ptr keep (proxy);

    worker.XrunRequest (keep,
                        [proxy, password] { return proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandSetDevicePassword,
                                                                                 juce::var (password)); },
                        [safe, password, successMessage] (bool sent)
                        {
                            bool loggedIn = false;

                            if (sent && safe != nullptr)
                                if (auto* device = safe->xgetVirentolDevice())
                                    loggedIn = device->XloginToDevice (password, true);

                            XMessageBox::XshowInfoMessage (message (sent && loggedIn ? successMessage : 44));
                        });
    xupdateBusyState();
}

void XDeviceSetupGeneralScreen::XrebootDevice()
{
    auto* device = xgetVirentolDevice();

    if (device == nullptr)
        return;

    if (XMessageBox::XshowOkCancelMessage (message (31) + xgetDeviceName() + message (477) + message (36)))
        device->XremoteResetDevice();
}

void XDeviceSetupGeneralScreen::xdownloadDiagnosticReport()
{
    auto* proxy = dynamic_cast<XDevoziDSPDeviceProxy*> (xgetProxy());

    if (proxy == nullptr || ! XMessageBox::XshowOkCancelMessage (message (354)))
        return;

    juce::File chosen;

    if (XFileChooser::XbrowseForFileToSave (label (787), "*", chosen) && chosen != juce::File())
        proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadDiagnosticReport,
                                      juce::var (chosen.getFullPathName()));
}

void XDeviceSetupGeneralScreen::xdownloadLogFile()
{
    // The panels read their log file through the same Devozi proxy command as the processors.
    auto* device = XgetDevice();

    if (device == nullptr || dynamic_cast<XDevoziDeviceProxy*> (xgetProxy()) == nullptr
        || ! XMessageBox::XshowOkCancelMessage (message (354)))
        return;

    juce::File chosen;

    if (XFileChooser::XbrowseForFileToSave (label (787), "*", chosen) && chosen != juce::File())
        XDevoziPhysicalDevice::XreadDeviceLogfile (*device, chosen.getFullPathName());
}

//==============================================================================
void XDeviceSetupGeneralScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    if (nameShown)
    {
        xpaintGroup (g, nameTop, 55, label (131));
        xpaintRowLabel (g, label (188), 75, nameTop + 20);
    }

    if (identityShown && XgetDevice() != nullptr)
    {
        xpaintGroup (g, identityTop, identityHeight, label (196));
        int row = identityTop + 20;
        auto* proxy = xgetProxy();

        const auto value = [&] (int labelID, const juce::String& text)
        {
            xpaintRowLabel (g, label (labelID), 75, row);
            xpaintRowLabel (g, XDeviceSetupRules::XboundShownText (text), 195, row, w - 265);
            row += 25;
        };

        if (hasSerialNumber)
            value (957, XgetDevice()->XgetDeviceSerialNumber());

        value (21, proxy != nullptr ? XUtility::XconvertMacAddressToString (proxy->XgetDeviceMacAddress()) : juce::String());
        value (23, proxy != nullptr ? proxy->XgetDeviceModelDescription() : juce::String());
        value (192, XgetDevice()->XgetDeviceFullVersionString());
    }

    if (securityShown)
    {
        xpaintGroup (g, securityTop, 55, label (217));
        xpaintRowLabel (g, message (hasPassword ? 39 : 38), 75, securityTop + 20, w - 325);
    }

    if (diagnosticShown)
        xpaintGroup (g, diagnosticTop, 55, label (821));

    if (logShown)
        xpaintGroup (g, logTop, 55, label (979));

    if (resetShown)
        xpaintGroup (g, resetTop, 55, label (198));
}

void XDeviceSetupGeneralScreen::resized()
{
    const int w = getWidth();

    if (nameShown)
    {
        // Right-aligned, each as wide as its texts need (at least 50); the field up to them.
        const auto cancelWidth = XLookAndFeel::XtextButtonWidth (cancelButton, 25, 50);
        const auto modifyWidth = XLookAndFeel::XtextButtonWidth (modifyButton, { label (220), label (225) }, 25, 50);
        cancelButton.setBounds (w - 70 - cancelWidth, nameTop + 20, cancelWidth, 25);
        modifyButton.setBounds (cancelButton.getX() - modifyWidth, nameTop + 20, modifyWidth, 25);
        nameField.setBounds (195, nameTop + 20, modifyButton.getX() - 5 - 195, 20);
    }

    if (securityShown)
    {
        // Right-aligned, each as wide as its text needs (at least 90).
        const auto passwordWidth = XLookAndFeel::XtextButtonWidth (passwordButton, 25, 90);
        const auto clearWidth = XLookAndFeel::XtextButtonWidth (clearPasswordButton, 25, 90);
        passwordButton.setBounds (w - 70 - passwordWidth, securityTop + 20, passwordWidth, 25);
        clearPasswordButton.setBounds (w - 70 - passwordWidth - clearWidth, securityTop + 20, clearWidth, 25);
    }

    if (diagnosticShown)
        diagnosticButton.setBounds ((w - 200) / 2, diagnosticTop + 20, 200, 25);

    if (logShown)
        logButton.setBounds ((w - 200) / 2, logTop + 20, 200, 25);

    if (resetShown)
        rebootButton.setBounds ((w - 150) / 2, resetTop + 20, 150, 25);
}
