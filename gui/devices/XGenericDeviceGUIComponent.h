#pragma once

#include "gui/devices/XDeviceGUIComponent.h"

/**
    The block of a generic device (a device described by the user's protocol) on a project's system
    canvas. It draws and behaves exactly like the plain device block; having its own class lets the
    object factory pick it by GUI object type ID and later versions specialise it.

    Message thread only.

    @see XDeviceGUIComponent
*/
class XGenericDeviceGUIComponent : public XDeviceGUIComponent
{
public:
    explicit XGenericDeviceGUIComponent (XComponent* model);
    ~XGenericDeviceGUIComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericDeviceGUIComponent)
};
