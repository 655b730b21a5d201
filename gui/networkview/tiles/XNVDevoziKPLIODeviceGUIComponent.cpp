#include "gui/networkview/tiles/XNVDevoziKPLIODeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "network/proxy/XProxyCommandType.h"

namespace
{
    constexpr int C_kplIOTile = 410012;
}

void XNVDevoziKPLIODeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_itemBootRecovery)
    {
        const auto facts = XgetFacts();

        if (facts.XisTileOf (C_kplIOTile) && facts.XisDevoziFamily() && facts.XdestructiveActionsAllowed())
            xrequestRecoveryBoot();

        return;
    }

    XNVDevoziDSPDeviceGUIComponent::XperformPopupAction (id);
}

void XNVDevoziKPLIODeviceGUIComponent::xpanelButtonClicked()
{
    const auto facts = XgetFacts();

    if (! facts.XisTileOf (C_kplIOTile))
        return;

    // Without changed settings the button only opens a panel, and the network view has none
    // for an I/O panel: it stays disabled then, and a stray click asks for nothing.
    if (! xsettingsDiffer())
        return;

    // Reloading the settings clears the device's user data: the question says so plainly.
    if (! facts.XdestructiveActionsAllowed())
    {
        XLogger::Xlog (XLogLevelWarning, "XNVDevoziKPLIODeviceGUIComponent->buttonClicked : the device is locked; log in first");
        return;
    }

    if (xconfirm (XLiteral::XgetText (73) + facts.deviceName + "\n" + XLiteral::XgetText (489)))
        xsendCommand (XProxyCommandClearAllUserData);
}

void XNVDevoziKPLIODeviceGUIComponent::xupdateDeviceLocalStatusFlag (unsigned int flags)
{
    if (flags == localStatusFlags)
        return;

    XNVDevoziDSPDeviceGUIComponent::xupdateDeviceLocalStatusFlag (flags);
    xupdateUIButtonState();
}

void XNVDevoziKPLIODeviceGUIComponent::xupdateUIButtonState()
{
    XNVDevoziDSPDeviceGUIComponent::xupdateUIButtonState();
    const auto facts = XgetFacts();

    if (! facts.XisTileOf (C_kplIOTile))
        return;

    const auto reload = xsettingsDiffer() && facts.online;
    const auto text = XLabelText::XgetText (reload ? 978 : 570);

    // The reload is the button's only live use: the device's state rules it as for any panel.
    if (reload)
    {
        xsetPanelButtonState (facts.online, facts.readyStatus == 1, ! facts.XhasIncompatibleFirmware(), facts.passwordValid);
        panelButton.setTooltip (XTooltips::XgetText (225));
    }
    else
    {
        xdisablePanelButtonWithoutPanel();
    }

    if (panelButton.getButtonText() != text)
    {
        panelButton.setButtonText (text);
        panelButton.repaint();
    }
}
