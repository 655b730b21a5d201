#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The scrolling holder of a panel's or screen's content: a viewport with 12-pixel scroll bars
    that fills its background when its owner switches filling on.

    Message thread only.
*/
class XScrollWindow : public juce::Viewport
{
public:
    XScrollWindow();
    ~XScrollWindow() override;

    void paint (juce::Graphics&) override;

    bool fillBackground = false;
    juce::Colour backgroundColour { 0xFFFFFFFF };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XScrollWindow)
};
