#pragma once

#include "gui/devices/XDeviceGUIComponent.h"

/**
    The block of a ZU232 serial-over-IP box on a project's system canvas. It draws and behaves
    exactly like the plain device block; having its own class lets the object factory pick it by GUI
    object type ID and later versions specialise it.

    Message thread only.

    @see XDeviceGUIComponent
*/
class XIP232DeviceGUIComponent : public XDeviceGUIComponent
{
public:
    explicit XIP232DeviceGUIComponent (XComponent* model);
    ~XIP232DeviceGUIComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceGUIComponent)
};
