#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XCANControllerContainer;
class XControlPanelCANContainer;

/**
    "CAN Panel Configuration": the name, template and bus ID of a CAN panel page, asked when a
    panel is added and, with the template locked, when one is renamed. The name is kept unique
    within the controller (a taken name brings a suggestion) and the bus ID unique among its
    panels. "Ok" ends with 0; "Cancel" and closing the window with 1. The opener reads the
    result with XgetResult. One instance, created on first use.

    Message thread only.
*/
class XAsyncCANPanelConfigDialog : public XBaseDialog,
                                   public juce::Component,
                                   public juce::Button::Listener,
                                   public juce::ComboBox::Listener,
                                   public juce::TextEditor::Listener
{
public:
    static XAsyncCANPanelConfigDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** Prepares a showing: renaming panel of controller, or adding one (panel null) proposed
        as defaultName with the first template and the lowest free bus ID. */
    void XsetupDialog (XCANControllerContainer* controller, XControlPanelCANContainer* panel, const juce::String& defaultName);

    /** The accepted name, the chosen template's resource name and the bus ID. */
    void XgetResult (juce::String& name, juce::String& resourceName, juce::uint8& busID) const;

    juce::ComboBox typeBox, busBox;
    juce::TextEditor nameField;
    juce::TextButton okButton, cancelButton;

    XCANControllerContainer* controller = nullptr;
    XControlPanelCANContainer* panel = nullptr;
    juce::String name, resourceName;
    juce::uint8 busID = 0;

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return 1; }

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    XAsyncCANPanelConfigDialog();
    friend struct std::default_delete<XAsyncCANPanelConfigDialog>;
    ~XAsyncCANPanelConfigDialog() override = default;

    void xnameEntered();
    juce::Array<int> xusedBusIDs() const;

    static std::unique_ptr<XAsyncCANPanelConfigDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncCANPanelConfigDialog)
};
