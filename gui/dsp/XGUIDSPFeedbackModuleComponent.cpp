#include "gui/dsp/XGUIDSPFeedbackModuleComponent.h"

void XGUIDSPFeedbackModuleComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    XGUIDSPModuleComponent::paint (g);
    g.setColour (juce::Colours::grey);
    g.drawLine ((float) (w / 2), 20.0f, (float) (w / 2), (float) (h - 3), 10.0f);
}
