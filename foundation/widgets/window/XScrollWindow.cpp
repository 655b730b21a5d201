#include "foundation/widgets/window/XScrollWindow.h"

XScrollWindow::XScrollWindow() : juce::Viewport (juce::String())
{
    setScrollBarThickness (12);
}

XScrollWindow::~XScrollWindow() = default;

void XScrollWindow::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    if (onVisibleAreaChanged != nullptr)
        onVisibleAreaChanged (newVisibleArea);
}

void XScrollWindow::paint (juce::Graphics& g)
{
    if (fillBackground)
    {
        g.setColour (backgroundColour);
        g.fillRect (g.getClipBounds());
    }
}
