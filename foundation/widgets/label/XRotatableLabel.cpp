#include "foundation/widgets/label/XRotatableLabel.h"

XRotatableLabel::XRotatableLabel() = default;

XRotatableLabel::XRotatableLabel (juce::Colour background, juce::Colour textCol)
    : textColour (textCol), backgroundColour (background)
{
}

XRotatableLabel::~XRotatableLabel() = default;

juce::Justification XRotatableLabel::XgetJustification (int alignment) noexcept
{
    if (alignment == 0)
        return juce::Justification::horizontallyCentred;

    return alignment == 1 ? juce::Justification::left : juce::Justification::right;
}

juce::AffineTransform XRotatableLabel::XgetOrientationTransform (int o, float w, float h) noexcept
{
    switch (o)
    {
        case 1:  return { 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, w };   // (x, y) -> (y, w - x)
        case 2:  return { -1.0f, 0.0f, w, 0.0f, -1.0f, h };     // (x, y) -> (w - x, h - y)
        case 3:  return { 0.0f, -1.0f, w, 1.0f, 0.0f, 0.0f };   // (x, y) -> (w - y, x)
        default: return {};
    }
}

void XRotatableLabel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setFont (g.getCurrentFont().withHeight (fontHeight));
    g.setColour (textColour);
    g.drawFittedText (text, 0, 0, getWidth(), getHeight(), XgetJustification (textAlignment), 100);
}

void XRotatableLabel::resized()
{
    if (orientation >= 1 && orientation <= 3)
        setTransform (XgetOrientationTransform (orientation, (float) getWidth(), (float) getHeight()));
}
