#pragma once

#include "gui/networkview/tiles/XNVDevoziControlDeviceGUIComponent.h"

/**
    The network-view tile of Murvel wall panels and KPL Orlina panels: the Devozi control tile
    with network firmware recovery (the only entry while the device is in recovery mode), the
    recovery-mode boot request and a veil while the device takes new firmware.
    Message thread only.
*/
class XNVMurvelDeviceGUIComponent : public XNVDevoziControlDeviceGUIComponent
{
public:
    explicit XNVMurvelDeviceGUIComponent (XComponent* model) : XNVDevoziControlDeviceGUIComponent (model) {}

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;

    bool firmwareUpgrading = false;

protected:
    const char* xclassName() const override     { return "XNVMurvelDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVMurvelDeviceGUIComponent)
};
