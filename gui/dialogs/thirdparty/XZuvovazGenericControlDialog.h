#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XControlBaseComponent;
class XDSPGenericParameterID;
class XGenericParameterIDDescription;
class XScrollWindow;

/**
    The screen of the user-protocol control dialog: the device address, the value range and
    decimals, the protocol with its four messages (write, write reply, read, read reply), and
    one row per key field of the protocol with the value that picks the parameter out.

    Edits go into a working copy of the control's identity. Choosing another protocol gives the
    copy the new protocol's key fields with their defaults and rebuilds the rows. A row shows
    the key attribute of its own description: descriptions of type 0 or above 13 declare no
    attribute, so rows after one read the attribute counted without them (such a row shows an
    empty field and takes no value).

    Message thread only.
*/
class XZuvovazGenericControlScreen : public juce::Component,
                                     public juce::Button::Listener,
                                     public juce::TextEditor::Listener,
                                     public juce::ComboBox::Listener
{
public:
    XZuvovazGenericControlScreen();
    ~XZuvovazGenericControlScreen() override;

    /** Loads a control and its identity: a fresh working copy, the protocol's messages and key
        rows, the lists and the values; height 330 + 25 per row + 30. */
    void XsetupScreen (XControlBaseComponent* control, XDSPGenericParameterID* identity);

    void xreconstructParamKeyFields();
    void xreconstructComboBox();
    void xreloadValueToScreen();

    XDSPGenericParameterID& XgetWorkingCopy() noexcept   { return *workingCopy; }
    int XgetNumKeyRows() const noexcept                   { return valueEditors.size(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void textEditorTextChanged (juce::TextEditor&) override {}
    void comboBoxChanged (juce::ComboBox* box) override;

    XControlBaseComponent* controlObject = nullptr;
    XDSPGenericParameterID* parameterObject = nullptr;

    static constexpr int C_groupTops[4] = { 10, 75, 165, 330 };

    juce::Label ipLabel, maxLabel, minLabel, decimalsLabel, protocolLabel,
                writeMessageLabel, writeReplyLabel, readMessageLabel, readReplyLabel;
    juce::TextEditor ipEditor, maxEditor, minEditor;
    juce::ComboBox decimalsBox, protocolBox, writeMessageBox, writeReplyBox, readMessageBox, readReplyBox;

    juce::OwnedArray<juce::Label> nameLabels, typeLabels;
    juce::OwnedArray<juce::TextEditor> valueEditors;

private:
    void xcommit (juce::TextEditor& editor);
    void xfillMessageLists (bool withNone, bool unknownOnly);
    int xdescriptionType (int row) const;
    juce::Array<int> xdescriptionTypes() const;
    void xsetHeightForRows();

    std::unique_ptr<XDSPGenericParameterID> workingCopy;
    const juce::OwnedArray<XGenericParameterIDDescription>* keyDescriptions = nullptr;   // the protocol's; not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazGenericControlScreen)
};

/**
    "3rd Party Control Device Config" for a user-protocol binding: the generic control screen
    in a scroll window. "Ok" copies the working copy into the control's identity, fills the
    control's unset maximum, minimum and step from it and ends with 0; "Cancel" ends with 1.
    One instance, created on first use.

    Message thread only.
*/
class XZuvovazGenericControlDialog : public XBaseDialog,
                                     public juce::Component,
                                     public juce::Button::Listener
{
public:
    static XZuvovazGenericControlDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XControlBaseComponent* control, XDSPGenericParameterID* identity);

    juce::Component* XgetDialogComponent() override   { return this; }
    int XgetCloseResult() const override              { return 1; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    XControlBaseComponent* controlObject = nullptr;
    XDSPGenericParameterID* parameterObject = nullptr;
    juce::TextButton okButton, cancelButton;

    static XZuvovazGenericControlScreen* C_genericScreen;
    static XScrollWindow* C_genericScroll;

private:
    XZuvovazGenericControlDialog();
    friend struct std::default_delete<XZuvovazGenericControlDialog>;
    ~XZuvovazGenericControlDialog() override;

    static std::unique_ptr<XZuvovazGenericControlDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazGenericControlDialog)
};
