#pragma once

#include "app/dialogs/device/XDanteSetupPage.h"
#include "app/dialogs/device/XDeviceSetupScreen.h"
#include "app/dialogs/device/XSetupDialogFrame.h"
#include "model/physical/XPhysicalDeviceWatch.h"
#include "foundation/widgets/window/XScrollWindow.h"

class XPhysicalDevice;
class XDanteConnectionDetailDevice;
class XDeviceSetupGeneralScreen;
class XDeviceSetupNetworkScreen;
class XDeviceSetupCardConfigScreen;
class XDeviceSetupResourceScreen;
class XDeviceSetupBluetoothScreen;
class XDeviceSetupUSBScreen;
class XDeviceSetupAurelAmpScreen;
class XDeviceSetupForceDanteNetworkScreen;

/**
    The frame of the tabbed device setup dialogs: the pages over "Done", one page attached to
    the device at a time. Picking a tab deactivates the page that was shown and activates the
    new one; "Done" and closing the window both deactivate the shown page and forget the device,
    so no page keeps polling a device once the dialog is gone. The dialog follows its device
    with a watch: when the device is destroyed every page leaves its editing and lets the
    device go, and the dialog forgets it, keeping its tabs, so a later tab change, "Done" or
    closing touches nothing of it. The dialog then says on its page that the device is gone and
    its pages are disabled until it is set up for a device again.

    Message thread only.
*/
class XDeviceSetupTabbedDialog : public XSetupDialogFrame
{
public:
    ~XDeviceSetupTabbedDialog() override;

    /** Stores the device, rebuilds the tabs for it and activates the current tab's page. */
    virtual void XsetupDevice (XPhysicalDevice* device) = 0;

    /** The device being set up; null while idle. */
    XPhysicalDevice* XgetDevice() const noexcept        { return watch.XgetDevice(); }

    /** Index of the tab whose page is active; -1 when none. */
    int XgetActiveTab() const noexcept                  { return activeTab; }

    /** The page component of a tab (what its scroll window shows); null outside the tabs. */
    juce::Component* XgetPageComponent (int tab) const;

    void currentTabChanged (int newIndex, const juce::String& name) override;
    void resized() override;

protected:
    XDeviceSetupTabbedDialog();

    /** One page: a setup screen or a Dante page, in its own scroll window. */
    struct XPage
    {
        XDeviceSetupScreen* screen = nullptr;
        XDanteSetupPage* dantePage = nullptr;
        std::unique_ptr<XScrollWindow> scroll;
    };

    XPage& xaddPage (XDeviceSetupScreen* screen);
    XPage& xaddDantePage (XDanteSetupPage* page);

    /** Clears the tabs and adds titles[i] showing pages[i] for each index. */
    void xrebuildTabs (const juce::StringArray& titles, const juce::Array<XPage*>& tabPages);

    void xactivateTab (int index);
    void xdeactivateTab (int index);

    bool xisSettingUp() const override                  { return XgetDevice() != nullptr; }

    /** Deactivates the shown page and forgets the device ("Done", window closed). */
    void xendSetup() override;

    /** Makes newDevice (may be null) the device being set up, watched for its destruction; a
        device takes away the notice that the previous one is gone. */
    void xsetDevice (XPhysicalDevice* newDevice);

    XPhysicalDeviceWatch watch;
    int activeTab = -1;
    bool rebuilding = false;
    juce::Array<XPage*> tabPages;
    std::vector<std::unique_ptr<XPage>> pages;
    std::vector<std::unique_ptr<juce::Component>> ownedScreens;
    XDanteConnectionDetailDevice* danteDetail = nullptr;

private:
    /** The device went (the watch has forgotten it): every page lets it go, the shown one
        first, and the dialog stays open saying so. */
    void xdeviceGone();

    JUCE_DECLARE_NON_COPYABLE (XDeviceSetupTabbedDialog)
};

//==============================================================================
/** "Device Setup" of a maker's device: General, Network, Device Option Configuration and the
    model's page (Bluetooth, USB, amplifier or resources). */
