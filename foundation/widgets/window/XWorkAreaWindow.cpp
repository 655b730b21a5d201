#include "foundation/widgets/window/XWorkAreaWindow.h"

XWorkAreaWindow::XWorkAreaWindow() = default;

XWorkAreaWindow::~XWorkAreaWindow() = default;

void XWorkAreaWindow::paint (juce::Graphics& g)
{
    if (fillBackground)
    {
        g.setColour (backgroundColour);
        g.fillRect (g.getClipBounds());
    }
}
