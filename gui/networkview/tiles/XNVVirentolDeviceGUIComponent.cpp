#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"
#include "gui/networkview/XDeviceSetupOpener.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XVirentolDeviceProxy.h"

XNVVirentolDeviceGUIComponent::XNVVirentolDeviceGUIComponent (XComponent* modelToShow)
    : XNVDeviceGUIComponent (modelToShow)
{
}

XNVVirentolDeviceGUIComponent::~XNVVirentolDeviceGUIComponent()
{
    // A tile that goes while a dialog of its firmware steps is open must never be called back.
    XModalDialog::XremoveDialogResultListener (this);
}

//==============================================================================
void XNVVirentolDeviceGUIComponent::xaddFamilyMenu (juce::PopupMenu& menu, const XNVDeviceFacts& facts)
{
    const auto* definition = facts.definition;

    if (facts.virentolProxy == nullptr)
    {
        menu.addItem (C_itemSetup, XLabelText::XgetText (29));
        menu.addSeparator();
        xaddRemoveEntry (menu, facts);
        return;
    }

    const auto online = facts.online;
    const auto destructive = online && facts.XdestructiveActionsAllowed();

    if (facts.hasPassword)
    {
        menu.addItem (C_itemLogin, XLabelText::XgetText (27), online && ! facts.passwordValid);
        menu.addItem (C_itemLogout, XLabelText::XgetText (28), online && facts.passwordValid);
        menu.addSeparator();
    }

    menu.addItem (C_itemSetup, XLabelText::XgetText (29));
    menu.addSeparator();

    if (definition != nullptr && definition->mute)
    {
        menu.addItem (C_itemMute, XLabelText::XgetText (31), online && ! facts.XisMuted());
        menu.addItem (C_itemUnmute, XLabelText::XgetText (32), online && facts.XisMuted());
        menu.addSeparator();
    }

    if (definition != nullptr && definition->flash)
    {
        menu.addItem (C_itemFlash, XLabelText::XgetText (33), online && ! facts.XisFlashing());
        menu.addItem (C_itemStopFlash, XLabelText::XgetText (34), online && facts.XisFlashing());
        menu.addSeparator();
    }

    if (definition != nullptr && definition->firmwareUpgrade)
    {
        menu.addSeparator();
        menu.addItem (C_itemFirmwareUpdate, XLabelText::XgetText (30), destructive);
    }

    if (definition != nullptr && definition->frontPanelFirmwareUpgrade)
        menu.addItem (C_itemFrontPanelBIOS, C_frontPanelBIOSText, destructive);

    if (definition != nullptr && definition->ioBoardFirmwareUpgrade)
    {
        menu.addItem (C_itemIOCardUpdateAll, XLabelText::XgetText (985), destructive);
        menu.addItem (C_itemIOCardUpdateSingle, XLabelText::XgetText (986), destructive);
    }

    if (definition != nullptr && definition->networkRecovery && facts.recoveryModulePresent
        && XSystemSetting::C_Singleton.advancedManagement)
    {
        menu.addSeparator();
        menu.addItem (C_itemBootRecovery, XLabelText::XgetText (765), destructive);
    }

    if (definition != nullptr && definition->firmwareUpgrade && ! online && facts.firmwareType == 1)
        menu.addItem (C_itemUSBRecovery, XLabelText::XgetText (678), facts.XdestructiveActionsAllowed());

    if (definition != nullptr && (definition->clearData || definition->firmwareUpgrade))
        menu.addSeparator();

    if (online && facts.readyStatus == 2)
    {
        menu.addItem (C_itemResync, XLabelText::XgetText (783));
        menu.addSeparator();
    }

    if (facts.wan)
    {
        menu.addItem (C_itemReconnectWan, XLabelText::XgetText (931), ! online);
        menu.addSeparator();
    }

    if (definition != nullptr && definition->remoteReset)
    {
        menu.addItem (C_itemReboot, XLabelText::XgetText (37), destructive);
        menu.addSeparator();
    }

    xaddRemoveEntry (menu, facts);
}

bool XNVVirentolDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu != nullptr)
        xaddFamilyMenu (*menu, XgetFacts());

    return true;
}

void XNVVirentolDeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_itemRemove)
    {
        xrequestRemoval();
        return;
    }

    const auto facts = XgetFacts();

    if (facts.virentolProxy == nullptr && id != C_itemExportDesign && id != C_itemReboot)
    {
        XGUIComponent::XperformPopupAction (id == C_itemSetup ? 0 : id);
        return;
    }

    switch (id)
    {
        case C_itemLogin:
            // A cancelled password box leaves the tile as it was.
            if (xloginToDevice())
            {
                xupdateUIButtonState();
                repaint();
            }

            return;

        case C_itemLogout:
            xlogoutFromDevice();
            xupdateUIButtonState();
            repaint();
            return;

        case C_itemSetup:
            XDeviceSetupOpener::XopenSetup (XgetPhysicalDevice(), XDeviceSetupOpener::XKind::device, xclassName());
            return;

        case C_itemFirmwareUpdate:
            xstartFirmwareUpdate();
            return;

        case C_itemUSBRecovery:
            xstartUSBRecovery();
            return;

        case C_itemFlash:
        case C_itemStopFlash:
            xsendCommand (XProxyCommandFlashDevice, id == C_itemFlash);
            return;

        case C_itemExportDesign:
            XLogger::Xlog (XLogLevelDebug, "XNVVirentolDeviceGUIComponent->XperformPopupAction ID pressed : 12");
            return;

        case C_itemReboot:
            XLogger::Xlog (XLogLevelDebug, "XNVVirentolDeviceGUIComponent->XperformPopupAction ID pressed : 14");
            xrebootDevice();
            return;

        case C_itemResync:
            facts.virentolProxy->XsetProxyOnlineStatus (false);
            return;

        case C_itemReconnectWan:
            // Virentol devices reconnect by themselves (their operation answers false); a
            // Devozi device is asked again.
            if (auto* device = xfirmwareDevice ("XperformPopupAction"))
                device->XreconnectWanDevice();

            return;

        default:
            XGUIComponent::XperformPopupAction (id);
            return;
    }
}

void XNVVirentolDeviceGUIComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    // One registration serves one result, whichever dialog it comes from.
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType == C_dialogFirmwareVersion && result != 1)
        xcontinueFirmwareUpdate();
    else if (dialogType == C_dialogSerialPort && result == 0)
        xcontinueUSBRecovery();
}

//==============================================================================
XVirentolPhysicalDevice* XNVVirentolDeviceGUIComponent::xfirmwareDevice (const char* operation) const
{
    auto* device = dynamic_cast<XVirentolPhysicalDevice*> (XgetFacts().device);

    if (device == nullptr)
        XLogger::Xlog (XLogLevelError, juce::String (xclassName()) + "->" + operation + " : Null data model");

    return device;
}

bool XNVVirentolDeviceGUIComponent::xfirmwareStepAllowed() const
{
    if (xfirmwareDevice ("XperformPopupAction") == nullptr)
        return false;

    // The menu disables these entries on a locked device; a request that comes anyway stops here.
    if (! XgetFacts().XdestructiveActionsAllowed())
    {
        XLogger::Xlog (XLogLevelWarning, juce::String (xclassName()) + "->XperformPopupAction : the device is locked; log in first");
        return false;
    }

    return true;
}

void XNVVirentolDeviceGUIComponent::xstartFirmwareUpdate()
{
    if (! xfirmwareStepAllowed())
        return;

    if (! xconfirm (XLiteral::XgetText (207)))
        return;

    // Only the file system offers firmware: the version list is filled, never shown.
    XAsyncUserSelectionDialog::XgetInstance()->XsetOptionList (XLabelText::XgetText (750),
                                                               juce::StringArray (XLabelText::XgetText (747)), 0);
    XmodalDialogResultCallback (C_dialogFirmwareVersion, 0);
}

void XNVVirentolDeviceGUIComponent::xcontinueFirmwareUpdate()
{
    static const juce::String C_logPrefix ("XNVVirentolDeviceGUIComponent->XmodalDialogResultCallback ");
    auto* device = xfirmwareDevice ("XmodalDialogResultCallback");

    if (device == nullptr)
        return;

    const auto facts = XgetFacts();
    const auto type = (facts.virentolProxy != nullptr && facts.definition != nullptr) ? facts.firmwareType : 0;
    juce::String pattern;

    switch (type)
    {
        case QueltaFirmwareTypeNone:
            XLogger::Xlog (XLogLevelDebug, C_logPrefix + "FW Type NONE. Skip operation");
            return;

        case QueltaFirmwareTypeVirentolImg:
            pattern = "*.img";
            break;

        case QueltaFirmwareTypeVirentolZip:
        case QueltaFirmwareTypeAndroidZip:
            pattern = "*.zip";
            break;

        case QueltaFirmwareTypeDevoziXfw:
            XLogger::Xlog (XLogLevelDebug, C_logPrefix + "Invalid firmware type. Skip operation");
            return;

        default:
            XLogger::Xlog (XLogLevelDebug, C_logPrefix + "Unknow fw type : " + juce::String (type));
            return;
    }

    xrunFirmwareFileStep (C_logPrefix, type, QueltaDevoziFWUpgradeTypeCPU, pattern);
}

