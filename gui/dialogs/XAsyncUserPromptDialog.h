#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the dialogs that ask the user for one answer share: a prompt above one field, "Ok" and
    "Cancel" below it, on the dialog background in a grey frame. The dialog adds its own field
    (xaddFieldAndButtons) and answers the buttons. Message thread only.

    @see XAsyncUserInputDialog, XAsyncUserSelectionDialog
*/
class XAsyncUserPromptDialog : public XBaseDialog,
                               public juce::Component,
                               public juce::Button::Listener
{
public:
    juce::Label prompt;
    juce::TextButton okButton, cancelButton;

    juce::Component* XgetDialogComponent() override { return this; }

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    XAsyncUserPromptDialog();
    ~XAsyncUserPromptDialog() override = default;

    /** Adds the field under the prompt, then the buttons: called by the dialog's constructor once
        its field exists. */
    void xaddFieldAndButtons (juce::Component& answerField);

    /** The height of the prompt and the field. */
    int rowHeight = 25;

private:
    juce::Component* field = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncUserPromptDialog)
};
