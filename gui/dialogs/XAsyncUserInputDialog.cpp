#include "gui/dialogs/XAsyncUserInputDialog.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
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

    textField.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    textField.addListener (this);
    xaddFieldAndButtons (textField);
    xapplyFont();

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
