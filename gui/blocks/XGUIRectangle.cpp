#include "gui/blocks/XGUIRectangle.h"

XGUIRectangle::XGUIRectangle()
{
    setFill (juce::FillType (juce::Colours::transparentBlack));
    setStrokeFill (juce::FillType (juce::Colours::red));
    setStrokeThickness (2.0f);
}

XGUIRectangle::~XGUIRectangle() = default;
