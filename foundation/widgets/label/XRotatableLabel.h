#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A light text component that can be turned by quarter turns: on every resize it sets its own
    transform from its orientation, so a label laid out horizontally shows vertically or upside
    down in its parent. Its owner sets the public members directly; a change shows at the next
    repaint, a change of orientation at the next resize.

    Message thread only.

    @see XRotatableLabelList
*/
class XRotatableLabel : public juce::Component
{
public:
    /** White background, black text. */
    XRotatableLabel();

    XRotatableLabel (juce::Colour background, juce::Colour textColour);
    ~XRotatableLabel() override;

    void paint (juce::Graphics&) override;

    /** Sets the transform of the orientation; orientation 0 (or any other value) leaves the
        transform as it is. */
    void resized() override;

    /** The toolkit justification of a textAlignment value: 0 centred, 1 left, else right. */
    static juce::Justification XgetJustification (int alignment) noexcept;

    /** The transform of an orientation for a component of width w and height h; identity for
        orientations other than 1 to 3. */
    static juce::AffineTransform XgetOrientationTransform (int orientation, float w, float h) noexcept;

    /** 0 upright, 1 reads upwards, 2 upside down, 3 reads downwards. */
    int orientation = 0;
    int textAlignment = 0;
    juce::Colour textColour { juce::Colours::black };
    juce::Colour backgroundColour { juce::Colours::white };
    /** The list's cell height and font height. */
    int itemHeight = 20;
    juce::String text;
    float fontHeight = 20.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XRotatableLabel)
};
