#include "gui/networkview/tiles/XNVDevoziDSPDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLiteral.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/firmware/QueltaDevoziFWUpgradeType.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    constexpr int C_devoziDSPTile = 410008;
    constexpr int C_kplIOTile = 410012;
    constexpr int C_panelOpenState = 4;     // the device-panel button's state when it may open
}

XNVDevoziDSPDeviceGUIComponent::XNVDevoziDSPDeviceGUIComponent (XComponent* modelToShow)
    : XNVDevoziDeviceGUIComponent (modelToShow)
{
    xshowPanelButton();
}

bool XNVDevoziDSPDeviceGUIComponent::XisDevoziDSP (const XNVDeviceFacts& facts) const noexcept
{
    return facts.XisTileOf (C_devoziDSPTile) || facts.XisTileOf (C_kplIOTile);
}

bool XNVDevoziDSPDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    const auto facts = XgetFacts();

    if (menu != nullptr && XisDevoziDSP (facts) && facts.XisInRecoveryMode())
    {
        menu->addItem (C_itemFirmwareRecovery, XLabelText::XgetText (753), facts.online && facts.XdestructiveActionsAllowed());
        return true;
    }

    return XNVDevoziDeviceGUIComponent::XpreparePopup (menu);
}

void XNVDevoziDSPDeviceGUIComponent::XperformPopupAction (int id)
{
    const auto facts = XgetFacts();
    const auto devozi = facts.XisDevoziFamily();

    switch (id)
    {
        case C_itemFirmwareUpdate:      upgradeKind = 2; break;
        case C_itemIOCardUpdateAll:     upgradeKind = 7; break;
        case C_itemIOCardUpdateSingle:
        case C_itemFrontPanelBIOS:      upgradeKind = 3; break;
        default: break;
    }

    switch (id)
    {
        case C_itemFirmwareUpdate:
        case C_itemIOCardUpdateAll:
        case C_itemIOCardUpdateSingle:
        case C_itemFrontPanelBIOS:
            if (devozi && facts.XdestructiveActionsAllowed() && xconfirmFirmwareEntry (id))
                xofferFirmwareFiles (id == C_itemFirmwareUpdate || id == C_itemIOCardUpdateAll);

            return;

        case C_itemMute:
        case C_itemUnmute:
            if (devozi)
                xmuteDevice (id == C_itemMute);
            return;

        case C_itemFirmwareRecovery:
            if (devozi && facts.XdestructiveActionsAllowed())
                xrunNetworkRecovery ("XNVDevoziDSPDeviceGUIComponent->XperformPopupAction ", QueltaFirmwareTypeDevoziXfw);
            return;

        case C_itemBootRecovery:
            // A KPL I/O panel is sent the request at once, as a Murvel panel is; a processor asks first.
            if (devozi && facts.XdestructiveActionsAllowed()
                && (facts.XisTileOf (C_kplIOTile) || xconfirmEntry (C_labelBootRecovery)))
                xrequestRecoveryBoot();
            return;

        default:
            XNVDevoziDeviceGUIComponent::XperformPopupAction (id);
            return;
    }
}

bool XNVDevoziDSPDeviceGUIComponent::xconfirmFirmwareEntry (int id)
{
    // The main firmware erases the device's data; the card and front-panel images name
    // themselves in their question.
    switch (id)
    {
        case C_itemFirmwareUpdate:      return xconfirm (XLiteral::XgetText (207));
        case C_itemIOCardUpdateAll:     return xconfirmEntry (985);
        case C_itemIOCardUpdateSingle:  return xconfirmEntry (986);
        default:                        return xconfirm (juce::String (C_frontPanelBIOSText) + XLiteral::XgetText (36));
    }
}

void XNVDevoziDSPDeviceGUIComponent::xofferFirmwareFiles (bool fromFileSystem)
{
    // Only the file system offers firmware: the version list is filled, never shown.
    XAsyncUserSelectionDialog::XgetInstance()->XsetOptionList (XLabelText::XgetText (750),
                                                               fromFileSystem ? juce::StringArray (XLabelText::XgetText (747))
                                                                              : juce::StringArray(), 0);
    firmwareFileStepPending = true;
    XmodalDialogResultCallback (C_dialogSerialPort, 0);
}

void XNVDevoziDSPDeviceGUIComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    // The firmware-file step answers type 1 as the Virentol USB recovery's port choice does;
    // the pending flag keeps the two apart.
    if (! firmwareFileStepPending)
    {
        XNVDevoziDeviceGUIComponent::XmodalDialogResultCallback (dialogType, result);
        return;
    }

    XModalDialog::XremoveDialogResultListener (this);
    firmwareFileStepPending = false;

    if (dialogType != C_dialogSerialPort || result == 1)
        return;

    const auto facts = XgetFacts();
    const auto type = (facts.virentolProxy != nullptr && facts.definition != nullptr) ? facts.firmwareType : 0;
    const bool single = upgradeKind == QueltaDevoziFWUpgradeTypeCardImage || upgradeKind == QueltaDevoziFWUpgradeTypeFrontPanel;

    xrunFirmwareFileStep ("XNVDevoziDSPDeviceGUIComponent->XmodalDialogResultCallback ", type, upgradeKind, single ? "*.xfw" : "*.zip");
}

void XNVDevoziDSPDeviceGUIComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    const auto facts = XgetFacts();

    // The rule of the device-panel button: a device that is not ready (a TCP error, no design
    // loaded, or a load still going on) holds no schematic read back, and its pages would
    // write values to a design nobody has read.
    const auto state = xpanelButtonTooltip (facts.online, facts.readyStatus == 1, ! facts.XhasIncompatibleFirmware(), facts.passwordValid);

    if (XisDevoziDSP (facts) && facts.proxy != nullptr && state == C_panelOpenState && XhasProcessorPanel (facts))
    {
        xrequestPanel (false);
        return;
    }

    XLogger::Xlog (XLogLevelInfo, "XNVDevoziDSPDeviceGUIComponent->mouseDoubleClick: no panel for " + facts.deviceName
                                      + " (tile " + juce::String (facts.networkViewID) + ", " + (facts.online ? "online" : "offline")
                                      + ", ready status " + juce::String (facts.readyStatus)
                                      + ", firmware " + (facts.XhasIncompatibleFirmware() ? "incompatible" : "compatible")
                                      + ", login " + (facts.passwordValid ? "valid" : "missing") + ")");
}

void XNVDevoziDSPDeviceGUIComponent::xpanelButtonClicked()
{
    const auto facts = XgetFacts();

    if (XisDevoziDSP (facts) && XhasProcessorPanel (facts))
        xrequestPanel (false);
}

void XNVDevoziDSPDeviceGUIComponent::xupdateUIButtonState()
{
    XNVDevoziDeviceGUIComponent::xupdateUIButtonState();
    const auto facts = XgetFacts();

    if (! XisDevoziDSP (facts) || facts.proxy == nullptr)
        return;

    xsetPanelButtonState (facts.online, facts.readyStatus == 1, ! facts.XhasIncompatibleFirmware(), facts.passwordValid);

    xapplyFullPanelAvailability (facts);
}
