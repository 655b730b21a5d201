#include <gtest/gtest.h>

#include "gui/blocks/XOutermostDragContainer.h"

namespace
{
    struct XPlain : juce::Component {};
    struct XContainer : juce::Component, juce::DragAndDropContainer {};
}

// A widget's drag must be run by the window's container: run by the widget itself or by the
// panel's display (the nearest container), the toolkit finds no target in another panel.
TEST (XOutermostDragContainerTest, TheContainerHighestAboveTheComponentRunsItsDrag)
{
    XContainer window, display, widget;
    XPlain panel, page, plainWidget;
    window.addChildComponent (panel);
    panel.addChildComponent (display);
    display.addChildComponent (page);
    page.addChildComponent (widget);
    page.addChildComponent (plainWidget);

    EXPECT_EQ (XfindOutermostDragContainer (widget), static_cast<juce::DragAndDropContainer*> (&window));
    EXPECT_EQ (XfindOutermostDragContainer (plainWidget), static_cast<juce::DragAndDropContainer*> (&window));

    // Taken out of the window, the display is the highest; alone, the widget runs its own.
    window.removeChildComponent (&panel);
    EXPECT_EQ (XfindOutermostDragContainer (widget), static_cast<juce::DragAndDropContainer*> (&display));
    page.removeChildComponent (&widget);
    page.removeChildComponent (&plainWidget);
    EXPECT_EQ (XfindOutermostDragContainer (widget), static_cast<juce::DragAndDropContainer*> (&widget));
    EXPECT_EQ (XfindOutermostDragContainer (plainWidget), nullptr);
}
