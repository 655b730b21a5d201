#include "gui/dialogs/XZuvovazNewPresetDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"
#include "model/project/XProjectPresetContainer.h"

std::unique_ptr<XZuvovazNewPresetDialog> XZuvovazNewPresetDialog::C_Singleton;

namespace
{
    constexpr int C_invalidNumberMessage = 86;
    constexpr int C_emptyNameMessage = 87;
    constexpr int C_duplicateNameMessage = 88;
    constexpr int C_creationFailedMessage = 89;

    /** The container's names by 0-based number (empty where no preset is). */
    juce::StringArray xpresetNames (const XProjectPresetContainer& container)
    {
        juce::StringArray names;

        for (int n = 0; n < XDialogRules::C_maxPresets; ++n)
        {
            const auto* name = container.XgetIndexedPresetName (n);
            names.add (name != nullptr ? *name : juce::String());
        }

        return names;
    }
}

XZuvovazNewPresetDialog* XZuvovazNewPresetDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazNewPresetDialog());

    return C_Singleton.get();
}

void XZuvovazNewPresetDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovazNewPresetDialog::XZuvovazNewPresetDialog()
{
    heading.setJustificationType (juce::Justification::centred);
    heading.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
    heading.setColour (juce::Label::textColourId, juce::Colours::black);

    numberPrompt.setText (XLabelText::XgetText (301), juce::dontSendNotification);
    namePrompt.setText (XLabelText::XgetText (302), juce::dontSendNotification);

    for (auto* prompt : { &numberPrompt, &namePrompt })
    {
        prompt->setJustificationType (juce::Justification::centredLeft);
        prompt->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        prompt->setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenLabelColour);
    }

    numberBox.setColour (juce::ComboBox::textColourId, juce::Colours::black);
    nameEditor.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    nameEditor.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    nameEditor.setMultiLine (false);
    nameEditor.addListener (this);
    muteToggle.setButtonText (XLabelText::XgetText (300));
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* child : std::initializer_list<juce::Component*> { &heading, &numberPrompt, &numberBox, &namePrompt, &nameEditor,
                                                                 &muteToggle, &okButton, &cancelButton })
        addAndMakeVisible (child);

    okButton.addListener (this);
    cancelButton.addListener (this);
    setSize (480, 260);
}

void XZuvovazNewPresetDialog::XsetupDialog (XProjectPresetContainer* container, unsigned int count, const juce::String& headingIn)
{
    presetContainer = container;
    presetCount = juce::jmin (count, (unsigned int) XDialogRules::C_maxPresets);
    headingText = headingIn;

    if (container == nullptr)
        return;

    heading.setText (headingText, juce::dontSendNotification);
    nameEditor.clear();
    numberBox.clear (juce::dontSendNotification);

    for (auto k : XDialogRules::XofferedPresetNumbers (xpresetNames (*container), (int) presetCount))
        numberBox.addItem (juce::String (k), k);

    numberBox.setSelectedItemIndex (0, juce::sendNotificationAsync);
    nameEditor.setText ("Preset " + juce::String (juce::jmax (0, numberBox.getItemId (0))), false);
}

void XZuvovazNewPresetDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        xok();
    else if (button == &cancelButton)
        XendDialog (-1);
}

void XZuvovazNewPresetDialog::textEditorReturnKeyPressed (juce::TextEditor&)
{
    xok();
}

void XZuvovazNewPresetDialog::xok()
{
    if (presetContainer == nullptr)
    {
        XendDialog (-1);
        return;
    }

    const auto number = (juce::uint16) (numberBox.getSelectedId() - 1);
    const auto name = nameEditor.getText();
    const auto names = xpresetNames (*presetContainer);

    if (number >= presetCount || names[number].isNotEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidNumberMessage));
        return;
    }

    if (name.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameMessage));
        return;
    }

    if (XDialogRules::XisDuplicatePresetName (names, -1, name))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_duplicateNameMessage));
        nameEditor.clear();
        return;
    }

    if (presetContainer->XaddProjectPresetData (number, name, muteToggle.getToggleState()))
    {
        XendDialog (number);
        return;
    }

    XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_creationFailedMessage));
    XendDialog (-1);
}

void XZuvovazNewPresetDialog::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

void XZuvovazNewPresetDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto c = w < 440 ? w - 40 : 400;
    const auto x = (w - c) / 2;

    heading.setBounds (x, 20, c, 25);
    numberPrompt.setBounds (x, 50, c, 20);
    numberBox.setBounds (x, 75, c, 20);
    namePrompt.setBounds (x, 100, c, 20);
    nameEditor.setBounds (x, 125, c, 20);
    muteToggle.setBounds (x, 165, c, 20);
    // 80 apart around the middle; each as wide as its text needs, at least 70.
    const auto okWidth = XLookAndFeel::XtextButtonWidth (okButton, 30, 70);
    okButton.setBounds (w / 2 - 40 - okWidth, h - 40, okWidth, 30);
    cancelButton.setBounds (w / 2 + 40, h - 40, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}
