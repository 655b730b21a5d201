#pragma once

#include "gui/dialogs/XAsyncUserPromptDialog.h"
#include "foundation/widgets/text/XTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The dialog that asks the user for one line of text: a prompt, a text field and "Ok"/"Cancel".
    One instance, created on first use; the caller writes resultText, the prompt and the field,
    shows it through XModalDialog::XdisplayModalDialog and, once the result arrives, reads
    resultText. The dialog checks nothing; the caller does.

    Ok and Return end with 0 and take the field's text; Cancel, Escape and the window's close
    button end with 1 and leave resultText empty. Message thread only.

    @see XModalDialog, XAsyncUserSelectionDialog
*/
class XAsyncUserInputDialog : public XAsyncUserPromptDialog,
                              public juce::TextEditor::Listener
{
public:
    static XAsyncUserInputDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** Switches to the compact form: 350 x 150, rows of 20, prompt and field in fontSize. The
        three further numbers are not used. */
    void XsetDialogSize (int fontSize, int = 0, int = 0, int = 0);

    /** The accepted text of the last showing (empty after Cancel or Escape). */
    juce::String resultText;

    XTextEditor textField;

    /** Closing must not accept: the caller would add or rename a page with the proposed name. */
    int XgetCloseResult() const override { return 1; }

    void mouseDown (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    static XAsyncUserInputDialog* C_Singleton;

private:
    XAsyncUserInputDialog();
    ~XAsyncUserInputDialog() override = default;

    void xapplyFont();

    int width = 400, height = 200;
    int fontSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncUserInputDialog)
};
