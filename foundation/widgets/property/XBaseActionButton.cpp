#include "foundation/widgets/property/XBaseActionButton.h"

XBaseActionButton::XBaseActionButton()
{
    button.addListener (this);
}

XBaseActionButton::~XBaseActionButton()
{
    button.removeListener (this);
}

void XBaseActionButton::XsetEnable (bool enabled)
{
    button.setEnabled (enabled);
    button.setColour (juce::TextButton::buttonColourId, XgetBackgroundColour (enabled));
}

void XBaseActionButton::XshowValue (const juce::String& text)
{
    actionText = text;

    if (button.getButtonText() != text)
        button.setButtonText (text);
}

void XBaseActionButton::buttonClicked (juce::Button* clicked)
{
    if (clicked == &button)
        xreportValue (actionText);
}
