#pragma once

#include "gui/devices/XVirentolDeviceGUIComponent.h"

/**
    The block of Virentol mini panels: the Virentol device block under its own GUI object type.

    Message thread only.

    @see XVirentolDeviceGUIComponent
*/
class XVirentolMiniDeviceGUIComponent : public XVirentolDeviceGUIComponent
{
public:
    explicit XVirentolMiniDeviceGUIComponent (XComponent* model) : XVirentolDeviceGUIComponent (model) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolMiniDeviceGUIComponent)
};
