#include "foundation/widgets/table/XBaseTableComponent.h"

XBaseTableComponent::XBaseTableComponent (int r, int c, XBaseTableScreen* s)
    : screen (s), row (r), column (c)
{
}

XBaseTableComponent::~XBaseTableComponent() = default;

void XBaseTableComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF808080));
    g.drawLine (0.0f, (float) getHeight() - 0.5f, (float) getWidth(), (float) getHeight() - 0.5f);
    g.drawLine ((float) getWidth() - 0.5f, 0.0f, (float) getWidth() - 0.5f, (float) getHeight());
}

void XBaseTableComponent::resized()
{
    if (auto* control = XgetUIComponent())
        control->setBounds (getLocalBounds().reduced (2));
}
