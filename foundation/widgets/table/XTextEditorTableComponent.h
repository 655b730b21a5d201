#pragma once

#include "foundation/widgets/table/XBaseTableComponent.h"
#include "foundation/widgets/text/XTextEditor.h"

/**
    A table cell with a text field. Return and focus loss offer the text to the screen's
    XupdateStringValue; a refusal, or Escape, puts the committed text back. Typing alone does
    nothing.

    Message thread only.
*/
class XTextEditorTableComponent : public XBaseTableComponent,
                                  public juce::TextEditor::Listener
{
public:
    XTextEditorTableComponent (int row, int column, XBaseTableScreen* screen);
    ~XTextEditorTableComponent() override;

    juce::Component* XgetUIComponent() override { return &editor; }

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    juce::String committedText;
    XTextEditor editor;

private:
    void xacceptText();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTextEditorTableComponent)
};
