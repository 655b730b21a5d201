#include "foundation/widgets/table/XTextEditorTableComponent.h"

#include "foundation/widgets/table/XBaseTableScreen.h"

XTextEditorTableComponent::XTextEditorTableComponent (int r, int c, XBaseTableScreen* s)
    : XBaseTableComponent (r, c, s)
{
    editor.selectAllOnFocus = true;
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.addListener (this);
    addAndMakeVisible (editor);
}

XTextEditorTableComponent::~XTextEditorTableComponent()
{
    editor.removeListener (this);
}

void XTextEditorTableComponent::xacceptText()
{
    auto text = editor.getText();

    if (screen == nullptr || screen->XupdateStringValue (row, column, text))
        committedText = text;
    else
        editor.setText (committedText, true);
}

void XTextEditorTableComponent::textEditorReturnKeyPressed (juce::TextEditor&)  { xacceptText(); }
void XTextEditorTableComponent::textEditorFocusLost (juce::TextEditor&)         { xacceptText(); }
void XTextEditorTableComponent::textEditorEscapeKeyPressed (juce::TextEditor&)  { editor.setText (committedText, true); }
