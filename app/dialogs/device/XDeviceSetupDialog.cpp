#include "app/dialogs/device/XDeviceSetupDialog.h"

#include "app/dialogs/dante/XDanteDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupForceDanteNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupGeneralScreen.h"
#include "app/dialogs/device/XDeviceSetupInfoScreens.h"
#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupRules.h"
#include "app/dialogs/device/XDeviceSetupWallScreens.h"
#include "app/dialogs/device/XIP232DeviceSetupDialog.h"
#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"
#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XDeviceSetupOpener.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"

//==============================================================================
namespace
{
    XDanteSetupPage::XFactory& danteFactory()
    {
        static XDanteSetupPage::XFactory factory;
        return factory;
    }

    /** What a Dante tab shows until the Dante pages are installed: an empty page that says so
        in the log when it is opened. */
    class XDanteStandInPage : public XDanteSetupPage
    {
    public:
        explicit XDanteStandInPage (int pageIndex) : index (pageIndex)   { component.setSize (480, 80); }

        juce::Component& XgetPageComponent() override   { return component; }

        void XactivateScreen (XDanteConnectionDetailDevice*, bool) override
        {
            XLogger::Xlog (XLogLevelWarning, "XDeviceWithDanteSetupDialog->currentTabChanged : Dante page "
                                                 + juce::String (index) + " is not available in this version");
        }

        void XdeActivateScreen() override {}

    private:
        int index;
        juce::Component component;
    };

    juce::String modelNameOf (XPhysicalDevice* device)
    {
        auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;

        if (proxy == nullptr || proxy->XgetDeviceID() == nullptr)
            return {};

        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        return proxy->XgetDeviceID()->modelName;
    }
}

void XDanteSetupPage::XsetFactory (XFactory factory)    { danteFactory() = std::move (factory); }
const XDanteSetupPage::XFactory& XDanteSetupPage::XgetFactory() { return danteFactory(); }

//==============================================================================
XDeviceSetupTabbedDialog::XDeviceSetupTabbedDialog()
{
    watch.onGone = [this] (XPhysicalDevice&) { xdeviceGone(); };
}

XDeviceSetupTabbedDialog::~XDeviceSetupTabbedDialog()
{
    rebuilding = true;
    xdeactivateTab (activeTab);
    xsetDevice (nullptr);
    clearTabs();

    for (auto& page : pages)
        if (page->scroll != nullptr)
            page->scroll->setViewedComponent (nullptr, false);
}

XDeviceSetupTabbedDialog::XPage& XDeviceSetupTabbedDialog::xaddPage (XDeviceSetupScreen* screen)
{
    auto page = std::make_unique<XPage>();
    page->screen = screen;
    page->scroll = std::make_unique<XScrollWindow>();
    page->scroll->setViewedComponent (screen, false);
    ownedScreens.emplace_back (screen);
    pages.push_back (std::move (page));
    return *pages.back();
}

XDeviceSetupTabbedDialog::XPage& XDeviceSetupTabbedDialog::xaddDantePage (XDanteSetupPage* dantePage)
{
    auto page = std::make_unique<XPage>();
    page->dantePage = dantePage;
    page->scroll = std::make_unique<XScrollWindow>();
    page->scroll->setViewedComponent (&dantePage->XgetPageComponent(), false);
    pages.push_back (std::move (page));
    return *pages.back();
}

juce::Component* XDeviceSetupTabbedDialog::XgetPageComponent (int tab) const
{
    if (! juce::isPositiveAndBelow (tab, tabPages.size()))
        return nullptr;

    auto* page = tabPages[tab];
    return page->screen != nullptr ? (juce::Component*) page->screen : &page->dantePage->XgetPageComponent();
}

void XDeviceSetupTabbedDialog::xrebuildTabs (const juce::StringArray& titles, const juce::Array<XPage*>& newPages)
{
    // Clearing moves the current tab to -1 and adding the first makes it 0: the tab-change
    // path deactivates the page that was shown and activates "General".
    clearTabs();
    tabPages = newPages;

    for (int i = 0; i < titles.size(); ++i)
        addTab (titles[i], XGUIConstant::C_dialogScreenBackgroundColour, newPages[i]->scroll.get(), false);

    resized();
}

