#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A question with one list to choose from and "Ok": the shape of the first-installation
    dialogs (region, then language). "Ok" ends the dialog with the chosen item's ID minus 1; the
    opener reads the chosen ID from the list itself. 500 x 230.

    Message thread only.
*/
class XZuvovazSetupChoiceDialog : public XBaseDialog,
                                  public juce::Component,
                                  public juce::Button::Listener
{
public:
    ~XZuvovazSetupChoiceDialog() override;

    /** The chosen item's ID, 0 when nothing is chosen (an empty list). */
    int XgetSelectedId() const { return choiceBox.getSelectedId(); }

    juce::Label questionLabel;
    juce::ComboBox choiceBox;
    juce::TextButton okButton;

    juce::Component* XgetDialogComponent() override { return this; }

    void buttonClicked (juce::Button*) override;
    void resized() override;

protected:
    explicit XZuvovazSetupChoiceDialog (const juce::String& question);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazSetupChoiceDialog)
};
