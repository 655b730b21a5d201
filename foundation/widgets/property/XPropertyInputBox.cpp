#include "foundation/widgets/property/XPropertyInputBox.h"

const juce::Colour XPropertyInputBox::C_enabledBackgroundColour { 0xFFEDEDED };
const juce::Colour XPropertyInputBox::C_disabledBackgroundColour { 0xFF9A9A9A };
const juce::String XPropertyInputBox::C_mixedText { "<-->" };

XPropertyInputBox::XPropertyInputBox() = default;
XPropertyInputBox::~XPropertyInputBox() = default;

juce::Colour XPropertyInputBox::XgetBackgroundColour (bool enabled) noexcept
{
    return enabled ? C_enabledBackgroundColour : C_disabledBackgroundColour;
}

void XPropertyInputBox::XsetVisible (bool shouldBeVisible)
{
    visible = shouldBeVisible;

    if (auto* ui = XgetPropertyUI())
        ui->setVisible (shouldBeVisible);
}

void XPropertyInputBox::XsetSizeAndPosition (int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    xlayout();
}

void XPropertyInputBox::XsetSize (int newWidth, int newHeight)
{
    XsetSizeAndPosition (x, y, newWidth, newHeight);
}

void XPropertyInputBox::XsetPosition (int newX, int newY)
{
    XsetSizeAndPosition (newX, newY, width, height);
}

void XPropertyInputBox::xlayout()
{
    if (auto* ui = XgetPropertyUI())
        ui->setBounds (x, y, width, height);
}

void XPropertyInputBox::XaddPropertyInputBoxListener (XPropertyInputBoxListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XPropertyInputBox::XremovePropertyInputBoxListener (XPropertyInputBoxListener* listener)
{
    listeners.remove (listener);
}

void XPropertyInputBox::xreportValue (juce::var value)
{
    const auto id = propertyID;
    listeners.call ([id, &value] (XPropertyInputBoxListener& l) { l.XpropertyDataChangedHandler (id, value); });
}
