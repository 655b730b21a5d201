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

    void xupdateUIButtonState() override;

protected:
    void xpanelButtonClicked() override;
    const char* xclassName() const override     { return "XNVMarvessaDSPDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVMarvessaDSPDeviceGUIComponent)
};
