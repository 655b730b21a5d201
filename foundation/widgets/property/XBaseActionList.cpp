#include "foundation/widgets/property/XBaseActionList.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"

const juce::Colour XBaseActionList::C_deleteColour { 0xFFFFC0CB };

XBaseActionList::XBaseActionList()
{
    for (int i = 0; i < C_maxRows; ++i)
    {
        auto* button = deleteButtons.add (new juce::TextButton (XLabelText::XgetText (89)));
        button->setColour (juce::TextButton::buttonColourId, C_deleteColour);
        button->addListener (this);
    }
}

XBaseActionList::~XBaseActionList()
{
    for (auto* button : deleteButtons)
        button->removeListener (this);
}

void XBaseActionList::xsetButtonEnabled (juce::TextButton& button, bool enabled)
{
    button.setEnabled (enabled);
    button.setColour (juce::TextButton::buttonColourId, enabled ? C_deleteColour : C_disabledBackgroundColour);
}

void XBaseActionList::XshowValue (const juce::Array<juce::var>* values)
{
    rowValues = values;
    rowCount = values != nullptr ? values->size() : 0;

    for (int i = 0; i < C_maxRows; ++i)
    {
        auto* button = deleteButtons[i];

        if (i < rowCount)
        {
            addAndMakeVisible (button);
            xsetButtonEnabled (*button, ! (i == 0 && rowCount == 1 && keepLastRow));
        }
        else
        {
            removeChildComponent (button);
        }
    }

    resized();
    repaint();
}

void XBaseActionList::XsetEnable (bool enabled)
{
    const auto allowed = enabled && ! (rowCount == 1 && keepLastRow);

    for (auto* button : deleteButtons)
        xsetButtonEnabled (*button, allowed);
}

void XBaseActionList::XsetMultipleDataValue()
{
    rowValues = nullptr;
    rowCount = 0;

    for (auto* button : deleteButtons)
        removeChildComponent (button);

    repaint();
}

void XBaseActionList::resized()
{
    for (int i = 0; i < xshownRows(); ++i)
        deleteButtons[i]->setBounds (getWidth() - 32, 18 + 35 * i, 30, 18);
}

void XBaseActionList::paint (juce::Graphics& g)
{
    if (rowValues == nullptr || rowCount < 1)
        return;

    g.setFont (XLookAndFeel::C_fontSizeMedium);

    for (int i = 0; i < C_maxRows && i < rowValues->size() && i < rowCount; ++i)
    {
        g.setColour (C_disabledBackgroundColour);
        g.fillRect (2, 18 + 35 * i, getWidth() - 36, 28);
        g.setColour (juce::Colours::black);
        g.drawFittedText (rowValues->getReference (i).toString(), 2, 18 + 35 * i, getWidth() - 36, 18,
                          juce::Justification::left, 2);
    }
}

void XBaseActionList::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < xshownRows(); ++i)
    {
        if (deleteButtons[i] == button)
        {
            xreportValue (i);
            return;
        }
    }
}
