#include "gui/networkview/tiles/XNVDevoziKPLIODeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "gui/networkview/XDevicePanelOpener.h"
#include "network/proxy/XProxyCommandType.h"

namespace
{
    constexpr int C_kplIOTile = XDevicePanelOpener::C_kplIOTile;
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

    // Without changed settings the button opens the box's hardware page, under the same
    // conditions as any device panel; a stray click on a disabled button asks for nothing.
    if (! xsettingsDiffer())
    {
        if (XDevicePanelOpener::XhasSimplePanel (facts) && facts.online && facts.readyStatus == 1
            && ! facts.XhasIncompatibleFirmware() && facts.passwordValid)
            xrequestPanel (true);

        return;
    }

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

    // The reload and the hardware page: the device's state rules both as for any panel.
    if (reload || XDevicePanelOpener::XhasSimplePanel (facts))
        xsetPanelButtonState (facts.online, facts.readyStatus == 1, ! facts.XhasIncompatibleFirmware(), facts.passwordValid);
    else
        xdisablePanelButtonWithoutPanel();

    if (reload)
        panelButton.setTooltip (XTooltips::XgetText (225));

    if (panelButton.getButtonText() != text)
    {
        panelButton.setButtonText (text);
        panelButton.repaint();
    }
}
