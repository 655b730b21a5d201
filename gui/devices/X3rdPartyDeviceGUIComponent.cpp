#include "gui/devices/X3rdPartyDeviceGUIComponent.h"

X3rdPartyDeviceGUIComponent::X3rdPartyDeviceGUIComponent (XComponent* modelToShow)
    : XDeviceGUIComponent (modelToShow)
{
}

X3rdPartyDeviceGUIComponent::~X3rdPartyDeviceGUIComponent() = default;

void X3rdPartyDeviceGUIComponent::paint (juce::Graphics& g)
{
    XDeviceGUIComponent::paint (g);
}
