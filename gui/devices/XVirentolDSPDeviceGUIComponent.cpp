#include "gui/devices/XVirentolDSPDeviceGUIComponent.h"

void XVirentolDSPDeviceGUIComponent::paint (juce::Graphics& g)
{
    XVirentolDeviceGUIComponent::paint (g);

    if (operatingMode != QueltaGUIOperatingModeEdit || ! thirdPartyControlHighlighted)
        return;

    g.setColour (juce::Colours::white);
    g.drawEllipse (2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
    g.setColour (juce::Colours::red);
    g.fillEllipse (3.0f, 3.0f, 6.0f, 6.0f);
}
