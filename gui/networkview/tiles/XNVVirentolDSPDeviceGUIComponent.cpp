#include "gui/networkview/tiles/XNVVirentolDSPDeviceGUIComponent.h"

#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    constexpr int C_virentolDSPTile = 410002;
}

XNVVirentolDSPDeviceGUIComponent::XNVVirentolDSPDeviceGUIComponent (XComponent* modelToShow)
    : XNVVirentolDeviceGUIComponent (modelToShow)
{
    panelButton.setButtonText (XLabelText::XgetText (570));
    panelButton.setEnabled (false);
    panelButton.addListener (this);
    addAndMakeVisible (panelButton);
}

XNVVirentolDSPDeviceGUIComponent::~XNVVirentolDSPDeviceGUIComponent()
{
    panelButton.removeListener (this);
}

void XNVVirentolDSPDeviceGUIComponent::XsetSelectState (bool state)
{
    XNVVirentolDeviceGUIComponent::XsetSelectState (state);
    xupdateUIButtonState();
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

    if (! facts.XisTileOf (C_virentolDSPTile))
        return;

    const auto supported = facts.virentolProxy != nullptr && ! facts.XhasIncompatibleFirmware();
    const auto tooltip = xpanelButtonTooltip (facts.online, facts.readyStatus == 1, supported, facts.passwordValid);
    panelButton.setEnabled (tooltip == 4);
    panelButton.setTooltip (XTooltips::XgetText (tooltip));
}

void XNVVirentolDSPDeviceGUIComponent::XdeviceOnlineStatusChangedHandler (XComponent* device, bool online)
{
    XNVVirentolDeviceGUIComponent::XdeviceOnlineStatusChangedHandler (device, online);
    xupdateUIButtonState();
}

void XNVVirentolDSPDeviceGUIComponent::XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status)
{
    XNVVirentolDeviceGUIComponent::XdeviceReadyStatusChangedHandler (device, status);
    xupdateUIButtonState();
}

void XNVVirentolDSPDeviceGUIComponent::buttonClicked (juce::Button* button)
{
    if (button == &panelButton)
    {
        if (auto* device = XgetPhysicalDevice(); device != nullptr && XgetFacts().XisTileOf (C_virentolDSPTile))
        {
            const auto px = x, py = y;
            XnotifyNVListeners ([=] (XNVDeviceGUIComponentListener& l) { l.XnvComponentOpenControlRequestHandler (device, px, py); });
        }

        return;
    }

    XNVVirentolDeviceGUIComponent::buttonClicked (button);
}

void XNVVirentolDSPDeviceGUIComponent::resized()
{
    XNVDeviceGUIComponent::resized();
    panelButton.setBounds (60, getHeight() - 30, getWidth() - 120, 20);
}