void XDeviceSetupTabbedDialog::xactivateTab (int index)
{
    auto* device = XgetDevice();

    if (device == nullptr || ! juce::isPositiveAndBelow (index, tabPages.size()))
        return;

    auto* page = tabPages[index];

    if (page->screen != nullptr)
        page->screen->XactivateScreen (device);
    else if (page->dantePage != nullptr && danteDetail != nullptr)
        page->dantePage->XactivateScreen (danteDetail, false);

    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupTabbedDialog: page " + getTabNames()[index].quoted() + " shown");
    resized();
}

void XDeviceSetupTabbedDialog::xdeactivateTab (int index)
{
    if (! juce::isPositiveAndBelow (index, tabPages.size()))
        return;

    auto* page = tabPages[index];

    if (page->screen != nullptr)
        page->screen->XdeActivateScreen();
    else if (page->dantePage != nullptr)
        page->dantePage->XdeActivateScreen();
}

void XDeviceSetupTabbedDialog::currentTabChanged (int newIndex, const juce::String&)
{
    if (XgetDevice() == nullptr)
        return;

    if (newIndex == activeTab && ! rebuilding)
        return;

    xdeactivateTab (activeTab);
    activeTab = newIndex;
    xactivateTab (newIndex);
}

void XDeviceSetupTabbedDialog::xendSetup()
{
    if (auto* device = XgetDevice())
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupTabbedDialog: setup of " + device->name + " ended");

    xdeactivateTab (getCurrentTabIndex());
    xdeactivateTab (activeTab);
    activeTab = -1;
    xsetDevice (nullptr);
}

void XDeviceSetupTabbedDialog::xsetDevice (XPhysicalDevice* newDevice)
{
    watch.XsetDevice (newDevice);

    if (newDevice != nullptr)
        xshowDeviceGone (false);
}

void XDeviceSetupTabbedDialog::xdeviceGone()
{
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupTabbedDialog: the device being set up is gone; its page is detached");

    // Every page, still inside the device's destruction, while its proxy can be read: the page
    // shown leaves any editing showing again what the device reported, since what was typed
    // never reached it. A page left by a tab change ended its editing when it was left (its
    // XdeActivateScreen), so it has nothing typed to take back and only lets the device go.
    for (auto& page : pages)
        if (page->screen != nullptr)
            page->screen->XdeviceGone();

    xdeactivateTab (getCurrentTabIndex());
    xdeactivateTab (activeTab);
    activeTab = -1;
    xshowDeviceGone (true);
}

void XDeviceSetupTabbedDialog::resized()
{
    XSetupDialogFrame::resized();

    for (auto& page : pages)
        xlayoutPage (*page->scroll, page->screen != nullptr ? (juce::Component&) *page->screen : page->dantePage->XgetPageComponent());
}

//==============================================================================
XDeviceSetupDialog* XDeviceSetupDialog::C_Singleton = nullptr;

XDeviceSetupDialog* XDeviceSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XDeviceSetupDialog();

    return C_Singleton;
}

void XDeviceSetupDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XDeviceSetupDialog::XDeviceSetupDialog()
{
    generalScreen = new XDeviceSetupGeneralScreen();
    networkScreen = new XDeviceSetupNetworkScreen();
    cardConfigScreen = new XDeviceSetupCardConfigScreen();
    resourceScreen = new XDeviceSetupResourceScreen();
    bluetoothScreen = new XDeviceSetupBluetoothScreen();
    usbScreen = new XDeviceSetupUSBScreen();
    aurelAmpScreen = new XDeviceSetupAurelAmpScreen();

    XDeviceSetupScreen* screens[] = { generalScreen, networkScreen, cardConfigScreen, resourceScreen,
                                      bluetoothScreen, usbScreen, aurelAmpScreen };

    for (int i = 0; i < 7; ++i)
    {
        screens[i]->setSize (576, 300);
        commonPages[i] = &xaddPage (screens[i]);
    }
}

