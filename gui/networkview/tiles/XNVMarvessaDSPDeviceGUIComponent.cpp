#include "gui/networkview/tiles/XNVMarvessaDSPDeviceGUIComponent.h"

#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    constexpr int C_marvessaTile = 410013;
}

XNVMarvessaDSPDeviceGUIComponent::XNVMarvessaDSPDeviceGUIComponent (XComponent* modelToShow)
    : XNVDeviceGUIComponent (modelToShow)
{
    if (xisMarvessa())
    {
        panelButton.setButtonText (XLabelText::XgetText (570));
        panelButton.setEnabled (false);
        panelButton.addListener (this);
        addAndMakeVisible (panelButton);
    }
}

XNVMarvessaDSPDeviceGUIComponent::~XNVMarvessaDSPDeviceGUIComponent()
{
    panelButton.removeListener (this);
}

bool XNVMarvessaDSPDeviceGUIComponent::xisMarvessa() const
{
    return XgetFacts().XisTileOf (C_marvessaTile);
}

void XNVMarvessaDSPDeviceGUIComponent::XsetSelectState (bool state)
{
    XNVDeviceGUIComponent::XsetSelectState (state);
    xupdateUIButtonState();
}

void XNVMarvessaDSPDeviceGUIComponent::xupdateUIButtonState()
{
    const auto facts = XgetFacts();

    if (! facts.XisTileOf (C_marvessaTile))
        return;

    const auto tooltip = xpanelButtonTooltip (facts.online, facts.readyStatus == 1, true, true);
    panelButton.setEnabled (tooltip == 4);
    panelButton.setTooltip (XTooltips::XgetText (tooltip));
}

void XNVMarvessaDSPDeviceGUIComponent::XdeviceOnlineStatusChangedHandler (XComponent* device, bool online)
{
    XNVDeviceGUIComponent::XdeviceOnlineStatusChangedHandler (device, online);
    xupdateUIButtonState();
}

void XNVMarvessaDSPDeviceGUIComponent::XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status)
{
    XNVDeviceGUIComponent::XdeviceReadyStatusChangedHandler (device, status);
    xupdateUIButtonState();
}

void XNVMarvessaDSPDeviceGUIComponent::buttonClicked (juce::Button* button)
{
    if (button == &panelButton)
    {
        if (auto* device = XgetPhysicalDevice(); device != nullptr && xisMarvessa())
        {
            const auto px = x, py = y;
            XnotifyNVListeners ([=] (XNVDeviceGUIComponentListener& l) { l.XnvComponentOpenControlRequestHandler (device, px, py); });
        }

        return;
    }

    XNVDeviceGUIComponent::buttonClicked (button);
}

void XNVMarvessaDSPDeviceGUIComponent::resized()
{
    XNVDeviceGUIComponent::resized();

    if (xisMarvessa())
        panelButton.setBounds (60, getHeight() - 30, getWidth() - 120, 20);
}
