#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"
#include "foundation/widgets/text/XTextEditor.h"

/**
    The text-field editors: every change of the field is validated at once (a refused keystroke
    is undone), Return and focus loss commit through xacceptInput, Escape restores the text the
    owner last set.

    Message thread only.
*/
class XBaseInputTextBox : public XPropertyInputBox,
                          public juce::TextEditor::Listener
{
public:
    XBaseInputTextBox();
    ~XBaseInputTextBox() override;

    void XsetEnable (bool enabled) override;
    juce::Component* XgetPropertyUI() override { return &editor; }
    void XsetMultipleDataValue() override;

    /** Shows a text value (the mixed display when mixed). */
    void XsetTextValue (const juce::String& text);

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    const juce::String& XgetSetText() const noexcept     { return setText; }
    const juce::String& XgetCurrentText() const noexcept { return currentText; }
    XTextEditor& XgetEditor() noexcept                   { return editor; }

protected:
    virtual bool xvalidateInput (juce::String& text) = 0;
    virtual void xacceptInput (juce::TextEditor& field) = 0;

    XTextEditor editor;
    juce::String setText;
    juce::String currentText;

private:
    /** Shows a value set from outside from its first character. */
    void xshowStart();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseInputTextBox)
};
