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

    if (facts.XisTileOf (C_marvessaTile))
        xsetPanelButtonState (facts.online, facts.readyStatus == 1, true, true);
}

void XNVMarvessaDSPDeviceGUIComponent::xpanelButtonClicked()
{
    if (XgetFacts().XisTileOf (C_marvessaTile))
        xrequestPanel (false);
}
