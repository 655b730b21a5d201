#include "app/dialogs/dante/XDanteDeviceSetupDialog.h"

#include "app/dialogs/dante/XDanteDeviceSetupChannelScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupConfigScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupGeneralScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupNetworkScreen.h"
#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XDeviceSetupOpener.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

namespace
{
    constexpr int C_detailObjectID = 702000;
    constexpr int C_detailGUIObjectID = 420001;
}

XDanteDeviceSetupDialog* XDanteDeviceSetupDialog::C_Singleton = nullptr;
XDanteDeviceSetupGeneralScreen* XDanteDeviceSetupDialog::C_generalScreen = nullptr;
XScrollWindow* XDanteDeviceSetupDialog::C_generalScroll = nullptr;
XDanteDeviceSetupNetworkScreen* XDanteDeviceSetupDialog::C_networkScreen = nullptr;
XScrollWindow* XDanteDeviceSetupDialog::C_networkScroll = nullptr;
XDanteDeviceSetupConfigScreen* XDanteDeviceSetupDialog::C_configScreen = nullptr;
XScrollWindow* XDanteDeviceSetupDialog::C_configScroll = nullptr;
XDanteDeviceSetupChannelScreen* XDanteDeviceSetupDialog::C_channelScreen = nullptr;
XScrollWindow* XDanteDeviceSetupDialog::C_channelScroll = nullptr;

XDanteDeviceSetupDialog* XDanteDeviceSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XDanteDeviceSetupDialog();

    return C_Singleton;
}

void XDanteDeviceSetupDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XDanteDeviceSetupDialog::XDanteDeviceSetupDialog()
{
    // The working device unmaps itself from a destroyed device: nothing on the pages reaches
    // the interface any more, and the dialog says so. A page being edited shows again what
    // the device reported, since what was typed never reached it.
    physicalDevice.onGone = [this] (XPhysicalDevice&)
    {
        XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupDialog: the device being set up is gone");

        for (int tab = 0; tab < 4; ++tab)
            if (auto* screen = xscreenOf (tab))
                screen->XtakeBackEdit();

        xshowDeviceGone (true);
    };

    auto wrap = [] (juce::Component* screen)
    {
        auto* scroll = new XScrollWindow();
        scroll->setViewedComponent (screen, false);
        screen->setSize (480, 300);
        return scroll;
    };

    C_generalScreen = new XDanteDeviceSetupGeneralScreen();
    C_generalScroll = wrap (C_generalScreen);
    C_networkScreen = new XDanteDeviceSetupNetworkScreen();
    C_networkScroll = wrap (C_networkScreen);
    C_configScreen = new XDanteDeviceSetupConfigScreen();
    C_configScroll = wrap (C_configScreen);
    C_channelScreen = new XDanteDeviceSetupChannelScreen();
    C_channelScroll = wrap (C_channelScreen);

    const int titles[] = { 186, 187, 354, 190 };
    XScrollWindow* scrolls[] = { C_generalScroll, C_networkScroll, C_configScroll, C_channelScroll };

    // The dialog deletes the scroll windows itself, so the tabs never do.
    for (int i = 0; i < 4; ++i)
        addTab (XLabelText::XgetText (titles[i]), XGUIConstant::C_dialogScreenBackgroundColour, scrolls[i], false);

    resized();
}

XDanteDeviceSetupDialog::~XDanteDeviceSetupDialog()
{
    // Detach every screen before anything goes, so neither a deleted screen nor the owned
    // device's destruction calls into a screen that is gone.
    for (int tab = 0; tab < 4; ++tab)
        if (auto* screen = xscreenOf (tab))
            screen->XdeActivateScreen();

    activeTab = -1;
    xsetPhysicalDevice (nullptr);
    clearTabs();

    auto release = [] (auto*& screen, XScrollWindow*& scroll)
    {
        scroll->setViewedComponent (nullptr, false);
        delete screen;
        screen = nullptr;
        delete scroll;
        scroll = nullptr;
    };

    release (C_generalScreen, C_generalScroll);
    release (C_networkScreen, C_networkScroll);
    release (C_configScreen, C_configScroll);
    release (C_channelScreen, C_channelScroll);

    delete owned;
    owned = nullptr;
}

XDanteDeviceSetupScreen* XDanteDeviceSetupDialog::xscreenOf (int tab)
{
    switch (tab)
    {
        case 0:  return C_generalScreen;
        case 1:  return C_networkScreen;
        case 2:  return C_configScreen;
        case 3:  return C_channelScreen;
        default: return nullptr;
    }
}

