#pragma once

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

/**
    The network-view tile of a Virentol touch panel: the Virentol tile unchanged; which entries
    it offers follows from the capability flags of the device's definition. Message thread only.
*/
class XNVVirentolTouchDeviceGUIComponent : public XNVVirentolDeviceGUIComponent
{
public:
    explicit XNVVirentolTouchDeviceGUIComponent (XComponent* model) : XNVVirentolDeviceGUIComponent (model) {}

protected:
    const char* xclassName() const override     { return "XNVVirentolTouchDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVVirentolTouchDeviceGUIComponent)
};
