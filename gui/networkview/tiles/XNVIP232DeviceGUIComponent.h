#pragma once

#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"

/**
    The network-view tile of serial-over-IP (ZU232) devices: the base tile with a "Device Setup..." entry
    in front of its menu (a double-click runs it too). Message thread only.
*/
class XNVIP232DeviceGUIComponent : public XNVDeviceGUIComponent
{
public:
    explicit XNVIP232DeviceGUIComponent (XComponent* model) : XNVDeviceGUIComponent (model) {}

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;

protected:
    const char* xclassName() const override     { return "XNVIP232DeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVIP232DeviceGUIComponent)
};
