#pragma once

#include "app/dialogs/device/XSetupDialogFrame.h"
#include "model/physical/XPhysicalDeviceWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XDanteConnectionDetailDevice;
class XDanteDeviceSetupScreen;
class XDanteDeviceSetupGeneralScreen;
class XDanteDeviceSetupNetworkScreen;
class XDanteDeviceSetupConfigScreen;
class XDanteDeviceSetupChannelScreen;
class XPhysicalDevice;
class XScrollWindow;

/**
    "Dante Device Setup": four tabs ("Dante", "Dante Network Setup", "Dante Config", "Dante
    Channel Setup") over one Dante connection-detail device, the working device. The network
    view hands in a physical device (the dialog makes and owns the working device around it);
    the Dante view hands in the detail device it shows (the caller's). Only the visible tab's
    screen is attached; "Done", and closing the window, detach it and end the setup. The dialog
    follows the physical device it was opened for and forgets it when it is destroyed (the
    working device it made unmaps itself then); it then says on its page that the device is
    gone and disables the pages until it is set up again.

    Message thread only.
*/
class XDanteDeviceSetupDialog : public XSetupDialogFrame
{
public:
    static XDanteDeviceSetupDialog* XgetInstance();
    static void XdeleteInstance();
    static XDanteDeviceSetupDialog* C_Singleton;

    ~XDanteDeviceSetupDialog() override;

    /** Prepares the dialog for a device found on the network (null: a device that is no
        Dante device; the screens then show empty values). */
    void XsetupPhysicalDevice (XPhysicalDevice* device);

    /** Prepares the dialog for a detail device of the Dante view, which stays the caller's. */
    void XsetupDanteDevice (XDanteConnectionDetailDevice* device);

    /** The working device: the handed-in one, else the owned one; null when idle. */
    XDanteConnectionDetailDevice* XgetWorkingDevice() const noexcept   { return handedIn != nullptr ? handedIn : owned; }
    XDanteConnectionDetailDevice* XgetOwnedDevice() const noexcept     { return owned; }
    int XgetActiveTab() const noexcept                                  { return activeTab; }

    /** The physical device the network view opened the dialog for; null otherwise and once
        that device is destroyed. */
    XPhysicalDevice* XgetPhysicalDevice() const noexcept                { return physicalDevice.XgetDevice(); }

    /** Prepares and shows the dialog ("Dante Device Setup", resizable, Escape closes, type 0). */
    static void XopenForPhysicalDevice (XPhysicalDevice* device);
    static void XopenForDanteDevice (XDanteConnectionDetailDevice* device);

    /** Installs the openers of the tiles and the Dante view, and the Dante pages of the
        maker's with-Dante setup dialog. Removed with the dialog. */
    static void XinstallOpeners();

    void currentTabChanged (int newIndex, const juce::String&) override;
    void resized() override;

    static XDanteDeviceSetupGeneralScreen* C_generalScreen;
    static XScrollWindow* C_generalScroll;
    static XDanteDeviceSetupNetworkScreen* C_networkScreen;
    static XScrollWindow* C_networkScroll;
    static XDanteDeviceSetupConfigScreen* C_configScreen;
    static XScrollWindow* C_configScroll;
    static XDanteDeviceSetupChannelScreen* C_channelScreen;
    static XScrollWindow* C_channelScroll;

private:
    XDanteDeviceSetupDialog();

    /** The screen of a tab; null outside 0 to 3. */
    static XDanteDeviceSetupScreen* xscreenOf (int tab);
    void xactivate (int tab);
    bool xisSettingUp() const override                  { return XgetWorkingDevice() != nullptr; }
    void xendSetup() override;

    /** Keeps device (may be null) as the physical device, watched for its destruction. */
    void xsetPhysicalDevice (XPhysicalDevice* device);

    XDanteConnectionDetailDevice* handedIn = nullptr;
    XPhysicalDeviceWatch physicalDevice;
    XDanteConnectionDetailDevice* owned = nullptr;
    int activeTab = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceSetupDialog)
};
