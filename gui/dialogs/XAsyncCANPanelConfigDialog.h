#pragma once

#include "gui/dialogs/XAsyncPageDialog.h"

class XCANControllerContainer;
class XControlPanelCANContainer;

/**
    "CAN Panel Configuration": the name, template and bus ID of a CAN panel page, asked when a
    panel is added and, with the template locked, when one is renamed. The name is kept unique
    within the controller (a taken name brings a suggestion) and the bus ID unique among its
    panels. "Ok" ends with 0; "Cancel" and closing the window with 1. The opener reads the
    result with XgetResult.

    Message thread only.
*/
class XAsyncCANPanelConfigDialog : public XAsyncPageDialog,
                                   public XAsyncPageDialog::XInstance<XAsyncCANPanelConfigDialog>
{
public:
    /** Prepares a showing: renaming panel of controller, or adding one (panel null) proposed
        as defaultName with the first template and the lowest free bus ID. */
    void XsetupDialog (XCANControllerContainer* controller, XControlPanelCANContainer* panel, const juce::String& defaultName);

    /** The accepted name, the chosen template's resource name and the bus ID. */
    void XgetResult (juce::String& name, juce::String& resourceName, juce::uint8& busID) const;

    juce::ComboBox typeBox, busBox;
    juce::TextEditor nameField;

    XCANControllerContainer* controller = nullptr;
    XControlPanelCANContainer* panel = nullptr;
    juce::String name, resourceName;
    juce::uint8 busID = 0;

    void comboBoxChanged (juce::ComboBox*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    XAsyncCANPanelConfigDialog();
    friend struct XAsyncPageDialog::XInstance<XAsyncCANPanelConfigDialog>;
    friend struct std::default_delete<XAsyncCANPanelConfigDialog>;
    ~XAsyncCANPanelConfigDialog() override = default;

    void xcommitField (juce::TextEditor&) override;
    void xrevertField (juce::TextEditor&) override  { nameField.setText (name, false); }
    juce::Array<int> xusedBusIDs() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncCANPanelConfigDialog)
};
