#pragma once

#include "gui/devices/XVirentolDeviceGUIComponent.h"

/**
    The Virentol device block as the base of the Devozi blocks; it adds nothing and is never
    made by itself.

    Message thread only.

    @see XDevoziDSPDeviceGUIComponent
*/
class XDevoziDeviceGUIComponent : public XVirentolDeviceGUIComponent
{
public:
    explicit XDevoziDeviceGUIComponent (XComponent* model) : XVirentolDeviceGUIComponent (model) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDeviceGUIComponent)
};
