#pragma once

#include "model/firmware/QueltaDevoziRecoveryType.h"
#include "model/physical/XPhysicalDeviceStatusListener.h"

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XVirentolPhysicalDevice;
class XVirentolDeviceProxy;

/**
    The dialog that follows a USB firmware job of a physical device: a title naming the job, the
    job's progress text and bar, and one button. One instance, created on first use; the caller
    prepares it with XsetupDialog once the job has started and shows it through
    XModalDialog::XdisplayModalDialog. It always ends with 0.

    The dialog follows its device as a status listener and forgets it when the device goes, so
    it never touches a destroyed device. Each report of the job shows the proxy's USB status
    text and progress; the outcome comes as an information box. While the job runs the button
    reads "Cancel" and asks whether to abort (the run stops at its next cycle and reports the
    failure); otherwise it closes the dialog.

    Message thread only.
*/
class XZuvovazDeviceUSBUpgradeDialog : public XBaseDialog,
                                       public XPhysicalDeviceStatusListener,
                                       public juce::Component,
                                       public juce::Button::Listener
{
public:
    static XZuvovazDeviceUSBUpgradeDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** Moves the dialog to device (may be null) and names the job of recoveryType. */
    void XsetupDialog (XVirentolPhysicalDevice* device, QueltaDevoziRecoveryType recoveryType);

    /** The device followed (borrowed); null before a set-up, after closing and once it went. */
    XVirentolPhysicalDevice* XgetDevice() const noexcept    { return device; }
    QueltaDevoziRecoveryType XgetRecoveryType() const noexcept { return recoveryType; }

    /** The job title of a recovery type. */
    static juce::String XgetTitleText (int recoveryType);

    /** The text of the success box of a recovery type. */
    static juce::String XgetSuccessText (int recoveryType);

    /** Messages of the failure box and of the abort question. */
    static constexpr int C_failureMessage = 256;
    static constexpr int C_abortQuestionMessage = 246;

    double XgetProgress() const noexcept    { return progress; }

    void XdeviceUSBStatusChangedHandler (XComponent* changed, bool done, bool failed) override;
    void XdeviceDestroyedHandler (XComponent* destroyed) override;

    juce::Component* XgetDialogComponent() override { return this; }
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    juce::Label titleLabel, statusLabel;
    juce::TextButton button;

    static XZuvovazDeviceUSBUpgradeDialog* C_Singleton;

private:
    XZuvovazDeviceUSBUpgradeDialog();
    ~XZuvovazDeviceUSBUpgradeDialog() override;

    void xforgetDevice();
    void xlogShown();
    XVirentolDeviceProxy* xgetProxy() const;

    XVirentolPhysicalDevice* device = nullptr;
    QueltaDevoziRecoveryType recoveryType = QueltaDevoziRecoveryTypeVirentolUSB;
    double progress = 0.0;
    juce::String lastLogged;
    std::unique_ptr<juce::ProgressBar> progressBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazDeviceUSBUpgradeDialog)
};
