#include "gui/networkview/tiles/XNVVirentolDSPDeviceGUIComponent.h"

#include "foundation/text/XLabelText.h"

namespace
{
    constexpr int C_virentolDSPTile = 410002;
}

XNVVirentolDSPDeviceGUIComponent::XNVVirentolDSPDeviceGUIComponent (XComponent* modelToShow)
    : XNVVirentolDeviceGUIComponent (modelToShow)
{
    xshowPanelButton();
}

bool XNVVirentolDSPDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    const auto facts = XgetFacts();

    if (menu != nullptr && facts.XisTileOf (C_virentolDSPTile))
    {
        menu->addItem (C_itemExportDesign, XLabelText::XgetText (250), facts.proxy != nullptr && facts.online && facts.readyStatus == 1);
        menu->addSeparator();
    }

    return XNVVirentolDeviceGUIComponent::XpreparePopup (menu);
}

void XNVVirentolDSPDeviceGUIComponent::XperformPopupAction (int id)
{
    if ((id == C_itemMute || id == C_itemUnmute) && XgetFacts().virentolProxy != nullptr)
    {
        xmuteDevice (id == C_itemMute);
        return;
    }

    if (id == C_itemExportDesign && XgetFacts().XisTileOf (C_virentolDSPTile))
    {
        xnotAvailable ("the export of the device design");
        return;
    }

    XNVVirentolDeviceGUIComponent::XperformPopupAction (id);
}

void XNVVirentolDSPDeviceGUIComponent::xupdateUIButtonState()
{
    XNVVirentolDeviceGUIComponent::xupdateUIButtonState();
    const auto facts = XgetFacts();

    if (facts.XisTileOf (C_virentolDSPTile))
        xsetPanelButtonState (facts.online, facts.readyStatus == 1,
                              facts.virentolProxy != nullptr && ! facts.XhasIncompatibleFirmware(), facts.passwordValid);
}

void XNVVirentolDSPDeviceGUIComponent::xpanelButtonClicked()
{
    if (XgetFacts().XisTileOf (C_virentolDSPTile))
        xrequestPanel (false);
}
