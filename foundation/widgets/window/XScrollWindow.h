#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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

    /** Calls onVisibleAreaChanged. */
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

    bool fillBackground = false;
    juce::Colour backgroundColour { 0xFFFFFFFF };

    /** Called with the newly shown area of the content (in its coordinates) whenever a scroll,
        a resize or a change of the content changes it. */
    std::function<void (juce::Rectangle<int>)> onVisibleAreaChanged;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XScrollWindow)
};
