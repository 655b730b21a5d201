#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The plain base of dialog screens: fills its background when its owner switches filling on
    and ignores mouse drags.

    Message thread only.
*/
class XWorkAreaWindow : public juce::Component
{
public:
    XWorkAreaWindow();
    ~XWorkAreaWindow() override;

    void paint (juce::Graphics&) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    bool fillBackground = false;
    juce::Colour backgroundColour { juce::Colours::transparentBlack };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XWorkAreaWindow)
};
