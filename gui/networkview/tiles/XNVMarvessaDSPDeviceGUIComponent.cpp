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

    // Only a processor of fixed design has a panel here: one that runs a design of its own
    // would need that design's editor.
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
    if (facts.XisTileOf (C_marvessaTile) && XDevicePanelOpener::XhasSimplePanel (facts) && facts.online && facts.readyStatus == 1)
        xrequestPanel (false);
}
