#include "foundation/widgets/property/XColourThumb.h"

XColourThumb::XColourThumb (juce::Colour colour)
{
    setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 350.0f, 150.0f)));
    setFill (juce::FillType (colour));
}

XColourThumb::~XColourThumb() = default;
