#include "gui/dialogs/XAsyncUserInputDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XAsyncUserInputDialog* XAsyncUserInputDialog::C_Singleton = nullptr;

XAsyncUserInputDialog* XAsyncUserInputDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XAsyncUserInputDialog();

    return C_Singleton;
}

void XAsyncUserInputDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XAsyncUserInputDialog::XAsyncUserInputDialog()
{
    fontSize = (int) XLookAndFeel::C_fontSizeTitle;

    prompt.setJustificationType (juce::Justification::centredLeft);
    prompt.setColour (juce::Label::textColourId, juce::Colours::darkgrey);
    addAndMakeVisible (prompt);

    textField.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    textField.addListener (this);
    addAndMakeVisible (textField);
    xapplyFont();

    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (width, height);
}

void XAsyncUserInputDialog::xapplyFont()
{
    const juce::Font font ((float) fontSize);
    prompt.setFont (font);
    textField.setFont (font);
    textField.applyFontToAllText (font);
}

void XAsyncUserInputDialog::XsetDialogSize (int newFontSize, int, int, int)
{
    width = 350;
    height = 150;
    rowHeight = 20;
    fontSize = newFontSize;
    xapplyFont();
    setSize (width, height);
}

void XAsyncUserInputDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        juce::Component::unfocusAllComponents();
        resultText = textField.getText();
        XendDialog (0);
    }
    else if (button == &cancelButton)
    {
        juce::Component::unfocusAllComponents();
        resultText.clear();
        XendDialog (1);
    }
}

void XAsyncUserInputDialog::textEditorReturnKeyPressed (juce::TextEditor&)
{
    resultText = textField.getText();
    juce::Component::unfocusAllComponents();
    XendDialog (0);
}

void XAsyncUserInputDialog::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    resultText.clear();
    XendDialog (1);
}

void XAsyncUserInputDialog::mouseDown (const juce::MouseEvent&)
{
    juce::Component::unfocusAllComponents();
}

void XAsyncUserInputDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (getLocalBounds(), 1);
}

void XAsyncUserInputDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto r = rowHeight;
    const auto fieldWidth = juce::jmin (w, 460) - 60;
    const auto x = (w - fieldWidth) / 2;
    const auto y0 = (h - 3 * r - 40) / 2;

    prompt.setBounds (x, y0, fieldWidth, r);
    textField.setBounds (x, y0 + 3 * r / 2, fieldWidth, r);
    okButton.setBounds (w / 2 - 110, h - 40, 70, 30);
    cancelButton.setBounds (w / 2 + 40, h - 40, 70, 30);
}
