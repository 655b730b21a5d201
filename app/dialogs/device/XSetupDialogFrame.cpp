#include "app/dialogs/device/XSetupDialogFrame.h"

#include "foundation/text/XLabelText.h"

XSetupDialogFrame::XSetupDialogFrame()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth (25);
    doneButton.setButtonText (XLabelText::XgetText (219));
    doneButton.addListener (this);
    addAndMakeVisible (doneButton);
    setSize (600, 460);
}

void XSetupDialogFrame::XpressDone()
{
    xendSetup();
    XendDialog (0);
}

void XSetupDialogFrame::buttonClicked (juce::Button* button)
{
    if (button == &doneButton)
        XpressDone();
}

void XSetupDialogFrame::parentHierarchyChanged()
{
    juce::TabbedComponent::parentHierarchyChanged();
    const bool inWindow = getParentComponent() != nullptr;

    // Closing the window (its button or Escape) takes the dialog out of it: the setup ends as
    // with "Done", so the shown page stops its polls instead of running on unseen. (The window
    // changing its desktop peer, as it does when it takes its title bar, is no closing.)
    if (wasInWindow && ! inWindow && xisSettingUp())
        xendSetup();

    wasInWindow = inWindow;
}

void XSetupDialogFrame::paint (juce::Graphics& g)
{
    juce::TabbedComponent::paint (g);
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

void XSetupDialogFrame::resized()
{
    juce::TabbedComponent::resized();
    doneButton.setBounds ((getWidth() - 74) / 2, getHeight() - 44, 70, 30);
}

void XSetupDialogFrame::xlayoutPage (juce::Component& scroll, juce::Component& page) const
{
    const int w = getWidth();
    scroll.setSize (w - 4, getHeight() - 79);
    page.setSize (juce::jmax (480, w - 24), page.getHeight());
}
