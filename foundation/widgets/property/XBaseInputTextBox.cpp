#include "foundation/widgets/property/XBaseInputTextBox.h"

#include "foundation/lookandfeel/XLookAndFeel.h"

XBaseInputTextBox::XBaseInputTextBox()
{
    editor.selectAllOnFocus = true;
    editor.addListener (this);
    editor.setColour (juce::TextEditor::backgroundColourId, C_enabledBackgroundColour);
    editor.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
}

XBaseInputTextBox::~XBaseInputTextBox()
{
    editor.removeListener (this);
}

void XBaseInputTextBox::XsetEnable (bool enabled)
{
    editor.setEnabled (enabled);
    editor.setColour (juce::TextEditor::backgroundColourId, XgetBackgroundColour (enabled));
}

void XBaseInputTextBox::XsetMultipleDataValue()
{
    setText = C_mixedText;
    currentText = C_mixedText;
    editor.setText (C_mixedText, true);
    xshowStart();
}

void XBaseInputTextBox::XsetTextValue (const juce::String& text)
{
    if (XisMixed())
    {
        XsetMultipleDataValue();
        return;
    }

    if (text == currentText && setText != C_mixedText)
        return;

    setText = text;
    currentText = text;
    editor.setText (text, true);
    xshowStart();
}

void XBaseInputTextBox::xshowStart()
{
    // The toolkit leaves the caret, and so the view, at the end of a new text: a name longer
    // than the field would lose its start. While the user types, the caret stays theirs.
    if (! editor.hasKeyboardFocus (true))
        editor.setCaretPosition (0);
}

void XBaseInputTextBox::textEditorTextChanged (juce::TextEditor& field)
{
    const auto fieldText = field.getText();

    if (fieldText == C_mixedText)
        return;

    // Typing into the placeholder keeps only what was typed.
    auto candidate = fieldText.replace (C_mixedText, {});

    if (candidate == currentText)
        return;

    if (! xvalidateInput (candidate))
    {
        field.setText (currentText, false);
        return;
    }

    currentText = candidate;

    if (candidate != fieldText)
        field.setText (candidate, false);
}

void XBaseInputTextBox::textEditorReturnKeyPressed (juce::TextEditor& field)  { xacceptInput (field); }
void XBaseInputTextBox::textEditorFocusLost (juce::TextEditor& field)         { xacceptInput (field); }
void XBaseInputTextBox::textEditorEscapeKeyPressed (juce::TextEditor& field)  { field.setText (setText, true); }
