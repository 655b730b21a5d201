#include "gui/networkview/tiles/XNVMarvessaDSPDeviceGUIComponent.h"

#include "gui/networkview/XDevicePanelOpener.h"

namespace
{
    constexpr int C_marvessaTile = XDevicePanelOpener::C_marvessaTile;
}

XNVMarvessaDSPDeviceGUIComponent::XNVMarvessaDSPDeviceGUIComponent (XComponent* modelToShow)
    : XNVDeviceGUIComponent (modelToShow)
{
    if (XgetFacts().XisTileOf (C_marvessaTile))
        xshowPanelButton();
}

void XNVMarvessaDSPDeviceGUIComponent::xupdateUIButtonState()
{
    const auto facts = XgetFacts();

    if (! facts.XisTileOf (C_marvessaTile))
        return;

    // A processor of fixed design has the simple panel; one that runs a design of its own
    // shows that design.
    if (XDevicePanelOpener::XhasDesignPanel (facts))
    {
        xsetPanelButtonState (facts.online, facts.readyStatus == 1, true, true);
        xapplyFullPanelAvailability (facts);
        return;
    }

    if (! XDevicePanelOpener::XhasSimplePanel (facts))
    {
        xdisablePanelButtonWithoutPanel();
        return;
    }

    xsetPanelButtonState (facts.online, facts.readyStatus == 1, true, true);
}

void XNVMarvessaDSPDeviceGUIComponent::xpanelButtonClicked()
{
    const auto facts = XgetFacts();

    // The network view hands a processor of fixed design on to its simple panel.
    if (facts.XisTileOf (C_marvessaTile) && facts.online && facts.readyStatus == 1
        && (XDevicePanelOpener::XhasSimplePanel (facts) || XDevicePanelOpener::XholdsReadBackDesign (facts)))
        xrequestPanel (false);
}
