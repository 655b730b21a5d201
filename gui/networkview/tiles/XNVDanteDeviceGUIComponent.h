#pragma once

#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"

/**
    The network-view tile of Dante devices of other makers: the base tile with a "Device Setup..." entry
    in front of its menu (a double-click runs it too). Message thread only.
*/
class XNVDanteDeviceGUIComponent : public XNVDeviceGUIComponent
{
public:
    explicit XNVDanteDeviceGUIComponent (XComponent* model) : XNVDeviceGUIComponent (model) {}

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;

protected:
    const char* xclassName() const override     { return "XNVDanteDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVDanteDeviceGUIComponent)
};