void XNVVirentolDeviceGUIComponent::xstartUSBRecovery()
{
    if (XgetFacts().firmwareType != QueltaFirmwareTypeVirentolImg || ! xfirmwareStepAllowed())
        return;

    if (! xconfirm (XLiteral::XgetText (244)) || ! xconfirm (XLiteral::XgetText (215)))
        return;

    juce::File file;

    if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (215), "*.img", file))
        return;

    recoveryFirmwarePath = file.getFullPathName();

    recoveryPorts.XreadPorts();
    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->XsetOptionList (XLiteral::XgetText (245), recoveryPorts.XgetNames(), 0);

    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (679), true, false, C_dialogSerialPort);
}

void XNVVirentolDeviceGUIComponent::xcontinueUSBRecovery()
{
    auto* device = xfirmwareDevice ("XmodalDialogResultCallback");

    if (device == nullptr)
        return;

    // The port the user picked from the list shown, even if one came or went meanwhile.
    const auto portPath = recoveryPorts.XgetPath (XAsyncUserSelectionDialog::XgetInstance()->selectedIndex);

    juce::File file;

    if (juce::File::isAbsolutePath (recoveryFirmwarePath))
        file = juce::File (recoveryFirmwarePath);

    if (recoveryFirmwarePath.isEmpty() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelDebug, "XNVVirentolDeviceGUIComponent->XmodalDialogResultCallback Cannot locate firmware file: "
                                           + recoveryFirmwarePath);
        return;
    }

    juce::String message;

    if (! device->XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeVirentolUSB, portPath, file, message))
    {
        XComponent::xshowWarningMessage (message);
        return;
    }

    auto* dialog = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();
    dialog->XsetupDialog (device, QueltaDevoziRecoveryTypeVirentolUSB);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (681), true, false, C_dialogUSBRecovery);
}

//==============================================================================
void XNVVirentolDeviceGUIComponent::XobtainDataFromModel()
{
    const auto upgrading = XgetFacts().firmwareUpgrading;

    if (upgrading != firmwareUpgrading)
    {
        firmwareUpgrading = upgrading;
        repaint();
    }

    XNVDeviceGUIComponent::XobtainDataFromModel();
}

void XNVVirentolDeviceGUIComponent::xupdateDeviceLocalStatusFlag (unsigned int flags)
{
    if (flags == localStatusFlags)
        return;

    XNVDeviceGUIComponent::xupdateDeviceLocalStatusFlag (flags);
    const auto facts = XgetFacts();

    if (facts.virentolProxy != nullptr && facts.definition != nullptr && facts.definition->checkClock)
    {
        const auto notSynchronised = (localStatusFlags & 0x2) != 0;

        if (notSynchronised)
            xshowChild (&xindicator (clockErrorIndicator, XGUIConstant::C_deviceClockErrorImageData, XTooltips::XgetText (31)), true);
        else
            xshowChild (clockErrorIndicator.get(), false);

        if (! notSynchronised)
            xshowChild (&xindicator (clockOKIndicator, XGUIConstant::C_deviceClockOKImageData, XTooltips::XgetText (30)), true);
        else
            xshowChild (clockOKIndicator.get(), false);
    }

    if ((localStatusFlags & 0x4) != 0)
        xshowChild (&xindicator (firmwareWarningIndicator, XGUIConstant::C_warningIconImageData, XTooltips::XgetText (24)), true);
    else
        xshowChild (firmwareWarningIndicator.get(), false);

    if ((localStatusFlags & 0x8) != 0)
        xshowChild (&xindicator (firmwareErrorIndicator, XGUIConstant::C_errorIconImageData, XTooltips::XgetText (25)), true);
    else
        xshowChild (firmwareErrorIndicator.get(), false);

    resized();
}

void XNVVirentolDeviceGUIComponent::xupdateUIButtonState()
{
    const auto facts = XgetFacts();

    if (facts.device == nullptr)
        return;

    if (facts.virentolProxy != nullptr && facts.hasPassword)
        setTooltip (XTooltips::XgetText (facts.passwordValid ? 32 : 26));
    else
        setTooltip ({});
}

//==============================================================================
void XNVVirentolDeviceGUIComponent::xpaintFamilyOverlay (juce::Graphics& g)
{
    const auto facts = XgetFacts();

    if (facts.virentolProxy == nullptr)
        return;

    if (facts.hasPassword)
    {
        const auto& badge = facts.passwordValid ? XGUIConstant::C_unlockImageData : XGUIConstant::C_lockImageData;

        if (badge.isValid())
            g.drawImageAt (badge, getWidth() - 5 - badge.getWidth(), getHeight() - 5 - badge.getHeight());
    }

    if (firmwareUpgrading)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xb2));
        g.fillRect (getLocalBounds());
        g.setColour (juce::Colours::red);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
        g.drawFittedText (XLabelText::XgetText (624), getLocalBounds(), juce::Justification::centred, 10, 0.0f);
    }
}

void XNVVirentolDeviceGUIComponent::paint (juce::Graphics& g)
{
    XNVDeviceGUIComponent::paint (g);
    xpaintFamilyOverlay (g);
}
