#include "gui/networkview/tiles/XNVDevoziDSPDeviceGUIComponent.h"

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    constexpr int C_devoziDSPTile = 410008;
    constexpr int C_kplIOTile = 410012;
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
            if (devozi)
                xnotAvailable ("the firmware upgrade (kind " + juce::String (upgradeKind) + ")");
            return;

        case C_itemMute:
        case C_itemUnmute:
            if (devozi)
                xmuteDevice (id == C_itemMute);
            return;

        case C_itemFirmwareRecovery:
            if (devozi)
                xnotAvailable ("the network firmware recovery");
            return;

        case C_itemBootRecovery:
            if (devozi && facts.XdestructiveActionsAllowed())
                xrequestRecoveryBoot();
            return;

        default:
            XNVDevoziDeviceGUIComponent::XperformPopupAction (id);
            return;
    }
}

void XNVDevoziDSPDeviceGUIComponent::XmodalDialogResultCallback (int, int)
{
    // Replaces the Virentol steps entirely: the firmware-file step is not built yet.
    XModalDialog::XremoveDialogResultListener (this);
}

void XNVDevoziDSPDeviceGUIComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    const auto facts = XgetFacts();

    if (XisDevoziDSP (facts) && facts.proxy != nullptr && facts.readyStatus != 0
        && ! facts.XhasIncompatibleFirmware() && facts.passwordValid)
        xrequestPanel (false);
}

void XNVDevoziDSPDeviceGUIComponent::xpanelButtonClicked()
{
    if (XisDevoziDSP (XgetFacts()))
        xrequestPanel (false);
}

void XNVDevoziDSPDeviceGUIComponent::xupdateUIButtonState()
{
    XNVDevoziDeviceGUIComponent::xupdateUIButtonState();
    const auto facts = XgetFacts();

    if (! XisDevoziDSP (facts) || facts.proxy == nullptr)
        return;

    xsetPanelButtonState (facts.online, facts.readyStatus == 1, ! facts.XhasIncompatibleFirmware(), facts.passwordValid);
}