class XDeviceSetupDialog : public XDeviceSetupTabbedDialog
{
public:
    static XDeviceSetupDialog* XgetInstance();
    static void XdeleteInstance();

    void XsetupDevice (XPhysicalDevice* device) override;

    /** The page of the fourth tab; null before the first setup. */
    XDeviceSetupScreen* XgetModelScreen() const noexcept    { return modelScreen; }

    XDeviceSetupGeneralScreen* generalScreen = nullptr;
    XDeviceSetupNetworkScreen* networkScreen = nullptr;
    XDeviceSetupCardConfigScreen* cardConfigScreen = nullptr;
    XDeviceSetupResourceScreen* resourceScreen = nullptr;
    XDeviceSetupBluetoothScreen* bluetoothScreen = nullptr;
    XDeviceSetupUSBScreen* usbScreen = nullptr;
    XDeviceSetupAurelAmpScreen* aurelAmpScreen = nullptr;

    static XDeviceSetupDialog* C_Singleton;

protected:
    XDeviceSetupDialog();
    void xbuildCommonTabs (juce::StringArray& titles, juce::Array<XPage*>& tabs);

    XDeviceSetupScreen* modelScreen = nullptr;
    XPage* commonPages[7] {};
};

//==============================================================================
/** "Device Setup" of a device paired with a Dante interface: the four pages of the plain dialog
    and the four Dante pages, which work on a Dante model of the interface built per setup. */
class XDeviceWithDanteSetupDialog : public XDeviceSetupDialog
{
public:
    static XDeviceWithDanteSetupDialog* XgetInstance();
    static void XdeleteInstance();

    ~XDeviceWithDanteSetupDialog() override;

    void XsetupDevice (XPhysicalDevice* device) override;

    /** The Dante model the Dante pages work on; null while idle. */
    XDanteConnectionDetailDevice* XgetDanteDetailDevice() const noexcept  { return danteDetail; }

    static XDeviceWithDanteSetupDialog* C_Singleton;

protected:
    void xendSetup() override;

private:
    XDeviceWithDanteSetupDialog();

    std::vector<std::unique_ptr<XDanteSetupPage>> dantePages;
    XPage* dantePageSlots[4] {};
};

//==============================================================================
/** "Device Setup" of a device whose definition has a Dante interface that was not found on the
    network: General, Network, Device Option Configuration, Resource Usage and the forced
    "Dante Network Setup". */
class XDeviceForceDanteSetupDialog : public XDeviceSetupTabbedDialog
{
public:
    static XDeviceForceDanteSetupDialog* XgetInstance();
    static void XdeleteInstance();

    void XsetupDevice (XPhysicalDevice* device) override;

    XDeviceSetupForceDanteNetworkScreen* danteNetworkScreen = nullptr;

    static XDeviceForceDanteSetupDialog* C_Singleton;

private:
    XDeviceForceDanteSetupDialog();

    juce::Array<XPage*> fixedTabs;
};

//==============================================================================
namespace XDeviceSetupDialogs
{
    /** The dialog kind the tile of device opens: 0 plain, 1 with Dante, 2 force-Dante, -1 none
        (a Dante device, set up by its own dialog, or no maker's device). */
    int XchooseDialog (XPhysicalDevice* device);

    /** Sets the chosen dialog up for device and shows it ("Device Setup", type 0). False when
        the device has no setup dialog here (logged). */
    bool XopenDeviceSetup (XPhysicalDevice* device);

    /** Shows the serial adapter's setup dialog for device. */
    bool XopenAdapterSetup (XPhysicalDevice* device);

    /** Installs the two openers for the network-view tiles. */
    void XinstallOpeners();

    /** Deletes the device setup, forced-Dante setup, setup with Dante, Dante device setup and
        serial adapter setup dialogs, in that order, after taking the openers away (shutdown).
        The network interface selection dialog is left to its own place in the shutdown. */
    void XdeleteDialogs();
}
