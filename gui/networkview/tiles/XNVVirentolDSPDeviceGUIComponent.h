#pragma once

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

/**
    The network-view tile of a Virentol DSP processor: the Virentol tile plus an "Open Device
    Panel" button (enabled while the device is online, ready, of a supported firmware and logged
    in to), the export of the device's design, and the answers to mute and unmute.
    Message thread only.
*/
class XNVVirentolDSPDeviceGUIComponent : public XNVVirentolDeviceGUIComponent
{
public:
    explicit XNVVirentolDSPDeviceGUIComponent (XComponent* model);
    ~XNVVirentolDSPDeviceGUIComponent() override;

    void XsetSelectState (bool state) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void resized() override;
    void XdeviceOnlineStatusChangedHandler (XComponent* device, bool online) override;
    void XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status) override;
    void buttonClicked (juce::Button* button) override;
    void xupdateUIButtonState() override;

    juce::TextButton panelButton;

protected:
    const char* xclassName() const override     { return "XNVVirentolDSPDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVVirentolDSPDeviceGUIComponent)
};
