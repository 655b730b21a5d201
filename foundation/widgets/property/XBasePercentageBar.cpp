#include "foundation/widgets/property/XBasePercentageBar.h"

const juce::Colour XBasePercentageBar::C_normalColour { 0xFF808080 };
const juce::Colour XBasePercentageBar::C_warningColour { 0xFFFFFF00 };
const juce::Colour XBasePercentageBar::C_errorColour { 0xFFFF0000 };

XBasePercentageBar::XBasePercentageBar()
    : bar (std::make_unique<juce::ProgressBar> (progress))
{
    bar->setPercentageDisplay (false);
    bar->setColour (juce::ProgressBar::foregroundColourId, C_normalColour);
}

XBasePercentageBar::~XBasePercentageBar() = default;

void XBasePercentageBar::XsetEnable (bool enabled)
{
    bar->setEnabled (enabled);
}

void XBasePercentageBar::XshowValue (double percent)
{
    // Two decimals as "%4.2f" gives them, but with a point whatever the process locale.
    bar->setTextToDisplay (juce::String (percent, 2) + "%");

    // A full bar would read as finished work; the text still says the real value.
    progress = percent / 100.0;

    if (progress >= 1.0)
        progress = 0.9999;

    auto colour = C_normalColour;

    if (errorThreshold > 0.0 && progress >= errorThreshold)
        colour = C_errorColour;
    else if (warningThreshold > 0.0 && progress >= warningThreshold)
        colour = C_warningColour;

    bar->setColour (juce::ProgressBar::foregroundColourId, colour);
}
