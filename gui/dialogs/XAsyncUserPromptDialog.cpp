#include "gui/dialogs/XAsyncUserPromptDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XAsyncUserPromptDialog::XAsyncUserPromptDialog()
{
    prompt.setJustificationType (juce::Justification::centredLeft);
    prompt.setColour (juce::Label::textColourId, juce::Colours::darkgrey);
    addAndMakeVisible (prompt);
}

void XAsyncUserPromptDialog::xaddFieldAndButtons (juce::Component& answerField)
{
    field = &answerField;
    addAndMakeVisible (answerField);

    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

void XAsyncUserPromptDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (getLocalBounds(), 1);
}

void XAsyncUserPromptDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto r = rowHeight;
    const auto fieldWidth = juce::jmin (w, 460) - 60;
    const auto x = (w - fieldWidth) / 2;
    const auto y0 = (h - 3 * r - 40) / 2;

    // The prompt over the field; a longer one reaches out beyond it, up to 10 from either edge.
    const auto promptWidth = juce::jlimit (fieldWidth, juce::jmax (fieldWidth, w - 20), XLookAndFeel::XtextLabelWidth (prompt, fieldWidth));
    prompt.setBounds ((w - promptWidth) / 2, y0, promptWidth, r);
    if (field != nullptr)
        field->setBounds (x, y0 + 3 * r / 2, fieldWidth, r);
    // 80 apart around the middle; each as wide as its text needs, at least 70.
    const auto okWidth = XLookAndFeel::XtextButtonWidth (okButton, 30, 70);
    okButton.setBounds (w / 2 - 40 - okWidth, h - 40, okWidth, 30);
    cancelButton.setBounds (w / 2 + 40, h - 40, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}
