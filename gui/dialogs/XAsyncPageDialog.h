#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The frame the page dialogs share (page size, CAN panel): "Ok" and "Cancel" at the bottom,
    "Ok" ending with 0, "Cancel" and the window's close button with 1. A text field commits what
    was typed on Return and when it loses the focus, and shows the last accepted text again on
    Escape. A dialog builds its fields and lists, says what a commit, a revert and a cancel do,
    and is one instance created on first use (XgetInstance) and deleted at shutdown
    (XdeleteInstance).

    Message thread only.
*/
class XAsyncPageDialog : public XBaseDialog,
                         public juce::Component,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::TextEditor::Listener
{
public:
    juce::TextButton okButton, cancelButton;

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return 1; }

    void buttonClicked (juce::Button*) override;
    void textEditorReturnKeyPressed (juce::TextEditor& field) override  { xcommitField (field); }
    void textEditorFocusLost (juce::TextEditor& field) override         { xcommitField (field); }
    void textEditorEscapeKeyPressed (juce::TextEditor& field) override  { xrevertField (field); }
    void paint (juce::Graphics&) override;

protected:
    XAsyncPageDialog();
    ~XAsyncPageDialog() override = default;

    /** Takes what the field holds (or refuses it and shows the last accepted value). */
    virtual void xcommitField (juce::TextEditor& field) = 0;
    /** Shows the last accepted value again. */
    virtual void xrevertField (juce::TextEditor& field) = 0;
    /** What "Cancel" clears before the dialog ends with 1. */
    virtual void xcancelled() {}

    /** Places "Ok" and "Cancel" side by side at the bottom middle. */
    void xplaceButtons();

public:
    /** The one instance of a page dialog class (a dialog derives from XInstance<itself> too). */
    template <typename Dialog>
    struct XInstance
    {
        static Dialog* XgetInstance()
        {
            if (C_Singleton == nullptr)
                C_Singleton.reset (new Dialog());

            return C_Singleton.get();
        }

        static void XdeleteInstance() { C_Singleton.reset(); }

        static inline std::unique_ptr<Dialog> C_Singleton;
    };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncPageDialog)
};
