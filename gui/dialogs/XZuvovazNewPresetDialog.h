#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/text/XTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XProjectPresetContainer;

/**
    Creates a project preset: the free preset numbers up to a count, a unique name and the mute
    flag. "Ok" (or Return in the name) adds the preset to the container and ends with its 0-based
    number; "Cancel", a refused creation and closing the window end with -1, so that no caller
    copies values into a preset this use did not create. One instance, created on first use.

    Message thread only.
*/
class XZuvovazNewPresetDialog : public XBaseDialog,
                                public juce::Component,
                                public juce::Button::Listener,
                                public juce::TextEditor::Listener
{
public:
    static XZuvovazNewPresetDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** Offers the free numbers from 1 to count (at most 200) of container under heading and
        proposes "Preset " with the first of them; the mute toggle keeps its last state. */
    void XsetupDialog (XProjectPresetContainer* container, unsigned int count, const juce::String& heading);

    XProjectPresetContainer* presetContainer = nullptr;
    unsigned int presetCount = 0;
    juce::String headingText;

    juce::Label heading, numberPrompt, namePrompt;
    juce::ComboBox numberBox;
    XTextEditor nameEditor;
    juce::ToggleButton muteToggle;
    juce::TextButton okButton, cancelButton;

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return -1; }

    void buttonClicked (juce::Button*) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    XZuvovazNewPresetDialog();
    friend struct std::default_delete<XZuvovazNewPresetDialog>;
    ~XZuvovazNewPresetDialog() override = default;

    void xok();

    static std::unique_ptr<XZuvovazNewPresetDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazNewPresetDialog)
};
