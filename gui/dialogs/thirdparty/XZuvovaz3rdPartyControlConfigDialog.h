#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/text/XTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XControlBaseComponent;
class XScrollWindow;

/**
    The screen of "3rd Party Control Configuration": the 3rd-party control object name of a
    control bound to one parameter of the maker's own processors, and, read-only, what that
    parameter offers (data type, capability, range, toggle and increment support).

    Typing checks the name at once: a blank, "=" or a double quote (warning 154) and more than
    32 characters (warning 280) put the loaded name back. Return asks the module whether the
    name is free on its device (else warning 155) and then confirms the dialog.

    Message thread only.
*/
class XZuvovaz3rdPartyControlConfigScreen : public juce::Component,
                                            public juce::TextEditor::Listener
{
public:
    XZuvovaz3rdPartyControlConfigScreen();
    ~XZuvovaz3rdPartyControlConfigScreen() override;

    /** Loads a control: its current name and the parameter's details. */
    void XsetupScreen (XControlBaseComponent* control);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;

    XControlBaseComponent* controlObject = nullptr;
    juce::String loadedName, enteredName;
    juce::Array<XDialogScreenListener*> screenListeners;

    static constexpr int C_nameTop = 10;
    static constexpr int C_detailTop = 75;
    static constexpr int C_numDetails = 8;

    juce::Label nameLabel;
    XTextEditor nameEditor;
    juce::Label detailLabels[C_numDetails];
    juce::TextEditor detailEditors[C_numDetails];   // data type, capability, max, min, raw max, raw min, toggle, increment

private:
    bool xresetting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyControlConfigScreen)
};

/**
    "3rd Party Control Configuration": creates, changes or removes the 3rd-party control object
    name of a control. "Ok" acts on the name (remove when emptied, set when changed, create
    after checking the device's limit of names) and ends with 1 after a success; a failure warns
    and stays open. "Cancel" ends with 0. One instance, created on first use.

    Message thread only.
*/
class XZuvovaz3rdPartyControlConfigDialog : public XBaseDialog,
                                            public juce::Component,
                                            public juce::Button::Listener
{
public:
    static XZuvovaz3rdPartyControlConfigDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XControlBaseComponent* control);

    juce::Component* XgetDialogComponent() override   { return this; }

    /** Screen action 0 acts as "Ok", 3 as "Cancel". */
    void XdialogScreenActionHandler (QueltaDialogScreenAction action) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void focusGained (juce::Component::FocusChangeType) override;

    juce::TextButton okButton, cancelButton;

    static XZuvovaz3rdPartyControlConfigScreen* C_3rdPartyScreen;
    static XScrollWindow* C_3rdPartyScroll;

private:
    XZuvovaz3rdPartyControlConfigDialog();
    friend struct std::default_delete<XZuvovaz3rdPartyControlConfigDialog>;
    ~XZuvovaz3rdPartyControlConfigDialog() override;

    void xok();

    static std::unique_ptr<XZuvovaz3rdPartyControlConfigDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyControlConfigDialog)
};
