#pragma once

#include "foundation/widgets/text/XTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XDeviceGenericParameterID;
class XGenericParameterIDDescription;

/**
    The fields of the device control IP dialog: the control IP address and one row per
    device-specific parameter that the device's protocol describes (name, type, value). Edits go
    into a working copy of the device's attributes; the dialog copies it back on "Ok".

    Return or leaving a field stores its text when it reads as the field's type (an address that
    is not one brings a warning); Escape discards it. Every field then shows the stored value
    again. Message thread only.
*/
class XZuvovazDeviceIPMappingScreen : public juce::Component,
                                      public juce::TextEditor::Listener
{
public:
    XZuvovazDeviceIPMappingScreen();
    ~XZuvovazDeviceIPMappingScreen() override;

    /** Loads one device: its control IP text, its attributes (not owned; may be null: the
        working copy keeps what it held) and their descriptions (not owned; null: no rows). Rows
        are reused, created or deleted to match the descriptions; the height follows. */
    void XsetupScreen (const juce::String& ip, XDeviceGenericParameterID* deviceAttributes,
                       juce::Array<XGenericParameterIDDescription*>* descriptions);

    /** Shows the IP text and every stored value in the fields. */
    void xreloadValueToScreen();

    /** The control IP text as the user left it (the caller reads it after the dialog). */
    const juce::String& XgetIPText() const noexcept { return ipText; }

    int XgetNumRows() const noexcept { return valueEditors.size(); }

    /** The height the screen needs: 65 with no rows, else 105 + 25 per row. */
    int XgetNeededHeight() const noexcept;

    juce::Label ipLabel;
    XTextEditor ipEditor;
    juce::OwnedArray<juce::Label> nameLabels, typeLabels;
    juce::OwnedArray<XTextEditor> valueEditors;

    XDeviceGenericParameterID* deviceID = nullptr;
    std::unique_ptr<XDeviceGenericParameterID> workingID;
    juce::Array<XGenericParameterIDDescription*>* parameterDescriptions = nullptr;

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void xcommit (juce::TextEditor& editor);
    void xstyleCaption (juce::Label& label);
    void xstyleEditor (juce::TextEditor& editor);
    int xdescriptionType (int row) const;

    juce::String ipText;
    int ipGroupTop = 10, parameterGroupTop = 75;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazDeviceIPMappingScreen)
};
