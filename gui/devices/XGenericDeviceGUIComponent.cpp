#include "gui/devices/XGenericDeviceGUIComponent.h"

XGenericDeviceGUIComponent::XGenericDeviceGUIComponent (XComponent* modelToShow)
    : XDeviceGUIComponent (modelToShow)
{
}

XGenericDeviceGUIComponent::~XGenericDeviceGUIComponent() = default;
