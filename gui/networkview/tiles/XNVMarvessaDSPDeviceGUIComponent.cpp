#include "gui/networkview/tiles/XNVMarvessaDSPDeviceGUIComponent.h"

namespace
{
    constexpr int C_marvessaTile = 410013;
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

    // The network view builds no panel for these processors yet: the button stays off and
    // says so rather than asking for one.
    if (facts.XisTileOf (C_marvessaTile))
        xdisablePanelButtonWithoutPanel();
}

void XNVMarvessaDSPDeviceGUIComponent::xpanelButtonClicked()
{
}
