#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The main window's menu bar. It behaves as the toolkit's, and times each opening: from the
    mouse-down reaching the bar to the first paint of the menu's window, logged at information
    level as

        XTimedMenuBar: menu "File" painted 12.3 ms after its click reached the bar (the click
        waited 0 ms for the message loop)

    The second figure is how long the click waited between the display server and the bar (its
    event time against the moment the bar got it; whole milliseconds). The paint is seen by a
    one-pixel transparent marker that the bar puts into the new menu window, which paints it
    with the window's first picture.

    Message thread only.
*/
class XTimedMenuBar : public juce::MenuBarComponent
{
public:
    explicit XTimedMenuBar (juce::MenuBarModel* model);
    ~XTimedMenuBar() override;

    void mouseDown (const juce::MouseEvent& event) override;

private:
    /** The marker: logs a waiting opening at its first paint. */
    struct XPaintMarker : public juce::Component
    {
        explicit XPaintMarker (XTimedMenuBar& bar);
        void paint (juce::Graphics&) override;
        XTimedMenuBar& owner;
    };

    void xmenuPainted();

    XPaintMarker marker { *this };
    double clickReachedMs = -1.0;
    double clickWaitedMs = 0.0;
    juce::String openedMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTimedMenuBar)
};
