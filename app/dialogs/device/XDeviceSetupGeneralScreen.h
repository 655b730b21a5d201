#pragma once

#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"

class XVirentolPhysicalDevice;
class XVirentolDeviceProxy;

/**
    The "General" page: the device's name (rename), identity, password (add, change, clear),
    diagnostic report and log file downloads and reboot. Sections appear by the device's family,
    its definition's flags and the files its proxy found on the device. A rename or password change runs on the page's worker and reports
    success only when the device's own command succeeded; no password is ever logged.

    Message thread only.
*/
class XDeviceSetupGeneralScreen : public XDeviceSetupScreen,
                                  private juce::TextEditor::Listener
{
public:
    XDeviceSetupGeneralScreen();
    ~XDeviceSetupGeneralScreen() override;

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeActivateScreen() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override     { repaint(); }
    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Starts the rename (as "Modify"); false when the name cannot be changed now. */
    bool XbeginRename();

    /** Checks the name field's text and, when the user agrees, sends it (as "Apply"). */
    void XapplyRename();

    /** Sends a new password after the prompts (as "Add Password"/"Change Password"). */
    void XchangePassword();

    /** Clears the password after the verification (as "Clear Password"). */
    void XclearPassword();

    /** Asks and sends the reboot (as "Reboot Device"). */
    void XrebootDevice();

    XDeviceSetupWorker& XgetWorker() noexcept       { return worker; }

    juce::TextEditor nameField;
    juce::TextButton cancelButton, modifyButton, clearPasswordButton, passwordButton,
                     diagnosticButton, backupButton, logButton, rebootButton;

    bool nameShown = false, identityShown = false, securityShown = false, diagnosticShown = false, logShown = false,
         resetShown = false, hasSerialNumber = false, renaming = false, hasPassword = false;
    int nameTop = 10, identityTop = 10, identityHeight = 105, securityTop = 0, diagnosticTop = 0, logTop = 0, resetTop = 0;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    XVirentolPhysicalDevice* xgetVirentolDevice() const;
    XVirentolDeviceProxy* xgetVirentolProxy() const;
    bool xverifyCurrentPassword();
    void xsendPassword (const juce::String& password, int successMessage);
    void xcancelNameChange();
    void xendRenameState();
    void xupdateBusyState();
    void xdownloadDiagnosticReport();
    void xdownloadLogFile();

    XDeviceSetupWorker worker { [this] { xupdateBusyState(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupGeneralScreen)
};