void XDeviceSetupDialog::xbuildCommonTabs (juce::StringArray& titles, juce::Array<XPage*>& tabs)
{
    const auto modelName = modelNameOf (XgetDevice());
    titles = XDeviceSetupRules::XsetupTabTitles (modelName, false);

    XPage* model = commonPages[3];

    switch (XDeviceSetupRules::XmodelScreenFor (modelName))
    {
        case XDeviceSetupRules::XModelScreen::bluetooth:   model = commonPages[4]; break;
        case XDeviceSetupRules::XModelScreen::usb:         model = commonPages[5]; break;
        case XDeviceSetupRules::XModelScreen::amplifier:   model = commonPages[6]; break;
        case XDeviceSetupRules::XModelScreen::resource:    break;
    }

    modelScreen = model->screen;
    tabs = { commonPages[0], commonPages[1], commonPages[2], model };
}

void XDeviceSetupDialog::XsetupDevice (XPhysicalDevice* newDevice)
{
    xdeactivateTab (activeTab);
    activeTab = -1;
    xsetDevice (newDevice);

    juce::StringArray titles;
    juce::Array<XPage*> tabs;
    xbuildCommonTabs (titles, tabs);

    const juce::ScopedValueSetter<bool> setting (rebuilding, true);
    xrebuildTabs (titles, tabs);
    activeTab = getCurrentTabIndex();
    xactivateTab (activeTab);
}

//==============================================================================
XDeviceWithDanteSetupDialog* XDeviceWithDanteSetupDialog::C_Singleton = nullptr;

XDeviceWithDanteSetupDialog* XDeviceWithDanteSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XDeviceWithDanteSetupDialog();

    return C_Singleton;
}

void XDeviceWithDanteSetupDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XDeviceWithDanteSetupDialog::XDeviceWithDanteSetupDialog()
{
    for (int i = 0; i < 4; ++i)
    {
        std::unique_ptr<XDanteSetupPage> page;

        if (const auto& factory = XDanteSetupPage::XgetFactory())
            page = factory (i);

        if (page == nullptr)
            page = std::make_unique<XDanteStandInPage> (i);

        dantePageSlots[i] = &xaddDantePage (page.get());
        dantePages.push_back (std::move (page));
    }
}

XDeviceWithDanteSetupDialog::~XDeviceWithDanteSetupDialog()
{
    rebuilding = true;
    xdeactivateTab (activeTab);
    activeTab = -1;
    clearTabs();
    delete danteDetail;
    danteDetail = nullptr;
}

void XDeviceWithDanteSetupDialog::XsetupDevice (XPhysicalDevice* newDevice)
{
    xdeactivateTab (activeTab);
    activeTab = -1;
    xsetDevice (newDevice);

    // A fresh Dante model of the paired interface for every setup; the pages never see the
    // physical device itself.
    auto* detail = new XDanteConnectionDetailDevice (newDevice);
    detail->objectID = (QueltaObjectID) 702000;
    detail->XobjectInitialize();
    detail->guiObjectID = (QueltaObjectID) 420001;
    delete danteDetail;
    danteDetail = detail;

    if (XgetDevice() == nullptr)
        return;

    juce::StringArray titles;
    juce::Array<XPage*> tabs;
    xbuildCommonTabs (titles, tabs);
    titles = XDeviceSetupRules::XsetupTabTitles (modelNameOf (XgetDevice()), true);

    for (auto* page : dantePageSlots)
        tabs.add (page);

    const juce::ScopedValueSetter<bool> setting (rebuilding, true);
    xrebuildTabs (titles, tabs);
    activeTab = getCurrentTabIndex();
    xactivateTab (activeTab);
}

void XDeviceWithDanteSetupDialog::xendSetup()
{
    XDeviceSetupTabbedDialog::xendSetup();
    delete danteDetail;
    danteDetail = nullptr;
}

//==============================================================================
XDeviceForceDanteSetupDialog* XDeviceForceDanteSetupDialog::C_Singleton = nullptr;

XDeviceForceDanteSetupDialog* XDeviceForceDanteSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XDeviceForceDanteSetupDialog();

    return C_Singleton;
}

void XDeviceForceDanteSetupDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XDeviceForceDanteSetupDialog::XDeviceForceDanteSetupDialog()
{
    danteNetworkScreen = new XDeviceSetupForceDanteNetworkScreen();
    XDeviceSetupScreen* screens[] = { new XDeviceSetupGeneralScreen(), new XDeviceSetupNetworkScreen(),
                                      new XDeviceSetupCardConfigScreen(), new XDeviceSetupResourceScreen(),
                                      danteNetworkScreen };

    for (auto* screen : screens)
    {
        screen->setSize (576, 300);
        fixedTabs.add (&xaddPage (screen));
    }

    xrebuildTabs (XDeviceSetupRules::XforceDanteTabTitles(), fixedTabs);
}

void XDeviceForceDanteSetupDialog::XsetupDevice (XPhysicalDevice* newDevice)
{
    xdeactivateTab (activeTab);
    xsetDevice (newDevice);
    activeTab = getCurrentTabIndex();
    xactivateTab (activeTab);
}

//==============================================================================
int XDeviceSetupDialogs::XchooseDialog (XPhysicalDevice* device)
{
    if (device == nullptr || device->XisDantePhysicalDevice())
        return -1;

    auto* virentol = dynamic_cast<XVirentolPhysicalDevice*> (device);

    if (virentol == nullptr)
        return -1;

    if (device->XgetDanteAuxDeviceProxy() != nullptr)
        return 1;

    return virentol->XisDanteDefined() ? 2 : 0;
}

bool XDeviceSetupDialogs::XopenDeviceSetup (XPhysicalDevice* device)
{
    XDeviceSetupTabbedDialog* dialog = nullptr;

    switch (XchooseDialog (device))
    {
        case 0:  dialog = XDeviceSetupDialog::XgetInstance(); break;
        case 1:  dialog = XDeviceWithDanteSetupDialog::XgetInstance(); break;
        case 2:  dialog = XDeviceForceDanteSetupDialog::XgetInstance(); break;
        default:
            XLogger::Xlog (XLogLevelWarning, "XDeviceSetupDialogs->XopenDeviceSetup : the device has no setup dialog here");
            return false;
    }

    dialog->XsetupDevice (device);
    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupDialogs: setup of " + device->name + " shown with "
                                      + juce::String (dialog->getNumTabs()) + " tabs");
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (216), true, true, 0);
    return true;
}

bool XDeviceSetupDialogs::XopenAdapterSetup (XPhysicalDevice* device)
{
    auto* dialog = XIP232DeviceSetupDialog::XgetInstance();

    if (! dialog->XsetupAdapter (device))
    {
        XLogger::Xlog (XLogLevelWarning, "XDeviceSetupDialogs->XopenAdapterSetup : the device is no serial adapter");
        return false;
    }

    XLogger::Xlog (XLogLevelInfo, "XDeviceSetupDialogs: setup of " + device->name + " shown with 3 tabs");
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (216), true, true, 0);
    return true;
}

void XDeviceSetupDialogs::XinstallOpeners()
{
    XDanteDeviceSetupDialog::XinstallOpeners();
    XDeviceSetupOpener::XsetOpener ([] (XPhysicalDevice* device, XDeviceSetupOpener::XKind kind)
    {
        // A device seen through Dante, from its own tile or a Virentol tile, gets the Dante
        // device setup.
        if (kind == XDeviceSetupOpener::XKind::dante || (device != nullptr && device->XisDantePhysicalDevice()))
        {
            XDanteDeviceSetupDialog::XopenForPhysicalDevice (device);
            return true;
        }

        return kind == XDeviceSetupOpener::XKind::serialAdapter ? XopenAdapterSetup (device)
                                                                : XopenDeviceSetup (device);
    });
}

void XDeviceSetupDialogs::XdeleteDialogs()
{
    XDeviceSetupOpener::XsetOpener ({});
    XDeviceSetupOpener::XsetDanteOpener ({});
    XDanteSetupPage::XsetFactory ({});
    XDeviceSetupDialog::XdeleteInstance();
    XDeviceForceDanteSetupDialog::XdeleteInstance();
    XDeviceWithDanteSetupDialog::XdeleteInstance();
    XDanteDeviceSetupDialog::XdeleteInstance();
    XIP232DeviceSetupDialog::XdeleteInstance();
}
