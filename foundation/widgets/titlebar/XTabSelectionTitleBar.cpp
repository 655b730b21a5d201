#include "foundation/widgets/titlebar/XTabSelectionTitleBar.h"

XTabSelectionTitleBar::XTabSelectionTitleBar()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
}

XTabSelectionTitleBar::~XTabSelectionTitleBar() = default;

void XTabSelectionTitleBar::XaddTabSelectionListener (XTabSelectionTitleBarListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XTabSelectionTitleBar::XremoveTabSelectionListener (XTabSelectionTitleBarListener* listener)
{
    listeners.remove (listener);
}

void XTabSelectionTitleBar::currentTabChanged (int index, const juce::String& name)
{
    currentTab = index;
    listeners.call ([index, &name] (XTabSelectionTitleBarListener& l) { l.XtitleBarSelectionChanged (index, name); });
}

void XTabSelectionTitleBar::paint (juce::Graphics& g)
{
    juce::TabbedComponent::paint (g);
}

void XTabSelectionTitleBar::paintOverChildren (juce::Graphics& g)
{
    // The outline goes over the tab bar and content, which are children.
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}
