#include "gui/networkview/tiles/XNVMurvelDeviceGUIComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"

namespace
{
    constexpr int C_murvelTile = 410011;
    constexpr int C_zororRecovery = 5;      // the panels' network module takes the recovery
}

bool XNVMurvelDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    const auto facts = XgetFacts();

    if (menu != nullptr && facts.XisTileOf (C_murvelTile) && facts.XisInRecoveryMode())
    {
        menu->addItem (C_itemFirmwareRecovery, XLabelText::XgetText (753), facts.online && facts.XdestructiveActionsAllowed());
        return true;
    }

    return XNVDevoziControlDeviceGUIComponent::XpreparePopup (menu);
}

void XNVMurvelDeviceGUIComponent::XperformPopupAction (int id)
{
    const auto facts = XgetFacts();

    if (! facts.XisTileOf (C_murvelTile))
        return;

    if (id == C_itemFirmwareRecovery)
    {
        if (facts.XdestructiveActionsAllowed())
            xrunNetworkRecovery ("XNVMurvelDeviceGUIComponent::XperformPopupAction ", C_zororRecovery);

        return;
    }

    if (id == C_itemBootRecovery)
    {
        if (facts.XdestructiveActionsAllowed())     // no question: the entry is only offered under Advance Management
            xrequestRecoveryBoot();

        return;
    }

    XNVDevoziControlDeviceGUIComponent::XperformPopupAction (id);
}

void XNVMurvelDeviceGUIComponent::XobtainDataFromModel()
{
    const auto facts = XgetFacts();
    const auto upgrading = facts.XisTileOf (C_murvelTile) && facts.firmwareUpgrading;

    if (upgrading != firmwareUpgrading)
    {
        firmwareUpgrading = upgrading;
        repaint();
    }

    XNVDevoziControlDeviceGUIComponent::XobtainDataFromModel();
}

void XNVMurvelDeviceGUIComponent::paint (juce::Graphics& g)
{
    XNVDevoziControlDeviceGUIComponent::paint (g);

    if (! firmwareUpgrading || model == nullptr)
        return;

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xb2));
    g.fillRect (g.getClipBounds());
    g.setColour (juce::Colours::red);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
    g.drawFittedText (XLabelText::XgetText (624), getLocalBounds(), juce::Justification::centred, 10, 0.0f);
}
