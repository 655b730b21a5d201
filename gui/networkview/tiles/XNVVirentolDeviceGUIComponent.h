#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "network/serial/XSerialPortChoice.h"

class XVirentolPhysicalDevice;

/**
    The network-view tile of a Virentol-family device and the base of the DSP, panel,
    site-manager and Devozi DSP tiles. It adds the family's device menu (login and logout,
    setup, mute, front-panel flashing, firmware steps, recovery, re-synchronisation, WAN
    reconnection, reboot), a lock or unlock badge for password-protected devices with its login
    tooltip, a veil while the device takes new firmware, and the clock and firmware-version
    icons of the local status flags.

    Destructive entries (firmware, recovery, reboot) of a password-protected device are enabled
    only once the user has logged in to it. Entries whose dialogs or device operations are not
    built yet keep their place and enable rule and log that they are not available.

    Message thread only.

    @see XNVDeviceGUIComponent, XNVDeviceFacts
*/
class XNVVirentolDeviceGUIComponent : public XNVDeviceGUIComponent,
                                      public XModalDialogResultListener
{
public:
    explicit XNVVirentolDeviceGUIComponent (XComponent* model);
    ~XNVVirentolDeviceGUIComponent() override;

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;

    /** The firmware steps' dialog results: the tile leaves the result list first, then goes on
        with the firmware update on type 3 (any result but 1) or with the USB recovery on
        type 1 with 0 (Ok); nothing else. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** Refreshes the login tooltip (and, in the subclasses, the panel button). */
    void xupdateUIButtonState() override;

    /** The image chosen for the last USB recovery; kept until the next one. */
    juce::String recoveryFirmwarePath;
    /** The ports the last USB recovery offered; the choice is resolved against them. */
    XSerialPortChoice recoveryPorts;
    bool firmwareUpgrading = false;

protected:
    void xupdateDeviceLocalStatusFlag (unsigned int flags) override;
    const char* xclassName() const override     { return "XNVVirentolDeviceGUIComponent"; }

    /** Paints the lock badge and the firmware-update veil (after the base tile). */
    void xpaintFamilyOverlay (juce::Graphics& g);

    /** Firmware update: confirmation, then the firmware version step (type 3). */
    void xstartFirmwareUpdate();

    /** Firmware update after the version step: the file of the firmware type, then the upgrade. */
    void xcontinueFirmwareUpdate();

    /** USB recovery: confirmations, the image file, then the serial-port selection (type 1). */
    void xstartUSBRecovery();

    /** USB recovery after the port choice: the recovery and, once started, its dialog. */
    void xcontinueUSBRecovery();

    /** The firmware device of the tile's model, or null (logged as a missing model). */
    XVirentolPhysicalDevice* xfirmwareDevice (const char* operation) const;

    /** True when the model is a firmware device that is not locked (logged otherwise). */
    bool xfirmwareStepAllowed() const;

    /** The family menu without anything in front of it. */
    void xaddFamilyMenu (juce::PopupMenu& menu, const XNVDeviceFacts& facts);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVVirentolDeviceGUIComponent)
};
