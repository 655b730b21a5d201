#pragma once

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

/**
    The network-view tile of a Virentol PC panel: the Virentol tile unchanged; which entries
    it offers follows from the capability flags of the device's definition. Message thread only.
*/
class XNVVirentolPCDeviceGUIComponent : public XNVVirentolDeviceGUIComponent
{
public:
    explicit XNVVirentolPCDeviceGUIComponent (XComponent* model) : XNVVirentolDeviceGUIComponent (model) {}

protected:
    const char* xclassName() const override     { return "XNVVirentolPCDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVVirentolPCDeviceGUIComponent)
};
