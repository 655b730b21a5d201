#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The swatch of one colour menu item: a 350 x 150 rectangle filled with the colour. */
class XColourThumb : public juce::DrawableRectangle
{
public:
    explicit XColourThumb (juce::Colour colour);
    ~XColourThumb() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XColourThumb)
};
