#include "foundation/widgets/property/XBooleanCheckBox.h"

XBooleanCheckBox::XBooleanCheckBox()
{
    toggle.addListener (this);
}

XBooleanCheckBox::~XBooleanCheckBox()
{
    toggle.removeListener (this);
}

void XBooleanCheckBox::xsetCaption (const juce::String& caption)
{
    if (toggle.getButtonText() != caption)
        toggle.setButtonText (caption);
}

void XBooleanCheckBox::XsetEnable (bool enabled)        { toggle.setEnabled (enabled); }
void XBooleanCheckBox::XsetMultipleDataValue()          { xsetCaption (C_mixedText); }

void XBooleanCheckBox::XshowValue (bool value)
{
    if (value == committedValue && ! XisMixed())
        return;

    committedValue = value;
    toggle.setToggleState (value, juce::dontSendNotification);
    xsetCaption (value ? onText : offText);
}

void XBooleanCheckBox::buttonClicked (juce::Button* button)
{
    if (button == &toggle)
        xacceptInput (&toggle);
}

void XBooleanCheckBox::xacceptInput (juce::ToggleButton* button)
{
    const auto state = button->getToggleState();

    if (state == committedValue)
        return;

    committedValue = state;
    xsetCaption (state ? onText : offText);
    xreportValue (state);
}
