#pragma once

#include "gui/devices/XVirentolDeviceGUIComponent.h"

/**
    The block of Virentol site managers: the Virentol device block under its own GUI object type.

    Message thread only.

    @see XVirentolDeviceGUIComponent
*/
class XVirentolSMDeviceGUIComponent : public XVirentolDeviceGUIComponent
{
public:
    explicit XVirentolSMDeviceGUIComponent (XComponent* model) : XVirentolDeviceGUIComponent (model) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolSMDeviceGUIComponent)
};
