#include "app/dialogs/project/XZuvovazSetupChoiceDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XZuvovazSetupChoiceDialog::XZuvovazSetupChoiceDialog (const juce::String& question)
{
    questionLabel.setText (question, juce::dontSendNotification);
    questionLabel.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    questionLabel.setJustificationType (juce::Justification::centred);
    questionLabel.setInterceptsMouseClicks (false, false);
    choiceBox.setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    okButton.addListener (this);

    addAndMakeVisible (questionLabel);
    addAndMakeVisible (choiceBox);
    addAndMakeVisible (okButton);
    setSize (500, 230);
}

XZuvovazSetupChoiceDialog::~XZuvovazSetupChoiceDialog() = default;

void XZuvovazSetupChoiceDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        XendDialog (choiceBox.getSelectedId() - 1);
}

void XZuvovazSetupChoiceDialog::resized()
{
    const auto w = getWidth();
    questionLabel.setBounds (0, 20, w, 90);
    choiceBox.setBounds (50, 110, w - 100, 25);
    okButton.setBounds ((w - 70) / 2, getHeight() - 40, 70, 30);
}