void XDanteDeviceSetupDialog::xactivate (int tab)
{
    activeTab = tab;

    if (auto* screen = xscreenOf (tab))
        screen->XactivateScreen (XgetWorkingDevice(), true);

    resized();
}

void XDanteDeviceSetupDialog::XsetupPhysicalDevice (XPhysicalDevice* device)
{
    handedIn = nullptr;
    xsetPhysicalDevice (device);
    xshowDeviceGone (false);

    auto* detail = new XDanteConnectionDetailDevice (device);
    detail->objectID = (QueltaObjectID) C_detailObjectID;
    detail->parent = nullptr;
    detail->XobjectInitialize();
    detail->guiObjectID = (QueltaObjectID) C_detailGUIObjectID;

    // Deleting the previous device detaches a screen still attached to it.
    auto* previous = owned;
    owned = detail;
    delete previous;

    xactivate (getCurrentTabIndex());
}

void XDanteDeviceSetupDialog::XsetupDanteDevice (XDanteConnectionDetailDevice* device)
{
    handedIn = device;
    xsetPhysicalDevice (nullptr);
    xshowDeviceGone (false);
    delete owned;
    owned = nullptr;

    xactivate (getCurrentTabIndex());
}

void XDanteDeviceSetupDialog::currentTabChanged (int newIndex, const juce::String&)
{
    if (XgetWorkingDevice() == nullptr)
        return;

    if (auto* screen = xscreenOf (activeTab))
        screen->XdeActivateScreen();

    xactivate (newIndex);
    XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupDialog: tab " + juce::String (newIndex) + " shown");
}

void XDanteDeviceSetupDialog::xendSetup()
{
    if (auto* screen = xscreenOf (getCurrentTabIndex()))
        screen->XdeActivateScreen();

    if (auto* screen = xscreenOf (activeTab))
        screen->XdeActivateScreen();

    if (XgetWorkingDevice() != nullptr)
        XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupDialog: setup ended");

    activeTab = -1;
    handedIn = nullptr;
    xsetPhysicalDevice (nullptr);
    delete owned;
    owned = nullptr;
}

void XDanteDeviceSetupDialog::xsetPhysicalDevice (XPhysicalDevice* device)
{
    physicalDevice.XsetDevice (device);
}

void XDanteDeviceSetupDialog::resized()
{
    XSetupDialogFrame::resized();

    XScrollWindow* scrolls[] = { C_generalScroll, C_networkScroll, C_configScroll, C_channelScroll };

    for (int tab = 0; tab < 4; ++tab)
        if (scrolls[tab] != nullptr)
            xlayoutPage (*scrolls[tab], *xscreenOf (tab));
}

//==============================================================================
void XDanteDeviceSetupDialog::XopenForPhysicalDevice (XPhysicalDevice* device)
{
    auto* dialog = XgetInstance();
    dialog->XsetupPhysicalDevice (device != nullptr && device->XisDantePhysicalDevice() ? device : nullptr);
    XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupDialog: setup of \"" + (device != nullptr ? device->XgetDanteDeviceName() : juce::String())
                                      + "\" shown");
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (185), true, true, 0);
}

void XDanteDeviceSetupDialog::XopenForDanteDevice (XDanteConnectionDetailDevice* device)
{
    auto* dialog = XgetInstance();
    dialog->XsetupDanteDevice (device);
    XLogger::Xlog (XLogLevelInfo, "XDanteDeviceSetupDialog: setup of \"" + (device != nullptr ? device->name : juce::String()) + "\" shown");
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (185), true, true, 0);
}

void XDanteDeviceSetupDialog::XinstallOpeners()
{
    XDeviceSetupOpener::XsetDanteOpener ([] (XDanteConnectionDetailDevice* device)
    {
        XopenForDanteDevice (device);
        return true;
    });

    XDanteSetupPage::XsetFactory ([] (int index) -> std::unique_ptr<XDanteSetupPage>
    {
        switch (index)
        {
            case 0:  return std::make_unique<XDanteDeviceSetupGeneralScreen>();
            case 1:  return std::make_unique<XDanteDeviceSetupNetworkScreen>();
            case 2:  return std::make_unique<XDanteDeviceSetupConfigScreen>();
            case 3:  return std::make_unique<XDanteDeviceSetupChannelScreen>();
            default: return nullptr;
        }
    });
}
