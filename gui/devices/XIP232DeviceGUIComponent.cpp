#include "gui/devices/XIP232DeviceGUIComponent.h"

XIP232DeviceGUIComponent::XIP232DeviceGUIComponent (XComponent* modelToShow)
    : XDeviceGUIComponent (modelToShow)
{
}

XIP232DeviceGUIComponent::~XIP232DeviceGUIComponent() = default;
