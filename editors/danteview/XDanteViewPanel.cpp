#include "editors/danteview/XDanteViewPanel.h"
#include "editors/danteview/XDanteViewDisplay.h"

XDanteViewPanel::XDanteViewPanel (XPhysicalDeviceManager* registry)
    : display (std::make_unique<XDanteViewDisplay> (registry))
{
    display->setComponentID ("DanteViewDisplay");
    viewport.setViewedComponent (display.get(), false);
    viewport.setScrollBarsShown (true, true);
    addAndMakeVisible (viewport);
}

XDanteViewPanel::~XDanteViewPanel()
{
    viewport.setViewedComponent (nullptr, false);
}

void XDanteViewPanel::resized()
{
    viewport.setBounds (getLocalBounds());
    display->XlayoutObjects();
}

void XDanteViewPanel::visibilityChanged()
{
    if (isVisible())
        display->XrebuildDevices();
}

void XDanteViewPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);
}
