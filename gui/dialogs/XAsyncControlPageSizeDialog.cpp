#include "gui/dialogs/XAsyncControlPageSizeDialog.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"

namespace
{
    constexpr int C_promptLabel = 423, C_widthLabel = 118, C_heightLabel = 119, C_customLabel = 424;
}

XAsyncControlPageSizeDialog::XAsyncControlPageSizeDialog()
{
    prompt.setText (XLabelText::XgetText (C_promptLabel), juce::dontSendNotification);
    prompt.setJustificationType (juce::Justification::centredLeft);
    widthCaption.setText (XLabelText::XgetText (C_widthLabel) + " :", juce::dontSendNotification);
    heightCaption.setText (XLabelText::XgetText (C_heightLabel) + " :", juce::dontSendNotification);

    for (auto* caption : { &widthCaption, &heightCaption })
        caption->setJustificationType (juce::Justification::centredRight);

    for (auto* label : { &prompt, &widthCaption, &heightCaption })
    {
        label->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        label->setColour (juce::Label::textColourId, juce::Colours::darkgrey);
        addAndMakeVisible (label);
    }

    presetBox.setJustificationType (juce::Justification::centred);
    presetBox.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    presetBox.addListener (this);
    addAndMakeVisible (presetBox);

    for (auto* field : { &widthField, &heightField })
    {
        field->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        field->setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        field->setMultiLine (false);
        field->addListener (this);
        addAndMakeVisible (field);
    }

    setSize (400, 180);
}

void XAsyncControlPageSizeDialog::XprepareDialog (int currentWidth, int currentHeight, const juce::StringArray& presetNames,
                                                  const int* widths, const int* heights, bool customAllowed)
{
    setSize (350, 180);
    presetCount = (widths != nullptr && heights != nullptr) ? presetNames.size() : 0;
    presetWidths = widths;
    presetHeights = heights;
    width = currentWidth;
    height = currentHeight;

    if (presetCount == 0 && customAllowed)
    {
        // Nothing to choose from: the list stays as it was, the fields are open.
        xenableFields (true);
    }
    else
    {
        presetBox.clear (juce::dontSendNotification);

        for (int i = 0; i < presetCount; ++i)
            presetBox.addItem (presetNames[i], i + 1);

        if (customAllowed)
            presetBox.addItem (XLabelText::XgetText (C_customLabel), C_customSizeID);

        auto matched = false;

        for (int i = 0; i < presetCount && ! matched; ++i)
        {
            if (presetWidths[i] == width && presetHeights[i] == height)
            {
                presetBox.setSelectedId (i + 1, juce::dontSendNotification);
                matched = true;
            }
        }

        if (matched)
            xenableFields (false);
        else if (customAllowed)
        {
            presetBox.setSelectedId (C_customSizeID, juce::dontSendNotification);
            xenableFields (true);
        }
        else
            xenableFields (false);
    }

    xshowSize();
}

void XAsyncControlPageSizeDialog::xshowSize()
{
    widthField.setText (juce::String (width), false);
    heightField.setText (juce::String (height), false);
}

void XAsyncControlPageSizeDialog::xenableFields (bool enabled)
{
    const auto colour = enabled ? XGUIConstant::C_dialogEditorBackgroundColour : XGUIConstant::C_dialogEditorDisabledBackgroundColour;

    for (auto* field : { &widthField, &heightField })
    {
        field->setEnabled (enabled);
        field->setColour (juce::TextEditor::backgroundColourId, colour);
    }
}

void XAsyncControlPageSizeDialog::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetBox)
        return;

    const auto id = presetBox.getSelectedId();
    const auto custom = id == C_customSizeID;

    if (! custom && id >= 1 && id <= presetCount && presetWidths != nullptr && presetHeights != nullptr)
    {
        width = presetWidths[id - 1];
        height = presetHeights[id - 1];
    }

    xshowSize();
    xenableFields (custom);
}

void XAsyncControlPageSizeDialog::xcommitField (juce::TextEditor& field)
{
    if (&field == &widthField)
        width = XDialogRules::XacceptPageSide (field.getText(), width);
    else if (&field == &heightField)
        height = XDialogRules::XacceptPageSide (field.getText(), height);

    xshowSize();
}

void XAsyncControlPageSizeDialog::resized()
{
    const auto w = getWidth();
    const auto f = juce::jmin (w, 460) - 60;
    const auto x = (w - f) / 2;
    const auto c = f / 4;

    prompt.setBounds (x, 20, f, 20);
    presetBox.setBounds (x, 45, f, 20);
    widthCaption.setBounds (x, 85, c, 20);
    widthField.setBounds (x + c, 85, c, 20);
    heightCaption.setBounds (x + 2 * c, 85, c, 20);
    heightField.setBounds (x + 3 * c, 85, c, 20);
    xplaceButtons();
}
