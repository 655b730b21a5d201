#pragma once

#include "app/dialogs/dante/XDanteDeviceSetupScreen.h"
#include "model/devices/XDanteConnectionListener.h"

/**
    The "Dante" page: the Dante name (rename), the Dante identity with "Identify", and the soft
    reset of the Dante module. Shown in the Dante device setup dialog (name editable, soft reset
    when the module can reboot on its own) and in a maker's device setup dialog (name fixed, no
    soft reset). It keeps no copy of the device data and repaints on every report.

    Message thread only.
*/
class XDanteDeviceSetupGeneralScreen : public XDanteDeviceSetupScreen,
                                       public XDanteDetailListener,
                                       private juce::TextEditor::Listener
{
public:
    XDanteDeviceSetupGeneralScreen();
    ~XDanteDeviceSetupGeneralScreen() override;

    void XactivateScreen (XDanteConnectionDetailDevice* device, bool fromDanteDialog) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override    { xkeepReportedName(); repaint(); }
    void buttonClicked (juce::Button* button) override;
    void XdanteDeviceDetailUpdatedHandler() override                    { xkeepReportedName(); repaint(); }
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Leaves a rename in progress showing the name the device last reported. */
    void XtakeBackEdit() override;

    juce::TextButton identifyButton, cancelButton, modifyButton, softResetButton;
    juce::TextEditor nameEditor;

    bool nameShown = false, identityShown = false, resetShown = false;
    bool nameEditable = false, softResetOffered = false, editing = false;
    int nameTop = 0, identityTop = 0, resetTop = 0;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    /** True when the user confirmed a new name (and it was handed to the device). */
    bool xapplyNameChange();
    void xcancelNameChange();
    void xendEditing();
    juce::String xcurrentName() const;

    /** Keeps the device's name while its physical device is there (a rename taken back shows
        it once the device is gone). */
    void xkeepReportedName();
    juce::String reportedName;
    void xupdateActionStates();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceSetupGeneralScreen)
};
