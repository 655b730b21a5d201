#pragma once

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

/**
    The network-view tile of a Virentol mini panel: the Virentol tile unchanged; which entries
    it offers follows from the capability flags of the device's definition. Message thread only.
*/
class XNVVirentolMiniDeviceGUIComponent : public XNVVirentolDeviceGUIComponent
{
public:
    explicit XNVVirentolMiniDeviceGUIComponent (XComponent* model) : XNVVirentolDeviceGUIComponent (model) {}

protected:
    const char* xclassName() const override     { return "XNVVirentolMiniDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVVirentolMiniDeviceGUIComponent)
};
