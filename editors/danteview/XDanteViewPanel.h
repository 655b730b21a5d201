#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class XDanteViewDisplay;
class XPhysicalDeviceManager;

/**
    The console's Dante view: the Dante view display in a scrolling viewport. Without a
    registry (an offline run) the display stays empty.

    Message thread only.
*/
class XDanteViewPanel : public juce::Component
{
public:
    explicit XDanteViewPanel (XPhysicalDeviceManager* registry);
    ~XDanteViewPanel() override;

    XDanteViewDisplay* XgetDisplay() const noexcept     { return display.get(); }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;

private:
    std::unique_ptr<XDanteViewDisplay> display;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteViewPanel)
};
