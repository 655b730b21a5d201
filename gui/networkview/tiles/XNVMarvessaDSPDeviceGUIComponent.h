#pragma once

#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"

/**
    The network-view tile of a Marvessa DSP processor: the base tile with an "Open Device Panel"
    button (enabled while the device is online and ready). Its menu is the base tile's.
    Message thread only.
*/
class XNVMarvessaDSPDeviceGUIComponent : public XNVDeviceGUIComponent
{
public:
    explicit XNVMarvessaDSPDeviceGUIComponent (XComponent* model);
    ~XNVMarvessaDSPDeviceGUIComponent() override;

    void XsetSelectState (bool state) override;
    void resized() override;
    void XdeviceOnlineStatusChangedHandler (XComponent* device, bool online) override;
    void XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status) override;
    void buttonClicked (juce::Button* button) override;

    virtual void xupdateUIButtonState();

    juce::TextButton panelButton;

protected:
    const char* xclassName() const override     { return "XNVMarvessaDSPDeviceGUIComponent"; }

private:
    bool xisMarvessa() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVMarvessaDSPDeviceGUIComponent)
};
