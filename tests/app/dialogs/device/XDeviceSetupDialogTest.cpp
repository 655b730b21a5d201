#include "XDeviceSetupTestSupport.h"

#include "app/dialogs/dante/XDanteDeviceSetupNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupForceDanteNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupGeneralScreen.h"
#include "app/dialogs/device/XDeviceSetupInfoScreens.h"
#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupRules.h"
#include "app/dialogs/device/XDeviceSetupWallScreens.h"
#include "app/dialogs/device/XIP232DeviceSetupDialog.h"
#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/networkview/XDeviceSetupOpener.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/devices/XDeviceTestSupport.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "support/TestEnvironment.h"
#include "support/XLanguageScope.h"
#include "support/XScriptedFileChooser.h"

using namespace HVTest;

namespace
{
    constexpr int C_waitMs = 20000;     // a hang, not a speed: the worker answers at once here

    struct XDeviceSetupDialogTest : public ::testing::Test
    {
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
        }

        void TearDown() override
        {
            XDeviceSetupDialogs::XdeleteDialogs();
        }

        XScriptedMessageBoxes boxes;
        XRecordedDialogs dialogs;
    };

    /** Lists a device in the device registry (as discovery does) for the guard's lifetime. */
    struct XListedDevice
    {
        XListedDevice (XVirentolSetupDevice& device, juce::int64 deviceID) : id (deviceID)
        {
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device.device.release());
        }

        ~XListedDevice()    { XPhysicalDeviceManager::XgetInstance().XremoveDevice (id); }

        juce::int64 id;
    };

    /** A click as the user makes it: the button's message is delivered before this returns. */
    void xclick (juce::Button& button)
    {
        button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    juce::String tabTitles (juce::TabbedComponent& tabs)
    {
        return tabs.getTabNames().joinIntoString ("|");
    }

    /** Shows every tab of the dialog, gives its page a size (a page never activated has none,
        and paints nothing without one) and paints the page and the dialog; returns the pages
        painted. A page that reads a device it no longer has crashes here. */
    int xshowAndPaintEveryPage (XDeviceSetupTabbedDialog& dialog)
    {
        int painted = 0;

        for (int tab = 0; tab < dialog.getNumTabs(); ++tab)
        {
            dialog.setCurrentTabIndex (tab);
            auto* page = dialog.XgetPageComponent (tab);

            if (page == nullptr)
                continue;

            page->setSize (juce::jmax (480, page->getWidth()), juce::jmax (300, page->getHeight()));
            page->resized();
            painted += page->createComponentSnapshot (page->getLocalBounds()).isValid() ? 1 : 0;
            dialog.createComponentSnapshot (dialog.getLocalBounds());
        }

        return painted;
    }
}

//==============================================================================
TEST_F (XDeviceSetupDialogTest, TheTileOpensTheDialogOfItsKindWithTheModelsFourthTab)
{
    XDeviceSetupDialogs::XinstallOpeners();
    XWallSetupDevice bluetooth ("KPL-IO-BT");
    XWallSetupDevice lowerCase ("kpl-io-bt");

    ASSERT_TRUE (XDeviceSetupOpener::XopenSetup (bluetooth.device.get(), XDeviceSetupOpener::XKind::device, "test"));
    auto* dialog = XDeviceSetupDialog::C_Singleton;
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialogs.titles, juce::StringArray ("Device Setup"));
    EXPECT_EQ (dialogs.types[0], 0);
    EXPECT_EQ (tabTitles (*dialog), "General|Network|Device Option Configuration|Bluetooth Configuration");
    EXPECT_EQ (dialog->XgetActiveTab(), 0);
    EXPECT_EQ (dialog->generalScreen->XgetDevice(), bluetooth.device.get());

    // A later setup for another model replaces the fourth tab and detaches the Bluetooth page.
    dialog->setCurrentTabIndex (3);
    EXPECT_EQ (dialog->bluetoothScreen->XgetDevice(), bluetooth.device.get());
    dialog->XsetupDevice (lowerCase.device.get());
    EXPECT_EQ (tabTitles (*dialog), "General|Network|Device Option Configuration|Resource Usage");
    EXPECT_EQ (dialog->bluetoothScreen->XgetDevice(), nullptr);
    EXPECT_EQ (dialog->XgetModelScreen(), (XDeviceSetupScreen*) dialog->resourceScreen);
}

TEST_F (XDeviceSetupDialogTest, TabsMoveTheOneAttachmentAndDoneOrClosingDetaches)
{
    XVirentolSetupDevice device ("DSP-1");
    auto* dialog = XDeviceSetupDialog::XgetInstance();
    dialog->XsetupDevice (device.device.get());

    dialog->setCurrentTabIndex (1);
    EXPECT_EQ (dialog->generalScreen->XgetDevice(), nullptr);
    EXPECT_EQ (dialog->networkScreen->XgetDevice(), device.device.get());
    EXPECT_EQ (dialog->XgetActiveTab(), 1);

    dialog->XpressDone();
    EXPECT_EQ (dialog->networkScreen->XgetDevice(), nullptr);
    EXPECT_EQ (dialog->XgetDevice(), nullptr);
    EXPECT_EQ (dialog->XgetActiveTab(), -1);

    // A destroyed device detaches the page that shows it.
    dialog->XsetupDevice (device.device.get());
    EXPECT_EQ (dialog->generalScreen->XgetDevice(), device.device.get());
    device.device.reset();
    EXPECT_EQ (dialog->generalScreen->XgetDevice(), nullptr);
}

TEST_F (XDeviceSetupDialogTest, ADestroyedDeviceLeavesTheDialogOpenAndNoTabDoneOrClosingTouchesIt)
{
    // Every tabbed setup dialog, with its device destroyed while a tab other than the first is
    // shown, then left by "Done" or by closing its window.
    const struct { const char* name; int dialog; } rows[] = {
        { "plain", 0 }, { "with Dante", 1 }, { "force Dante", 2 }, { "serial adapter", 3 },
    };

    // The real Dante pages in the with-Dante dialog, not their stand-ins.
    XDeviceSetupDialogs::XinstallOpeners();

    for (const auto& row : rows)
    {
        for (const bool closeWindow : { false, true })
        {
            SCOPED_TRACE (juce::String (row.name) + (closeWindow ? ", window closed" : ", Done"));
            XVirentolSetupDevice virentol ("DSP-1");
            XAdapterSetupDevice adapter ("ZU-232");
            XPhysicalDevice* device = row.dialog == 3 ? (XPhysicalDevice*) adapter.device.get() : virentol.device.get();

            XDeviceSetupTabbedDialog* dialog = nullptr;

            switch (row.dialog)
            {
                case 0:  dialog = XDeviceSetupDialog::XgetInstance(); break;
                case 1:  dialog = XDeviceWithDanteSetupDialog::XgetInstance(); break;
                case 2:  dialog = XDeviceForceDanteSetupDialog::XgetInstance(); break;
                default: dialog = XIP232DeviceSetupDialog::XgetInstance(); break;
            }

            juce::Component window;
            window.addChildComponent (dialog);
            dialog->XsetupDevice (device);
            dialog->setCurrentTabIndex (1);
            ASSERT_EQ (dialog->XgetDevice(), device);
            auto* shown = dynamic_cast<XDeviceSetupScreen*> (dialog->XgetPageComponent (1));
            ASSERT_NE (shown, nullptr);
            ASSERT_EQ (shown->XgetDevice(), device);
            const auto tabs = tabTitles (*dialog);
            const int pageTop = dialog->getTabContentComponent (1)->getY();

            if (row.dialog == 3)
                adapter.device.reset();
            else
                virentol.device.reset();

            // The dialog stays open with its tabs; it and its pages have let the device go.
            EXPECT_EQ (dialog->XgetDevice(), nullptr);
            EXPECT_EQ (dialog->XgetActiveTab(), -1);
            EXPECT_EQ (tabTitles (*dialog), tabs);
            EXPECT_EQ (dialog->getCurrentTabIndex(), 1);
            EXPECT_EQ (shown->XgetDevice(), nullptr);

            // It says so above the page, and nothing on a page can act any more.
            EXPECT_TRUE (dialog->XisShowingDeviceGone());
            EXPECT_EQ (dialog->goneNotice.getText(), XLiteral::XgetText (521));
            EXPECT_GT (dialog->goneNotice.getHeight(), 0);
            EXPECT_GE (dialog->getTabContentComponent (1)->getY(), dialog->goneNotice.getBottom());
            EXPECT_LE (dialog->getTabContentComponent (1)->getBottom(), dialog->doneButton.getY());

            // A tab change hands nothing to a page.
            XLogCapture log;
            dialog->setCurrentTabIndex (0);
            dialog->setCurrentTabIndex (2);

            // Every page is shown, sized and painted without its device, and is disabled.
            EXPECT_EQ (xshowAndPaintEveryPage (*dialog), dialog->getNumTabs());

            for (int tab = 0; tab < dialog->getNumTabs(); ++tab)
            {
                EXPECT_FALSE (dialog->XgetPageComponent (tab)->isEnabled()) << dialog->getTabNames()[tab];
                EXPECT_GE (dialog->getTabContentComponent (tab)->getY(), dialog->goneNotice.getBottom()) << "under the notice";
            }

            for (int tab = 0; tab < dialog->getNumTabs(); ++tab)
                if (auto* screen = dynamic_cast<XDeviceSetupScreen*> (dialog->XgetPageComponent (tab)))
                    EXPECT_EQ (screen->XgetDevice(), nullptr) << tab;

            if (closeWindow)
                window.removeChildComponent (dialog);
            else
                dialog->XpressDone();

            EXPECT_FALSE (log.XcontainsLine ("XDeviceSetupTabbedDialog: page")) << log.XgetText();
            EXPECT_FALSE (log.XcontainsLine ("XDeviceSetupTabbedDialog: setup of")) << log.XgetText();
            EXPECT_EQ (dialog->XgetDevice(), nullptr);
            window.removeChildComponent (dialog);

            // The dialog serves the next device as before.
            XVirentolSetupDevice next ("DSP-2", 32);
            XAdapterSetupDevice nextAdapter ("ZU-232", 33);
            XPhysicalDevice* nextDevice = row.dialog == 3 ? (XPhysicalDevice*) nextAdapter.device.get() : next.device.get();
            dialog->XsetupDevice (nextDevice);
            EXPECT_EQ (dialog->XgetDevice(), nextDevice);
            auto* current = dynamic_cast<XDeviceSetupScreen*> (dialog->XgetPageComponent (dialog->getCurrentTabIndex()));
            ASSERT_NE (current, nullptr);
            EXPECT_EQ (current->XgetDevice(), nextDevice);
            EXPECT_FALSE (dialog->XisShowingDeviceGone());
            EXPECT_TRUE (current->isEnabled());
            EXPECT_EQ (dialog->getTabContentComponent (dialog->getCurrentTabIndex())->getY(), pageTop) << "the page back at the top";
            dialog->XpressDone();
        }
    }
}

namespace
{
    /** One page that edits, as the gone-device table drives it. */
    struct XEditingPage
    {
        enum class XDialog { plain, withDante, forceDante, adapter };

        const char* name;
        const char* model;      // the device's model name: a wall model gets a wall device
        XDialog dialog;
        int tab;
        std::function<void (juce::Component& page)> edit;                   // opens the editing and types
        std::function<juce::String (juce::Component& page)> shown;          // what the page's fields show
        std::function<juce::StringArray (juce::Component& page)> editing;   // what is left of its editing
    };

    juce::String onOff (bool on)                { return on ? "on" : "off"; }

    /** The traits of an editing state still on a page ("flag", "Apply shown", ...). */
    juce::StringArray stillEditing (std::initializer_list<std::pair<const char*, bool>> traits)
    {
        juce::StringArray left;

        for (const auto& trait : traits)
            if (trait.second)
                left.add (trait.first);

        return left;
    }

    void xpick (juce::ComboBox& list, int id)    { list.setSelectedId (id, juce::sendNotificationSync); }

    std::vector<XEditingPage> everyEditingPage()
    {
        using Network = XDeviceSetupNetworkScreen;
        using General = XDeviceSetupGeneralScreen;
        using AdapterGeneral = XIP232DeviceSetupGeneralScreen;
        using AdapterNetwork = XIP232DeviceSetupNetworkScreen;
        using Serial = XIP232DeviceSetupSerialScreen;
        using ForceDante = XDeviceSetupForceDanteNetworkScreen;
        using DanteNetwork = XDanteDeviceSetupNetworkScreen;
        using Bluetooth = XDeviceSetupBluetoothScreen;
        using USB = XDeviceSetupUSBScreen;
        using Amplifier = XDeviceSetupAurelAmpScreen;

        return {
            { "network address", "DSP", XEditingPage::XDialog::plain, 1,
              [] (juce::Component& c) { auto& p = dynamic_cast<Network&> (c);
                                        xclick (p.changeNetworkButton);
                                        p.ipField.setText ("10.77.0.99");
                                        p.maskField.setText ("255.255.0.0"); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Network&> (c);
                                        return p.ipField.getText() + "|" + p.maskField.getText() + "|" + p.gatewayField.getText()
                                               + "|DHCP " + onOff (p.dhcpSwitch.getToggleState()); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Network&> (c);
                                        return stillEditing ({ { "flag", p.networkEditing }, { "Apply shown", p.applyNetworkButton.isVisible() },
                                                               { "Cancel shown", p.cancelNetworkButton.isVisible() },
                                                               { "Change hidden", ! p.changeNetworkButton.isVisible() },
                                                               { "address editable", ! p.ipField.isReadOnly() } }); } },
            { "network time", "DSP", XEditingPage::XDialog::plain, 1,
              [] (juce::Component& c) { auto& p = dynamic_cast<Network&> (c);
                                        xclick (p.changeTimeButton);
                                        p.timeDnsField.setText ("10.77.0.9");
                                        p.ntpSwitch.setToggleState (! p.ntpSwitch.getToggleState(), juce::sendNotificationSync);
                                        xpick (p.zoneList, 3); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Network&> (c);
                                        return p.timeDnsField.getText() + "|NTP " + onOff (p.ntpSwitch.getToggleState()) + "|zone "
                                               + juce::String (p.zoneList.getSelectedId()) + " " + p.customZoneField.getText().quoted(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Network&> (c);
                                        return stillEditing ({ { "flag", p.timeEditing }, { "Apply shown", p.applyTimeButton.isVisible() },
                                                               { "Cancel shown", p.cancelTimeButton.isVisible() },
                                                               { "Change hidden", ! p.changeTimeButton.isVisible() },
                                                               { "DNS editable", ! p.timeDnsField.isReadOnly() } }); } },
            { "General rename", "DSP", XEditingPage::XDialog::plain, 0,
              [] (juce::Component& c) { auto& p = dynamic_cast<General&> (c);
                                        xclick (p.modifyButton);
                                        p.nameField.setText ("Typed"); },
              [] (juce::Component& c) { return dynamic_cast<General&> (c).nameField.getText(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<General&> (c);
                                        return stillEditing ({ { "flag", p.renaming }, { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Apply caption", p.modifyButton.getButtonText() != XLabelText::XgetText (220) },
                                                               { "name editable", ! p.nameField.isReadOnly() } }); } },
            { "adapter General", "ZU-232", XEditingPage::XDialog::adapter, 0,
              [] (juce::Component& c) { auto& p = dynamic_cast<AdapterGeneral&> (c);
                                        xclick (p.modifyButton);
                                        p.nameField.setText ("Typed"); },
              [] (juce::Component& c) { return dynamic_cast<AdapterGeneral&> (c).nameField.getText(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<AdapterGeneral&> (c);
                                        return stillEditing ({ { "flag", p.editing }, { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Apply caption", p.modifyButton.getButtonText() != XLabelText::XgetText (220) },
                                                               { "name editable", ! p.nameField.isReadOnly() } }); } },
            { "adapter Network", "ZU-232", XEditingPage::XDialog::adapter, 1,
              [] (juce::Component& c) { auto& p = dynamic_cast<AdapterNetwork&> (c);
                                        xclick (p.changeButton);
                                        p.ipField.setText ("10.77.0.97");
                                        p.portField.setText ("4002"); },
              [] (juce::Component& c) { auto& p = dynamic_cast<AdapterNetwork&> (c);
                                        return p.ipField.getText() + "|" + p.portField.getText() + "|" + p.maskField.getText() + "|"
                                               + p.gatewayField.getText(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<AdapterNetwork&> (c);
                                        return stillEditing ({ { "flag", p.editing }, { "Apply shown", p.applyButton.isVisible() },
                                                               { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Change hidden", ! p.changeButton.isVisible() },
                                                               { "address editable", ! p.ipField.isReadOnly() } }); } },
            { "adapter Serial Interface", "ZU-232", XEditingPage::XDialog::adapter, 2,
              [] (juce::Component& c) { auto& p = dynamic_cast<Serial&> (c);
                                        xclick (p.modifyButton);
                                        xpick (p.baudList, 9601);
                                        xpick (p.parityList, 25);
                                        p.targetIPField.setText ("10.77.0.96"); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Serial&> (c);
                                        return p.modeList.getText() + "|" + p.baudList.getText() + "|" + p.dataList.getText() + "|"
                                               + p.stopList.getText() + "|" + p.parityList.getText() + "|" + p.targetIPField.getText()
                                               + ":" + p.targetPortField.getText(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Serial&> (c);
                                        return stillEditing ({ { "flag", p.editing }, { "Apply shown", p.applyButton.isVisible() },
                                                               { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Modify hidden", ! p.modifyButton.isVisible() },
                                                               { "target editable", ! p.targetIPField.isReadOnly() } }); } },
            { "forced Dante network", "DSP", XEditingPage::XDialog::forceDante, 4,
              [] (juce::Component& c) { auto& p = dynamic_cast<ForceDante&> (c);
                                        xclick (p.changeButton);
                                        p.ipField.setText ("10.77.0.99");
                                        p.dhcpSwitch.setToggleState (true, juce::sendNotificationSync); },
              [] (juce::Component& c) { auto& p = dynamic_cast<ForceDante&> (c);
                                        return p.ipField.getText() + "|" + p.maskField.getText() + "|" + p.gatewayField.getText()
                                               + "|DHCP " + onOff (p.dhcpSwitch.getToggleState()); },
              [] (juce::Component& c) { auto& p = dynamic_cast<ForceDante&> (c);
                                        return stillEditing ({ { "flag", p.editing }, { "Apply shown", p.applyButton.isVisible() },
                                                               { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Change hidden", ! p.changeButton.isVisible() } }); } },
            { "with-Dante Dante network", "DSP", XEditingPage::XDialog::withDante, 5,
              [] (juce::Component& c) { auto& p = dynamic_cast<DanteNetwork&> (c);
                                        xclick (p.changeButton);
                                        p.ipEditors[0].setText ("10.77.0.99");
                                        p.gatewayEditors[0].setText ("10.77.0.254");
                                        p.dhcpToggles[1].setToggleState (true, juce::sendNotificationSync); },
              [] (juce::Component& c) { auto& p = dynamic_cast<DanteNetwork&> (c);
                                        juce::StringArray interfaces;

                                        for (int i = 0; i < 2; ++i)
                                            interfaces.add (p.ipEditors[i].getText() + "|" + p.maskEditors[i].getText() + "|"
                                                            + p.gatewayEditors[i].getText() + "|DHCP " + onOff (p.dhcpToggles[i].getToggleState()));

                                        return interfaces.joinIntoString (", "); },
              [] (juce::Component& c) { auto& p = dynamic_cast<DanteNetwork&> (c);
                                        return stillEditing ({ { "flag", p.editing }, { "Apply shown", p.applyButton.isVisible() },
                                                               { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Change hidden", ! p.changeButton.isVisible() },
                                                               { "address editable", ! p.ipEditors[0].isReadOnly() } }); } },
            { "Bluetooth name", "KPL-IO-BT", XEditingPage::XDialog::plain, 3,
              [] (juce::Component& c) { auto& p = dynamic_cast<Bluetooth&> (c);
                                        xclick (p.modifyButton);
                                        p.nameField.setText ("Typed");
                                        p.pinField.setText ("9999");
                                        xpick (p.modeList, 2); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Bluetooth&> (c);
                                        return p.nameField.getText() + "|PIN " + p.pinField.getText() + "|" + p.modeList.getText()
                                               + "|" + p.profileList.getText(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Bluetooth&> (c);
                                        return stillEditing ({ { "flag", p.modifying }, { "Apply shown", p.applyButton.isVisible() },
                                                               { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Modify hidden", ! p.modifyButton.isVisible() },
                                                               { "name editable", ! p.nameField.isReadOnly() } }); } },
            { "USB name", "KPL-IO-USB", XEditingPage::XDialog::plain, 3,
              [] (juce::Component& c) { auto& p = dynamic_cast<USB&> (c);
                                        xclick (p.modifyButton);
                                        p.nameField.setText ("Typed");
                                        xpick (p.typeList, 3); },
              [] (juce::Component& c) { auto& p = dynamic_cast<USB&> (c);
                                        return p.nameField.getText() + "|" + p.typeList.getText(); },
              [] (juce::Component& c) { auto& p = dynamic_cast<USB&> (c);
                                        return stillEditing ({ { "flag", p.modifying }, { "Apply shown", p.applyButton.isVisible() },
                                                               { "Cancel shown", p.cancelButton.isVisible() },
                                                               { "Modify hidden", ! p.modifyButton.isVisible() },
                                                               { "name editable", ! p.nameField.isReadOnly() } }); } },
            { "amplifier names", "AUREL-AMP", XEditingPage::XDialog::plain, 3,
              [] (juce::Component& c) { auto& p = dynamic_cast<Amplifier&> (c);
                                        xclick (p.modifyButtons[2]);
                                        p.nameFields[2].setText ("Typed"); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Amplifier&> (c);
                                        juce::StringArray names;

                                        for (auto& field : p.nameFields)
                                            names.add (field.getText());

                                        return names.joinIntoString ("|"); },
              [] (juce::Component& c) { auto& p = dynamic_cast<Amplifier&> (c);
                                        return stillEditing ({ { "flag", p.editingRow != 0 }, { "Apply shown", p.applyButtons[2].isVisible() },
                                                               { "Cancel shown", p.cancelButtons[2].isVisible() },
                                                               { "Modify hidden", ! p.modifyButtons[2].isVisible() },
                                                               { "name editable", ! p.nameFields[2].isReadOnly() } }); } },
        };
    }
}

TEST_F (XDeviceSetupDialogTest, AGoneDevicesPagesTakeBackWhatWasTypedAndOfferNothing)
{
    // Every page that edits, being edited when its device goes: while it is shown, or after
    // the user changed tabs (leaving the page drops its device, and the page can no longer
    // read it once it is gone). Either way it shows what the device reported, not what was
    // typed and never sent, it is out of its editing, and nothing on it can act.
    XDeviceSetupDialogs::XinstallOpeners();     // the real Dante pages in the with-Dante dialog

    for (const auto& row : everyEditingPage())
    {
        for (const bool tabChange : { false, true })
        {
            SCOPED_TRACE (juce::String (row.name) + (tabChange ? ", left for another tab first" : ", shown"));
            const bool adapter = row.dialog == XEditingPage::XDialog::adapter;
            const bool wall = XDeviceSetupRules::XmodelScreenFor (row.model) != XDeviceSetupRules::XModelScreen::resource;
            XVirentolSetupDevice virentol (row.model);
            XWallSetupDevice wallDevice (row.model);
            XAdapterSetupDevice adapterDevice (row.model);

            // What the devices report, other than the defaults, so that a page emptied or
            // reset would show.
            const juce::uint8 danteIP[] = { 10, 77, 0, 74 }, danteMask[] = { 255, 255, 255, 0 }, danteGateway[] = { 10, 77, 0, 1 };
            std::memcpy (virentol.identity->dante1IP, danteIP, 4);
            std::memcpy (virentol.identity->dante1Subnet, danteMask, 4);
            std::memcpy (virentol.identity->dante1Gateway, danteGateway, 4);
            virentol.identity->dante1DHCP = 0;
            const juce::uint8 dns[] = { 10, 77, 0, 2 };
            std::memcpy (virentol.identity->dnsIP, dns, 4);
            virentol.identity->dhcp = false;
            wallDevice.identity->bluetoothBroadcastName = "Lobby";
            wallDevice.identity->bluetoothPinCode = "1234";
            wallDevice.identity->usbName = "Desk";
            wallDevice.identity->usbID = 1;

            for (int k = 0; k < XDeviceSetupAurelAmpScreen::C_numRows; ++k)
                wallDevice.identity->ampNames[k] = "Zone " + juce::String (k);

            adapterDevice.identity->mode = 1;
            adapterDevice.identity->devicePort = 4001;
            const juce::uint8 target[] = { 10, 77, 0, 50 };
            std::memcpy (adapterDevice.identity->targetIP, target, 4);
            adapterDevice.identity->targetPort = 5000;

            XPhysicalDevice* device = adapter ? (XPhysicalDevice*) adapterDevice.device.get()
                                    : wall ? (XPhysicalDevice*) wallDevice.device.get() : virentol.device.get();
            virentol.setOnline (true);
            wallDevice.setOnline (true);
            adapterDevice.setOnline (true);

            // The with-Dante dialog's device carries a paired Dante module with two interfaces,
            // the first with the same settings; its Dante pages read the device through it.
            const bool withDante = row.dialog == XEditingPage::XDialog::withDante;
            juce::ReferenceCountedObjectPtr<XDanteDeviceProxy> module;

            if (withDante)
            {
                auto* danteID = new XDanteDeviceID();
                danteID->deviceID = 4001;
                danteID->name = "Module";
                danteID->numInterfaces = 2;
                const juce::uint8 secondIP[] = { 10, 77, 1, 74 }, secondGateway[] = { 10, 77, 1, 1 };
                std::memcpy (danteID->interfaceIP[0], danteIP, 4);
                std::memcpy (danteID->interfaceSubnet[0], danteMask, 4);
                std::memcpy (danteID->interfaceGateway[0], danteGateway, 4);
                std::memcpy (danteID->interfaceIP[1], secondIP, 4);
                std::memcpy (danteID->interfaceSubnet[1], danteMask, 4);
                std::memcpy (danteID->interfaceGateway[1], secondGateway, 4);
                module = new XDanteDeviceProxy (danteID);
                virentol.device->XsetDanteAuxDeviceProxy (module.get());
            }

            XDeviceSetupTabbedDialog* dialog = row.dialog == XEditingPage::XDialog::forceDante
                                                 ? (XDeviceSetupTabbedDialog*) XDeviceForceDanteSetupDialog::XgetInstance()
                                             : withDante ? (XDeviceSetupTabbedDialog*) XDeviceWithDanteSetupDialog::XgetInstance()
                                             : adapter ? (XDeviceSetupTabbedDialog*) XIP232DeviceSetupDialog::XgetInstance()
                                                       : XDeviceSetupDialog::XgetInstance();
            dialog->XsetupDevice (device);
            dialog->setCurrentTabIndex (row.tab);
            auto* page = dialog->XgetPageComponent (row.tab);
            ASSERT_NE (page, nullptr);

            if (auto* dantePage = dynamic_cast<XDanteDeviceSetupScreen*> (page))
            {
                ASSERT_NE (dantePage->XgetDevice(), nullptr);
                ASSERT_EQ (dantePage->XgetPhysicalDevice(), device);
            }
            else
            {
                ASSERT_EQ (dynamic_cast<XDeviceSetupScreen&> (*page).XgetDevice(), device);
            }

            const auto reported = row.shown (*page);
            row.edit (*page);
            ASSERT_NE (row.shown (*page), reported) << "typed over what the device reported";
            ASSERT_FALSE (row.editing (*page).isEmpty()) << "editing";

            if (tabChange)
                dialog->setCurrentTabIndex (row.tab == 0 ? 1 : 0);

            if (adapter)
                adapterDevice.device.reset();
            else if (wall)
                wallDevice.device.reset();
            else
                virentol.device.reset();

            // Back on the page, under the notice that its device is gone.
            dialog->setCurrentTabIndex (row.tab);
            EXPECT_TRUE (dialog->XisShowingDeviceGone());
            EXPECT_EQ (row.shown (*page), reported) << "what was typed was never sent";
            EXPECT_EQ (row.editing (*page).joinIntoString (", "), "") << "still editing";
            EXPECT_FALSE (page->isEnabled());
            EXPECT_EQ (boxes.messages.joinIntoString ("|"), "") << "leaving the editing asks nothing";
            EXPECT_TRUE (virentol.proxy->commands().isEmpty());
            EXPECT_TRUE (adapterDevice.proxy->commands().isEmpty());
            dialog->XpressDone();
            boxes.messages.clear();
        }
    }

    // The Network page's "Apply" reached anyway with its device gone says that nothing was
    // sent and shows no typed address.
    auto* dialog = XDeviceSetupDialog::XgetInstance();
    auto& network = *dialog->networkScreen;
    XVirentolSetupDevice device ("DSP-1");
    device.setOnline (true);
    dialog->XsetupDevice (device.device.get());
    dialog->setCurrentTabIndex (1);
    xclick (network.changeNetworkButton);
    network.ipField.setText ("10.77.0.99");
    device.device.reset();
    network.ipField.setText ("10.77.0.98");
    EXPECT_FALSE (network.XapplyNetworkSetup());
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Fail to set device IP to physical device. Please retry.");
    EXPECT_EQ (network.ipField.getText(), "10.77.0.20");
    EXPECT_FALSE (network.networkEditing);
    EXPECT_TRUE (device.proxy->commands().isEmpty());
}

TEST_F (XDeviceSetupDialogTest, TheModelPagesOfAGoneDeviceKeepTheirCaptionsAndAreDisabled)
{
    // The Bluetooth, USB and amplifier pages, shown when their device goes, then every page.
    for (const char* model : { "KPL-IO-BT", "KPL-IO-USB", "AUREL-AMP" })
    {
        SCOPED_TRACE (model);
        XWallSetupDevice device (model);
        device.setOnline (true);
        auto* dialog = XDeviceSetupDialog::XgetInstance();
        dialog->XsetupDevice (device.device.get());
        dialog->setCurrentTabIndex (3);
        auto* page = dialog->XgetModelScreen();
        ASSERT_EQ (page->XgetDevice(), device.device.get());

        const auto painted = [page]
        {
            juce::Image image (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
            juce::Graphics g (image);
            page->paint (g);
            return image;
        };

        const auto before = painted();
        device.device.reset();
        EXPECT_EQ (xshowAndPaintEveryPage (*dialog), 4);
        dialog->setCurrentTabIndex (3);
        EXPECT_FALSE (page->isEnabled());

        // The page's own drawing (frames and captions) stays as it was beside its widgets.
        const auto after = painted();
        int differing = 0;

        for (int y = 0; y < juce::jmin (before.getHeight(), after.getHeight()); y += 2)
            for (int x = 0; x < juce::jmin (before.getWidth(), after.getWidth()); x += 2)
                differing += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
        dialog->XpressDone();
    }
}

TEST_F (XDeviceSetupDialogTest, TheGoneNoticeFitsInEveryLanguageAtTheSmallestWidth)
{
    const int languages[] = { 0, 1, 2, 3, 5, 6 };     // English, both Chinese, German, French, Spanish
    const auto english = XLiteral::XgetText (521);

    for (const int language : languages)
    {
        for (const int width : { 600, 400 })
        {
            SCOPED_TRACE (juce::String (language) + " at " + juce::String (width));
            XLanguageScope scope (language);
            XLookAndFeel lookAndFeel;
            XLogCapture log;        // the look-and-feel reports a text that does not fit (debug level)
            XAdapterSetupDevice adapter ("ZU-232");
            auto* dialog = XIP232DeviceSetupDialog::XgetInstance();
            dialog->setLookAndFeel (&lookAndFeel);
            dialog->setSize (width, 500);
            dialog->XsetupAdapter (adapter.device.get());
            adapter.device.reset();

            const auto& notice = dialog->goneNotice;
            ASSERT_TRUE (notice.isVisible());
            EXPECT_EQ (notice.getText(), XLiteral::XgetText (521));
            EXPECT_TRUE (language == 0 || notice.getText() != english) << "translated";
            const auto area = notice.getBorderSize().subtractedFrom (notice.getLocalBounds());
            const auto font = notice.getFont();
            EXPECT_TRUE (XLookAndFeel::XtextFits (notice.getText(), font, (float) area.getWidth(), (float) area.getHeight(),
                                                  juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()))))
                << notice.getText() << " in " << area.getWidth() << " x " << area.getHeight();
            EXPECT_LE (notice.getRight(), dialog->getWidth());
            EXPECT_GT (dialog->getTabContentComponent (0)->getHeight(), 100) << "the page keeps its room";

            // Drawn as the program draws it, kept for people to look at.
            const auto picture = dialog->createComponentSnapshot (dialog->getLocalBounds());
            auto folder = HVTest::XgetArtefactFolder().getChildFile ("device-setup");
            folder.createDirectory();
            auto file = folder.getChildFile ("gone-notice-" + juce::String (language) + "-" + juce::String (width) + ".png");
            file.deleteFile();
            {
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (picture, out);
            }
            EXPECT_TRUE (log.XcontainsLine ("XSetupDialogFrame: notice shown: " + notice.getText()));
            EXPECT_FALSE (log.XcontainsLine ("text does not fit: \"" + notice.getText().substring (0, 12))) << log.XgetText();
            dialog->setLookAndFeel (nullptr);
            XIP232DeviceSetupDialog::XdeleteInstance();
        }
    }
}

TEST_F (XDeviceSetupDialogTest, DanteTabsFrameTheDantePagesAndForceDanteHasFiveTabs)
{
    auto* withDante = XDeviceWithDanteSetupDialog::XgetInstance();
    XWallSetupDevice usb ("KPL-IO-USB");
    withDante->XsetupDevice (usb.device.get());
    EXPECT_EQ (withDante->getNumTabs(), 8);
    EXPECT_EQ (tabTitles (*withDante), "General|Network|Device Option Configuration|USB Config|Dante|Dante Network Setup|Dante Config|Dante Channel Setup");
    ASSERT_NE (withDante->XgetDanteDetailDevice(), nullptr);

    // Without the Dante pages installed, a Dante tab logs that it is not there.
    XLogCapture log;
    withDante->setCurrentTabIndex (5);
    EXPECT_TRUE (log.XcontainsLine ("is not available"));
    withDante->XpressDone();
    EXPECT_EQ (withDante->XgetDanteDetailDevice(), nullptr);

    auto* force = XDeviceForceDanteSetupDialog::XgetInstance();
    EXPECT_EQ (tabTitles (*force), "General|Network|Device Option Configuration|Resource Usage|Dante Network Setup");
}

TEST_F (XDeviceSetupDialogTest, WithoutAnOpenerTheTileLogsThatTheDialogIsNotAvailable)
{
    XDeviceSetupOpener::XsetOpener ({});
    XVirentolSetupDevice device ("DSP-1");
    XLogCapture log;
    EXPECT_FALSE (XDeviceSetupOpener::XopenSetup (device.device.get(), XDeviceSetupOpener::XKind::device, "tile"));
    EXPECT_TRUE (log.XcontainsLine ("not available"));
    EXPECT_TRUE (dialogs.shown.isEmpty());
}

//==============================================================================
TEST_F (XDeviceSetupDialogTest, AnAddressOnAnotherSegmentSendsNothingAndAGoodOneReportsTheDevicesAnswer)
{
    XVirentolSetupDevice device ("DSP-1");
    device.setOnline (true);
    XDeviceSetupNetworkScreen screen;
    screen.setSize (576, 400);
    screen.XactivateScreen (device.device.get());
    screen.changeNetworkButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    screen.dhcpSwitch.setToggleState (false, juce::dontSendNotification);
    screen.ipField.setText ("10.0.0.5");
    screen.maskField.setText ("255.255.255.0");
    screen.gatewayField.setText ("10.0.1.1");
    EXPECT_FALSE (screen.XapplyNetworkSetup());
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "IP and gateway need to be on the same network segment. Please fix the issue and try again.");
    EXPECT_TRUE (screen.networkEditing);
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_TRUE (device.proxy->commands().isEmpty());

    // A bad field stops the checks and leaves the editing without sending.
    boxes.messages.clear();
    screen.ipField.setText ("10.0.0.256");
    EXPECT_FALSE (screen.XapplyNetworkSetup());
    EXPECT_EQ (boxes.messages[0], "Invalid IP address format. Please retry.");
    EXPECT_EQ (screen.ipField.getText(), "10.77.0.20");
    EXPECT_FALSE (screen.networkEditing);

    // The device refuses: the failure text, not the success one.
    boxes.messages.clear();
    device.proxy->result = false;
    screen.ipField.setText ("10.77.0.30");
    screen.gatewayField.setText ("10.77.0.1");
    EXPECT_TRUE (screen.XapplyNetworkSetup());
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Fail to set device IP to physical device. Please retry.");

    boxes.messages.clear();
    device.proxy->result = true;
    screen.ipField.setText ("10.77.0.30");
    screen.dhcpSwitch.setToggleState (true, juce::dontSendNotification);
    screen.gatewayField.setText ("10.0.1.1");       // DHCP on: no segment check
    EXPECT_TRUE (screen.XapplyNetworkSetup());
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Device IP setup successful.");

    const auto sent = device.proxy->commands();
    ASSERT_EQ (sent.size(), 2);
    EXPECT_EQ (sent[1].command, (int) XProxyCommandSetDeviceEthernet);
    auto* record = dynamic_cast<XQueltaNetworkConfig*> (sent[1].arguments[0].getObject());
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->ip[3], 30);
    EXPECT_TRUE (record->dhcp);
    // A fresh record per send.
    EXPECT_NE (sent[0].arguments[0].getObject(), sent[1].arguments[0].getObject());
}

namespace
{
    /** The device's report from another address (the call the managers make for every report
        of a known device): the proxy takes it as it stands. */
    template <typename SetupDevice>
    void xreportAt (SetupDevice& device, int lastOctet, int gatewayLastOctet = 1)
    {
        using Identity = std::remove_pointer_t<decltype (device.identity)>;
        Identity report;
        {
            const juce::ScopedLock scope (device.proxy->XgetIdentityLock());
            report.XcopyFromIDObject (device.proxy->XgetDeviceID(), false);
        }
        const juce::uint8 ip[] = { 10, 77, 0, (juce::uint8) lastOctet };
        report.XsetDeviceIP (ip);
        report.gateway[3] = (juce::uint8) gatewayLastOctet;
        device.proxy->XcheckAndUpdateDeviceID (&report);
    }

    /** Runs test with a discovered, online device of each family that allows network setup. */
    template <typename Test>
    void xforEachFamily (Test&& test)
    {
        {
            SCOPED_TRACE ("Virentol");
            XVirentolSetupDevice device ("VIRENTOL-A0808");
            device.setOnline (true);
            test (device);
        }
        {
            SCOPED_TRACE ("Devozi");
            XDevoziSetupDevice device ("DEVOZI-TL1616");
            device.setOnline (true);
            test (device);
        }
    }

    const juce::String C_changedWhileEdited ("The device's network settings changed while they were being edited, so nothing was sent.");
}

// A device that moves while it stays online (a new lease, a swap) is shown where it lives now by
// its tile and by a setup dialog's Network page open on it, within the message loop's next pass;
// the same when it answers at its former address again.
TEST_F (XDeviceSetupDialogTest, AMovedDevicesTileAndOpenNetworkPageShowWhereItLivesNow)
{
    xforEachFamily ([&] (auto& device)
    {
        device.model.networkViewObjectID = 410000;      // the plain device tile
        auto tile = XmakeTile (*device.device);
        ASSERT_NE (tile, nullptr);
        XDeviceSetupNetworkScreen screen;
        screen.setSize (576, 400);
        screen.XactivateScreen (device.device.get());
        EXPECT_EQ (screen.ipField.getText(), juce::String ("10.77.0.20"));
        const auto tileAddress = [&] { return tile->XgetShownAddress().upToFirstOccurrenceOf (" ", false, false); };
        EXPECT_EQ (tileAddress(), juce::String ("10.77.0.20"));

        const struct { const char* what; int address, gateway; } moves[] =
        {
            { "moved to .21 with another gateway", 21, 254 },
            { "back at its former address",        20, 1 },
        };

        for (const auto& move : moves)
        {
            SCOPED_TRACE (move.what);
            xreportAt (device, move.address, move.gateway);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            const auto address = "10.77.0." + juce::String (move.address);
            EXPECT_EQ (tileAddress(), address);
            EXPECT_EQ (screen.ipField.getText(), address);
            EXPECT_EQ (screen.gatewayField.getText(), "10.77.0." + juce::String (move.gateway));
        }

        screen.XdeActivateScreen();
    });
}

// "Change Network Configuration" starts from what the device reports, not from what the fields
// still hold; an edit begun before the device moved, applied after, sends nothing (the typed
// address would send the device back where it was) and says so; the page then shows the
// device's settings, and an edit begun after the move sends them.
TEST_F (XDeviceSetupDialogTest, AnEditBegunBeforeTheDeviceMovedSendsNothingStale)
{
    xforEachFamily ([&] (auto& device)
    {
        boxes.messages.clear();
        XDeviceSetupNetworkScreen screen;
        screen.setSize (576, 400);
        screen.XactivateScreen (device.device.get());

        screen.ipField.setText ("10.77.0.99", false);       // what a page left behind would show
        xclick (screen.changeNetworkButton);
        ASSERT_TRUE (screen.networkEditing);
        EXPECT_EQ (screen.ipField.getText(), juce::String ("10.77.0.20"));

        screen.gatewayField.setText ("10.77.0.254");
        xreportAt (device, 21);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (screen.gatewayField.getText(), juce::String ("10.77.0.254"));   // what is typed stays while editing

        EXPECT_FALSE (screen.XapplyNetworkSetup());
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        EXPECT_TRUE (device.proxy->commands().isEmpty());
        ASSERT_EQ (boxes.messages.size(), 1);
        EXPECT_TRUE (boxes.messages[0].startsWith (C_changedWhileEdited)) << boxes.messages[0];
        EXPECT_FALSE (screen.networkEditing);
        EXPECT_TRUE (screen.changeNetworkButton.isVisible());
        EXPECT_EQ (screen.ipField.getText(), juce::String ("10.77.0.21"));
        EXPECT_EQ (screen.gatewayField.getText(), juce::String ("10.77.0.1"));

        // Begun after the move, the edit goes to the device with its own address.
        boxes.messages.clear();
        xclick (screen.changeNetworkButton);
        screen.gatewayField.setText ("10.77.0.254");
        EXPECT_TRUE (screen.XapplyNetworkSetup());
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        const auto sent = device.proxy->commands();
        ASSERT_EQ (sent.size(), 1);
        auto* record = dynamic_cast<XQueltaNetworkConfig*> (sent[0].arguments[0].getObject());
        ASSERT_NE (record, nullptr);
        EXPECT_EQ (record->ip[3], 21);
        EXPECT_EQ (record->gateway[3], 254);
        EXPECT_EQ (boxes.messages.joinIntoString ("|"), juce::String ("Device IP setup successful."));
        screen.XdeActivateScreen();
    });
}

TEST_F (XDeviceSetupDialogTest, TimeZoneOfTheDeviceSelectsTheFirstRowAndApplySendsDnsThenRule)
{
    XVirentolSetupDevice device ("DSP-1");
    device.identity->timeZone = "PST+08:00:00PDT+07:00:00";
    device.setOnline (true);
    XDeviceSetupNetworkScreen screen;
    screen.setSize (576, 400);
    screen.XactivateScreen (device.device.get());
    EXPECT_TRUE (screen.timeShown);
    EXPECT_EQ (screen.zoneList.getSelectedId(), 6);
    EXPECT_TRUE (screen.daylightSwitch.getToggleState());

    screen.changeTimeButton.triggerClick();
    screen.zoneList.setSelectedId (14, juce::sendNotificationSync);      // row 13, ">" kept
    screen.timeDnsField.setText ("10.77.0.1");
    EXPECT_TRUE (screen.XapplyTimeSetup());
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Timezone setup successful.");

    const auto sent = device.proxy->commands();
    ASSERT_EQ (sent.size(), 2);
    EXPECT_EQ (sent[0].command, (int) XProxyCommandSetDNS);
    EXPECT_EQ ((juce::int64) sent[0].arguments[0], (juce::int64) 0x0A4D0001);
    EXPECT_EQ (sent[1].command, (int) XProxyCommandSetTimeZone);
    EXPECT_EQ (sent[1].arguments[1].toString(), ">CST+06:00:00");

    // Leaving the page stops the clock poll.
    screen.XdeActivateScreen();
    EXPECT_FALSE (screen.XisClockPolling());
}

//==============================================================================
TEST_F (XDeviceSetupDialogTest, RenameAsksThenSendsAndReportsOnlyTheDevicesOwnResult)
{
    XVirentolSetupDevice device ("DSP-1");
    device.setOnline (true);
    XDeviceSetupGeneralScreen screen;
    screen.setSize (576, 400);
    screen.XactivateScreen (device.device.get());
    ASSERT_TRUE (screen.XbeginRename());

    screen.nameField.setText ("   ");
    screen.XapplyRename();
    EXPECT_EQ (boxes.messages[0], "Invalid Device Name. Name cannot be empty string or space. Please retry.");
    EXPECT_EQ (screen.nameField.getText(), "Dev-31");

    // The name of another listed device is refused before the question; nothing is sent.
    {
        XVirentolSetupDevice other ("DSP-1", 32);      // "Dev-32"
        const XListedDevice listed (other, 32);
        boxes.messages.clear();
        screen.XbeginRename();
        screen.nameField.setText ("Dev-32");
        screen.XapplyRename();
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Detected another device on the network with the same name. Please retry.");
        EXPECT_EQ (screen.nameField.getText(), "Dev-31");
        EXPECT_TRUE (device.proxy->commands().isEmpty());
    }

    boxes.messages.clear();
    device.proxy->result = false;
    screen.XbeginRename();
    screen.nameField.setText ("Hall");
    screen.XapplyRename();
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (boxes.messages.joinIntoString ("|"),
               "Will rename device to \"Hall\"\nDo you want to proceed?|Fail to set device name to physical device. Please retry.");
    EXPECT_EQ (screen.nameField.getText(), "Dev-31");

    boxes.messages.clear();
    device.proxy->result = true;
    screen.XbeginRename();
    screen.nameField.setText ("Hall");
    screen.XapplyRename();
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (boxes.messages[1], "Device name set successful.");
    const auto sent = device.proxy->commands();
    ASSERT_EQ (sent.size(), 2);
    EXPECT_EQ (sent[1].command, (int) XProxyCommandSetDeviceName);
    EXPECT_EQ (sent[1].arguments[0].toString(), "Hall");
}

TEST_F (XDeviceSetupDialogTest, TheLogFileSectionShowsWhereTheProxyReportsALogFileAndReadsItIntoTheChosenFile)
{
    XDevoziSetupDevice device ("DEVOZI-TL1616");
    device.setOnline (true);
    XDeviceSetupGeneralScreen screen;
    screen.setSize (576, 400);

    // Without a log file on the device: no section, the reset section follows the security one.
    screen.XactivateScreen (device.device.get());
    EXPECT_FALSE (screen.logShown);
    EXPECT_EQ (screen.logButton.getParentComponent(), nullptr);
    const int resetWithoutLog = screen.resetTop;

    device.proxy->logFileFlag = true;
    screen.XactivateScreen (device.device.get());
    ASSERT_TRUE (screen.logShown);
    EXPECT_EQ (screen.logButton.getParentComponent(), &screen);
    EXPECT_TRUE (screen.logButton.isVisible());
    EXPECT_TRUE (screen.logButton.isEnabled());
    EXPECT_EQ (screen.logButton.getButtonText(), "Log File");
    EXPECT_EQ (screen.logTop, resetWithoutLog);
    EXPECT_EQ (screen.resetTop, screen.logTop + 65);
    EXPECT_EQ (screen.logButton.getBounds(), juce::Rectangle<int> ((576 - 200) / 2, screen.logTop + 20, 200, 25));

    // Cancelled question or chooser: nothing is asked of the device.
    XScriptedFileChooser chooser;
    boxes.answer = false;
    screen.logButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    boxes.answer = true;
    screen.logButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (chooser.asked, juce::StringArray ({ "Select the file to save the diagnostic report.|*|save" }));
    ASSERT_EQ (boxes.messages.size(), 2);
    EXPECT_TRUE (boxes.messages[0].startsWith ("To download the latest diagnostic test report file from device.")) << boxes.messages[0];

    // A chosen file: command 43 with its full path, on the proxy's pool.
    const auto target = XmakeScratchFolder ("device-log").getChildFile ("device.log");
    chooser.answer = target;
    screen.logButton.triggerClick();
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) C_waitMs;
    while (device.proxy->commands().isEmpty() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    const auto sent = device.proxy->commands();
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0].command, (int) XProxyCommandReadLogFile);
    EXPECT_EQ (sent[0].arguments[0].toString(), target.getFullPathName());

    // Offline: the section stays, its button is disabled.
    device.setOnline (false);
    screen.XactivateScreen (device.device.get());
    EXPECT_TRUE (screen.logShown);
    EXPECT_FALSE (screen.logButton.isEnabled());

    // A device of the Virentol protocol has no log file to read.
    XVirentolSetupDevice virentol ("DSP-1");
    virentol.setOnline (true);
    screen.XactivateScreen (virentol.device.get());
    EXPECT_FALSE (screen.logShown);
    EXPECT_EQ (screen.logButton.getParentComponent(), nullptr);
}

TEST_F (XDeviceSetupDialogTest, APasswordOverEightBytesIsRefusedNotCutAndNeverLogged)
{
    XVirentolSetupDevice device ("DSP-1");
    device.setOnline (true);
    XDeviceSetupGeneralScreen screen;
    screen.XactivateScreen (device.device.get());
    XLogCapture log;

    boxes.input = "secret-pass";
    screen.XchangePassword();
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_TRUE (device.proxy->commands().isEmpty());
    EXPECT_EQ (boxes.messages.joinIntoString ("|"),
               "Please enter the device new password.|Please re-enter the device password to confirm.|Invalid Password. Please retry.");

    boxes.messages.clear();
    boxes.input = "abc";
    screen.XchangePassword();
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    const auto sent = device.proxy->commands();
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0].command, (int) XProxyCommandSetDevicePassword);
    EXPECT_EQ (sent[0].arguments[0].toString(), "ABC");
    EXPECT_FALSE (log.XcontainsLine ("ABC"));
    EXPECT_FALSE (log.XcontainsLine ("secret-pass"));
}

TEST_F (XDeviceSetupDialogTest, TwoDifferentNewPasswordsAreRefusedAndLetterCaseDoesNotCount)
{
    // Gives each password prompt its own entry, in order.
    struct XEntries : XScriptedMessageBoxes
    {
        bool XpresentTextInput (const juce::String&, const juce::String& message, juce::String& value, bool,
                                const juce::String&, const juce::String&) override
        {
            messages.add (message);
            value = entries[0];
            entries.remove (0);
            return true;
        }

        juce::StringArray entries;
    };

    struct Case { const char* first; const char* second; const char* sent; };
    const Case cases[] = { { "abcd", "abce", nullptr }, { "abcd", "", nullptr }, { "abcd", "ABCD", "ABCD" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.first) + "/" + c.second);
        XVirentolSetupDevice device ("DSP-1");
        device.setOnline (true);
        XDeviceSetupGeneralScreen screen;
        screen.XactivateScreen (device.device.get());
        XEntries entries;
        entries.entries = { c.first, c.second };
        screen.XchangePassword();
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        const auto sent = device.proxy->commands();

        if (c.sent == nullptr)
        {
            EXPECT_EQ (entries.messages.joinIntoString ("|"), "Please enter the device new password.|Please re-enter the device password "
                                                              "to confirm.|New password verification error. Please retry.");
            EXPECT_TRUE (sent.isEmpty());
        }
        else
        {
            ASSERT_EQ (sent.size(), 1);
            EXPECT_EQ (sent[0].command, (int) XProxyCommandSetDevicePassword);
            EXPECT_EQ (sent[0].arguments[0].toString(), c.sent);
        }
    }
}

namespace
{
    /** A Devozi processor proxy that says whether the device holds a diagnostic report. */
    class XReportingDSPProxy : public XDevoziDSPDeviceProxy
    {
    public:
        using XDevoziDSPDeviceProxy::XDevoziDSPDeviceProxy;
        bool XhasDiagnosticFile() const noexcept override  { return diagnosticReport.load(); }
        std::atomic<bool> diagnosticReport { false };
    };

    using XDSPSetupDevice = XSetupDevice<XReportingDSPProxy, XDevoziDSPPhysicalDevice, XDevoziDeviceID>;

    /** A wall device's identity pointed at a simulated Devozi device on the private network,
        which notes each value it is set to as "target=value" (" (text)" for a text set), in
        the order they arrive: what reached the device, whichever way the page sent it. */
    struct XWallDeviceOnTheWire
    {
        ~XWallDeviceOnTheWire()
        {
            link.XstopLink();
            XDevoziService::XresetForTesting();
        }

        /** Asserts (call with ASSERT_NO_FATAL_FAILURE). */
        void XstartFor (XWallSetupDevice& device, const char* address)
        {
            XDevoziService::XresetForTesting();
            link.requestHandler = [this] (QueltaDevoziCommandID command, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments,
                                          juce::MemoryBlock&)
            {
                if (command == QueltaDevoziCommandSet || command == QueltaDevoziCommandSetStr)
                {
                    const std::lock_guard<std::mutex> guard (lock);

                    for (const auto& segment : segments)
                        received.add (segment.first + "=" + segment.second.toString() + (command == QueltaDevoziCommandSetStr ? " (text)" : ""));
                }

                return false;       // the device answers as it does
            };
            ASSERT_NO_FATAL_FAILURE (link.XstartLink (address, 60000, 3000, 10));
            link.XfillIdentity (*device.identity, device.identity->deviceID);
            // The object ID the proxy manager gives a KPL I/O proxy, by which the physical
            // device knows its proxy's identity.
            device.proxy->objectID = (QueltaObjectID) 300013;
        }

        /** The sets received once count have arrived (bounded: a hang, not a speed), with the
            page's messages delivered meanwhile. */
        juce::StringArray XwaitFor (int count)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) C_waitMs;

            while (XgetReceived().size() < count && juce::Time::getMillisecondCounter() < end)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            return XgetReceived();
        }

        /** Passes when exactly these sets arrived, in this order. */
        ::testing::AssertionResult XhasReceived (const juce::StringArray& expected)
        {
            const auto got = XwaitFor (expected.size()).joinIntoString ("|");

            if (got == expected.joinIntoString ("|"))
                return ::testing::AssertionSuccess();

            return ::testing::AssertionFailure() << "the device got \"" << got.toStdString() << "\", not \""
                                                 << expected.joinIntoString ("|").toStdString() << "\"";
        }

        juce::StringArray XgetReceived() const
        {
            const std::lock_guard<std::mutex> guard (lock);
            return received;
        }

        HVTest::XSimulatedDevoziLink link;
        mutable std::mutex lock;
        juce::StringArray received;
    };

    /** The commands a proxy was asked for once at least count arrived (they run on its pool). */
    template <typename Proxy>
    juce::Array<XRecordedCommand> xwaitForCommands (XRecordingProxy<Proxy>& proxy, int count)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) C_waitMs;

        while (proxy.commands().size() < count && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return proxy.commands();
    }
}

TEST_F (XDeviceSetupDialogTest, GeneralSectionsShowByFamilyDefinitionFlagsAndWhatTheProxyReports)
{
    enum class Kind { virentol, processor };

    struct Case
    {
        const char* name;
        Kind kind;
        bool setPassword, remoteReset;
        const char* devicePassword;     // the local password stays empty: a device password makes the login invalid
        bool diagnosticReport;
        const char* serial;
        bool online;
        bool security, reset, diagnostic, modifyEnabled;
    };

    const Case cases[] =
    {
        { "both flags",                  Kind::virentol,  true,  true,  "",   false, "",   true,  true,  true,  false, true },
        { "neither flag",                Kind::virentol,  false, false, "",   false, "",   true,  false, false, false, true },
        { "login not valid",             Kind::virentol,  true,  true,  "AB", false, "",   true,  true,  false, false, false },
        { "processor with its report",   Kind::processor, true,  false, "",   true,  "S1", true,  true,  false, true,  true },
        { "processor without a report",  Kind::processor, false, true,  "",   false, "S1", true,  false, true,  false, true },
        { "offline",                     Kind::virentol,  true,  true,  "",   false, "",   false, true,  true,  false, false },
    };

    XDeviceSetupGeneralScreen screen;
    screen.setSize (576, 400);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::unique_ptr<XVirentolSetupDevice> virentol;
        std::unique_ptr<XDSPSetupDevice> processor;
        XPhysicalDevice* device = nullptr;
        XDevoziDeviceDefinition* definition = nullptr;

        if (c.kind == Kind::virentol)
        {
            virentol = std::make_unique<XVirentolSetupDevice> ("DSP-1");
            virentol->identity->devicePassword = c.devicePassword;
            virentol->setOnline (c.online);
            device = virentol->device.get();
            definition = &virentol->definition;
        }
        else
        {
            processor = std::make_unique<XDSPSetupDevice> ("DEVOZI-TL1616");
            processor->identity->devicePassword = c.devicePassword;
            processor->identity->serialNumber = c.serial;
            processor->proxy->diagnosticReport = c.diagnosticReport;
            processor->setOnline (c.online);
            device = processor.get()->device.get();
            definition = &processor->definition;
        }

        definition->setPassword = c.setPassword;
        definition->remoteReset = c.remoteReset;
        screen.XactivateScreen (device);

        EXPECT_TRUE (screen.nameShown);
        EXPECT_TRUE (screen.identityShown);
        EXPECT_EQ (screen.securityShown, c.security);
        EXPECT_EQ (screen.resetShown, c.reset);
        EXPECT_EQ (screen.diagnosticShown, c.diagnostic);
        EXPECT_FALSE (screen.backupButton.isVisible()) << "the project backup is never offered";
        EXPECT_EQ (screen.modifyButton.isEnabled(), c.modifyEnabled);

        // The sections stack from the top, 65 pixels each below the identity box.
        const int identityHeight = juce::String (c.serial).isNotEmpty() ? 130 : 105;
        EXPECT_EQ (screen.identityHeight, identityHeight);
        EXPECT_EQ (screen.identityTop, 75);
        int y = 75 + identityHeight + 10;
        EXPECT_EQ (screen.securityTop, y);
        y += c.security ? 65 : 0;
        EXPECT_EQ (screen.diagnosticTop, y);
        y += c.diagnostic ? 65 : 0;
        EXPECT_EQ (screen.resetTop, y);
        y += c.reset ? 65 : 0;
        EXPECT_EQ (screen.getHeight(), y);

        // A shown section's button works while the device is online; one not shown is out and off.
        const std::pair<juce::Button*, bool> buttons[] = { { &screen.passwordButton, c.security },
                                                           { &screen.rebootButton, c.reset },
                                                           { &screen.diagnosticButton, c.diagnostic } };

        for (const auto& [button, shown] : buttons)
        {
            EXPECT_EQ (button->getParentComponent() == &screen, shown) << button->getButtonText();

            if (button != &screen.passwordButton || shown)
                EXPECT_EQ (button->isEnabled(), shown && c.online) << button->getButtonText();
        }

        screen.XdeActivateScreen();
    }

    screen.XactivateScreen (nullptr);
    EXPECT_FALSE (screen.nameShown || screen.identityShown || screen.securityShown || screen.resetShown || screen.diagnosticShown);
    EXPECT_EQ (screen.getHeight(), 10);
}

TEST_F (XDeviceSetupDialogTest, RebootAsksWithTheDevicesNameAndSendsTheResetOnlyOnOk)
{
    XVirentolSetupDevice device ("DSP-1");
    device.setOnline (true);
    XDeviceSetupGeneralScreen screen;
    screen.setSize (576, 400);
    screen.XactivateScreen (device.device.get());
    ASSERT_TRUE (screen.resetShown);

    boxes.answer = false;
    xclick (screen.rebootButton);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (device.proxy->commands().isEmpty());
    ASSERT_EQ (boxes.messages.size(), 1);
    EXPECT_EQ (boxes.messages[0], "This will remotely reboot the device : Dev-31\nIt will not affect any user data or Ethernet settings.\n"
                                  "\nDo you want to proceed?");

    boxes.answer = true;
    xclick (screen.rebootButton);
    const auto sent = xwaitForCommands (*device.proxy, 1);
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0].command, (int) XProxyCommandRemoteReset);
    EXPECT_TRUE (sent[0].arguments.isEmpty());
}

TEST_F (XDeviceSetupDialogTest, PasswordActionsCheckTheCurrentPasswordInUpperCaseFirst)
{
    XVirentolSetupDevice device ("DSP-1");
    device.identity->devicePassword = "ABCD";
    device.identity->localPassword = "ABCD";
    device.setOnline (true);
    XDeviceSetupGeneralScreen screen;
    screen.setSize (576, 400);
    screen.XactivateScreen (device.device.get());
    ASSERT_TRUE (screen.hasPassword);
    EXPECT_EQ (screen.passwordButton.getButtonText(), "Change Password");
    EXPECT_TRUE (screen.clearPasswordButton.isEnabled());

    // A wrong current password ends either action before anything is asked or sent.
    for (auto* button : { &screen.clearPasswordButton, &screen.passwordButton })
    {
        boxes.messages.clear();
        boxes.input = "abce";
        xclick (*button);
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Please enter the device password.|Invalid Password. Please retry.")
            << button->getButtonText();
    }

    EXPECT_TRUE (device.proxy->commands().isEmpty());

    // The stored password typed in lower case passes; clearing sends the empty password and
    // logs in with it.
    boxes.messages.clear();
    boxes.input = "abcd";
    xclick (screen.clearPasswordButton);
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (boxes.messages.joinIntoString ("|"),
               "Please enter the device password.|Are you sure you want to clear the password?|Password has been cleared for device.");
    auto sent = device.proxy->commands();
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0].command, (int) XProxyCommandSetDevicePassword);
    EXPECT_EQ (sent[0].arguments[0].toString(), "");
    EXPECT_EQ (device.identity->localPassword, "");

    // A refused send reports the failure, whatever the login would say.
    boxes.messages.clear();
    device.proxy->result = false;
    xclick (screen.clearPasswordButton);
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (boxes.messages[boxes.messages.size() - 1], "Password set failed. Please retry.");
}

TEST_F (XDeviceSetupDialogTest, TheDiagnosticReportGoesIntoTheChosenFileThroughCommand31)
{
    XDSPSetupDevice device ("DEVOZI-TL1616");
    device.proxy->diagnosticReport = true;
    device.setOnline (true);
    XDeviceSetupGeneralScreen screen;
    screen.setSize (576, 400);
    screen.XactivateScreen (device.device.get());
    ASSERT_TRUE (screen.diagnosticShown);
    EXPECT_EQ (screen.diagnosticButton.getBounds(), juce::Rectangle<int> ((576 - 200) / 2, screen.diagnosticTop + 20, 200, 25));

    XScriptedFileChooser chooser;
    boxes.answer = false;
    xclick (screen.diagnosticButton);
    EXPECT_TRUE (chooser.asked.isEmpty()) << "a cancelled question opens no chooser";

    boxes.answer = true;
    xclick (screen.diagnosticButton);
    EXPECT_EQ (chooser.asked, juce::StringArray ({ "Select the file to save the diagnostic report.|*|save" }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (device.proxy->commands().isEmpty()) << "a cancelled chooser sends nothing";

    const auto folder = XmakeScratchFolder ("diagnostic-report");
    chooser.answer = folder.getChildFile ("report.txt");
    xclick (screen.diagnosticButton);
    const auto sent = xwaitForCommands (*device.proxy, 1);
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0].command, (int) XProxyCommandReadDiagnosticReport);
    EXPECT_EQ (sent[0].arguments[0].toString(), chooser.answer.getFullPathName());
    EXPECT_EQ (XSystemSetting::C_Singleton.lastUsedFolder, folder) << "the next chooser starts where this one ended";
    EXPECT_TRUE (boxes.messages[0].startsWith ("To download the latest diagnostic test report file from device."));
}

//==============================================================================
// Each core's figures in their own row and column; a device of another family gets the red
// notice instead of the figures.
TEST_F (XDeviceSetupDialogTest, ResourceRowsShowEachCoresMemoryAndOtherFamiliesTheRedNotice)
{
    XDSPSetupDevice dsp ("DSP-1");
    const int reported[] = { 11, 12, 21, 22, 31, 32 };     // data, program, external memory; core 1, core 2
    std::copy (std::begin (reported), std::end (reported), dsp.identity->resourceFigures);
    dsp.setOnline (true);
    XDeviceSetupResourceScreen screen;
    screen.setSize (576, 310);

    const auto shownAt = [&screen] (int x, int y) -> juce::String
    {
        for (auto& value : screen.values)
            if (value.isVisible() && value.getPosition() == juce::Point<int> (x, y))
                return value.getText();

        return "(nothing)";
    };

    // Red pixels where the notice is written.
    const auto redInNotice = [&screen]
    {
        const auto image = screen.createComponentSnapshot (screen.getLocalBounds(), true, 1.0f);
        int red = 0;

        for (int y = 22; y < 37; ++y)
            for (int x = 55; x < 455; ++x)
                if (const auto p = image.getPixelAt (x, y); p.getRed() > 180 && p.getGreen() < 80 && p.getBlue() < 80)
                    ++red;

        return red;
    };

    const int c2 = (576 - 245) / 2 + 245;
    struct Row { int y; const char* core1; const char* core2; };
    const Row rows[] = { { 185, "11", "12" }, { 210, "21", "22" }, { 235, "31", "32" } };

    XDevoziSetupDevice other ("DEVOZI-TL1616");

    for (int showing = 0; showing < 2; ++showing)      // and again after another family's device
    {
        SCOPED_TRACE (showing);
        screen.XactivateScreen (dsp.device.get());

        for (const auto& row : rows)
        {
            EXPECT_EQ (shownAt (245, row.y), row.core1) << row.y;
            EXPECT_EQ (shownAt (c2, row.y), row.core2) << row.y;
        }

        EXPECT_EQ (redInNotice(), 0);

        screen.XactivateScreen (other.device.get());
        EXPECT_GT (redInNotice(), 20);

        for (auto& value : screen.values)
            EXPECT_FALSE (value.isVisible());
    }

    // Each showing of the online processor asked it for its figures.
    const auto numbers = xwaitForCommands (*dsp.proxy, 2);
    EXPECT_EQ (std::count_if (numbers.begin(), numbers.end(), [] (const XRecordedCommand& c)
                              { return c.command == (int) XProxyCommandReadResourceInfo; }), 2);
    screen.XdeActivateScreen();
}

TEST_F (XDeviceSetupDialogTest, ResourceAndCardPagesShowWhatTheDeviceReportsBounded)
{
    XWallSetupDevice device ("DSP-88");
    device.identity->resourceFigures[6] = -5;
    device.identity->resourceFigures[7] = 3;
    XDeviceSetupResourceScreen resources;
    resources.setSize (576, 300);
    resources.XactivateScreen (device.device.get());
    EXPECT_EQ (resources.values[0].getText(), "-5C");
    EXPECT_EQ (resources.values[1].getText(), "3");

    device.definition.slotsConfigurable = true;
    device.definition.slotCount = 99;           // hostile: the pages handle 24
    device.definition.danteOptionAvailable = true;
    device.identity->slotCardDefinitions[1] = 123456;   // no such card
    // The card's name comes from the definition the proxy found for the reported type code,
    // not from the code itself.
    XaddDeviceTestDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="600011" NAME="CARD_IN_2"><IO G_3_T_4_IN="2"/></DEFINITION>)");
    device.identity->slotCardTypes[2] = 5;
    device.identity->slotCardDefinitions[2] = 600011;
    device.identity->slotVersions[2] = "1.2";
    device.identity->slotCardTypes[3] = 600011;         // a code that happens to be a definition ID
    XDeviceSetupCardConfigScreen cards;
    cards.setSize (576, 300);
    cards.XactivateScreen (device.device.get());
    EXPECT_EQ (cards.slotCount, 24);
    EXPECT_EQ (cards.cardFields[0].getText(), "Empty Slot");
    EXPECT_EQ (cards.cardFields[1].getText(), "CARD_IN_2 ( Version: 1.2)");
    EXPECT_EQ (cards.cardFields[1].findColour (juce::TextEditor::backgroundColourId), XGUIConstant::C_fieldDisabledColour);
    EXPECT_EQ (cards.cardFields[2].getText(), "Empty Slot");
    EXPECT_EQ (cards.cardFields[2].findColour (juce::TextEditor::backgroundColourId), XGUIConstant::C_fieldEnabledColour);
    EXPECT_EQ (cards.getHeight(), 10 + 25 * 24 + 60 + 65);

    device.definition.slotCount = 4;
    cards.XactivateScreen (device.device.get());
    EXPECT_EQ (cards.getHeight(), 235);

    // The old-BIOS warning follows the device's local status without the fields being rebuilt.
    EXPECT_FALSE (cards.oldBios);
    device.identity->slotCardDefinitions[2] = 0;       // a card change not yet announced
    for (const juce::uint32 flags : { 32u, 33u, 1u, 0u })
    {
        device.identity->localStatusFlags = flags;
        cards.XdeviceLocalStatusFlagChangedHandler (nullptr);
        EXPECT_EQ (cards.oldBios, (flags & 32) != 0) << flags;
        EXPECT_EQ (cards.cardFields[1].getText(), "CARD_IN_2 ( Version: 1.2)") << flags;
    }

    cards.XdeActivateScreen();
    XDefinitionLibraryManager::XcleanupLibraries();
}

TEST_F (XDeviceSetupDialogTest, BluetoothApplyChecksTheNameAndSendsOffTheMessageThread)
{
    XRecordedSets sets;
    XWallSetupDevice device ("KPL-IO-BT");
    device.identity->bluetoothBroadcastName = juce::String::repeatedString ("n", 10000);
    device.identity->bluetoothSupportedProfile = 7;
    device.identity->bluetoothPinCode = "1234";
    device.setOnline (true);
    XDeviceSetupBluetoothScreen screen;
    screen.setSize (576, 320);
    screen.XactivateScreen (device.device.get());

    EXPECT_EQ (screen.nameField.getText().length(), 256);
    EXPECT_EQ (screen.profileList.getSelectedId(), 0);
    EXPECT_NE (screen.pinField.getPasswordCharacter(), 0);

    // The hostile name is refused at Apply: nothing sent.
    EXPECT_FALSE (screen.XapplyConfig());
    EXPECT_TRUE (sets.all().isEmpty());
    EXPECT_EQ (boxes.messages[0], "Bluetooth .name cannot be more than 32 characters");

    screen.nameField.setText ("Lobby");
    screen.modeList.setSelectedId (2, juce::dontSendNotification);
    screen.profileList.setSelectedId (3, juce::dontSendNotification);
    EXPECT_TRUE (screen.XapplyConfig());
    EXPECT_FALSE (screen.applyButton.isEnabled() && screen.XgetWorker().XisBusy());
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (sets.all().joinIntoString ("|"),
               "/CPU/BT/BroadcastName=Lobby (text)|/CPU/BT/ConnectionMode=1|/CPU/BT/SupportedProfile=2|"
               "/CPU/BT/PinCode=1234 (text)|/CPU/BT/PIN=0|/CPU/BT/ConfigApply=1");
    EXPECT_TRUE (device.proxy->commandNumbers().contains ((int) XProxyCommandReadBluetoothInfo));
}

// The three switches and the two commands go to the device at once, in showing mode; an
// offline device is sent nothing.
TEST_F (XDeviceSetupDialogTest, BluetoothSwitchesAndCommandsReachTheDeviceAtOnce)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XWallSetupDevice device ("KPL-IO-BT");
    device.identity->bluetoothPairing = true;
    XWallDeviceOnTheWire wire;
    ASSERT_NO_FATAL_FAILURE (wire.XstartFor (device, "10.77.0.151"));
    device.setOnline (true);
    XDeviceSetupBluetoothScreen screen;
    screen.setSize (576, 320);
    screen.XactivateScreen (device.device.get());

    struct Case { juce::TextButton* button; const char* reaches; };
    const Case cases[] = { { &screen.radioButton, "/CPU/BT/Enable=1" },
                           { &screen.pairingButton, "/CPU/BT/Pairing=0" },      // on before: switched off
                           { &screen.ledButton, "/CPU/BT/LED=1" },
                           { &screen.radioButton, "/CPU/BT/Enable=0" },
                           { &screen.clearPairingButton, "/CPU/BT/ClearPairing=1" },
                           { &screen.disconnectButton, "/CPU/BT/Disconnect=1" } };
    juce::StringArray expected;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reaches);
        expected.add (c.reaches);
        xclick (*c.button);
        ASSERT_TRUE (wire.XhasReceived (expected));
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    }

    EXPECT_FALSE (screen.applyButton.isVisible()) << "no modify mode needed";
    EXPECT_FALSE (screen.radioOn);
    EXPECT_FALSE (screen.pairingOn);
    EXPECT_TRUE (screen.ledOn);

    device.setOnline (false);
    for (auto* button : { &screen.radioButton, &screen.pairingButton, &screen.ledButton, &screen.clearPairingButton, &screen.disconnectButton })
        xclick (*button);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_TRUE (wire.XhasReceived (expected));
    screen.XdeActivateScreen();
}

// The state buttons' captions, in both states, fit on one line of their button at the font the
// look-and-feel gives them (no squeezed or broken caption) at the dialog's own size.
TEST_F (XDeviceSetupDialogTest, BluetoothStateCaptionsFitTheirButtonsAtAReadableFontHeight)
{
    XWallSetupDevice device ("KPL-IO-BT");
    device.setOnline (true);
    auto* dialog = XDeviceSetupDialog::XgetInstance();
    dialog->XsetupDevice (device.device.get());
    dialog->setCurrentTabIndex (3);
    auto* screen = dynamic_cast<XDeviceSetupBluetoothScreen*> (dialog->XgetModelScreen());
    ASSERT_NE (screen, nullptr);
    ASSERT_EQ (screen->getWidth(), dialog->getWidth() - 24);

    struct Case { juce::TextButton* button; const char* prefix; };
    const Case cases[] = { { &screen->radioButton, "Radio " }, { &screen->pairingButton, "Pairing Button " },
                           { &screen->ledButton, "Bluetooth LED " }, { &screen->pinButton, "PIN Code " } };

    for (const auto& c : cases)
    {
        for (const char* state : { "Enabled", "Disabled" })
        {
            const auto caption = juce::String (c.prefix) + state;
            SCOPED_TRACE (caption);
            auto& button = *c.button;
            const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
            EXPECT_GE (font.getHeight(), 11.0f);

            // The room the toolkit's button text drawing leaves between its side indents.
            const int corner = juce::jmin (button.getHeight(), button.getWidth()) / 2;
            const int indent = juce::jmin (juce::roundToInt (font.getHeight() * 0.6f), 2 + corner / 2);
            EXPECT_LE (font.getStringWidthFloat (caption), (float) (button.getWidth() - 2 * indent));
            EXPECT_TRUE (screen->getLocalBounds().contains (button.getBounds()));
        }
    }

    // The PIN row's field, switch and button do not overlap.
    EXPECT_LE (screen->pinField.getRight(), screen->revealPinSwitch.getX());
    EXPECT_LE (screen->revealPinSwitch.getRight(), screen->pinButton.getX());
    EXPECT_GE (screen->pinField.getWidth(), 100);
    dialog->XpressDone();
}

// A page shows the values held so far at once but logs only what comes after it asked the
// device (the end-to-end scripts wait for that line before a screenshot), once per showing.
TEST_F (XDeviceSetupDialogTest, WallPagesLogTheDevicesAnswerNotTheValuesHeldWhenShown)
{
    XLogCapture log ("wall-reading", XLogLevelInfo);
    XWallSetupDevice bluetooth ("KPL-IO-BT");
    bluetooth.identity->bluetoothBroadcastName = "Held";
    bluetooth.setOnline (true);
    XDeviceSetupBluetoothScreen screen;
    screen.setSize (576, 320);

    for (int showing = 1; showing <= 2; ++showing)
    {
        SCOPED_TRACE (showing);
        screen.XactivateScreen (bluetooth.device.get());
        EXPECT_EQ (screen.nameField.getText(), "Held");
        EXPECT_EQ (log.Xcount ("Bluetooth settings read back: "), showing - 1);
        screen.XdeviceStatusFlagChangedHandler (nullptr);      // the device's answer
        screen.XdeviceStatusFlagChangedHandler (nullptr);      // and a notice that changes nothing
        EXPECT_EQ (log.Xcount ("Bluetooth settings read back: name \"Held\""), showing);
        screen.XdeActivateScreen();
    }

    XWallSetupDevice amp ("AUREL-AMP");
    amp.setOnline (true);
    XDeviceSetupAurelAmpScreen ampScreen;
    ampScreen.setSize (576, 500);
    ampScreen.XactivateScreen (amp.device.get());
    EXPECT_EQ (log.Xcount ("the amplifier reports "), 0);
    ampScreen.XdeviceStatusFlagChangedHandler (nullptr);
    EXPECT_EQ (log.Xcount ("the amplifier reports "), 1);
    ampScreen.XdeActivateScreen();
}

TEST_F (XDeviceSetupDialogTest, UsbApplyRefusesA33CharacterNameAndSendsNameAndType)
{
    XRecordedSets sets;
    XWallSetupDevice device ("KPL-IO-USB");
    device.setOnline (true);
    XDeviceSetupUSBScreen screen;
    screen.XactivateScreen (device.device.get());
    EXPECT_EQ (screen.getHeight(), 185) << "the group frame ends at 165";

    // The refusal's box takes the focus from the field, as a window would; the field's own
    // focus check must then find the stored name, not raise a second box.
    struct XFocusTakingBoxes : XMessageBoxPresenter
    {
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            messages.add (message);

            if (field != nullptr && messages.size() == 1)
            {
                field->focusLost (juce::Component::focusChangedByMouseClick);
                juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            }

            return true;
        }

        juce::TextEditor* field = nullptr;
        juce::StringArray messages;
    } focusTaking;

    focusTaking.field = &screen.nameField;
    auto* previous = XMessageBox::XsetPresenter (&focusTaking);
    screen.nameField.setText (juce::String::repeatedString ("u", 33));
    EXPECT_FALSE (screen.XapplyConfig());
    XMessageBox::XsetPresenter (previous);
    EXPECT_EQ (focusTaking.messages, juce::StringArray ("USB .name cannot be more than 32 characters"));
    EXPECT_EQ (screen.nameField.getText(), screen.storedName);
    EXPECT_TRUE (sets.all().isEmpty());

    screen.nameField.setText (juce::String::repeatedString ("u", 32));
    screen.typeList.setSelectedId (3, juce::dontSendNotification);
    EXPECT_TRUE (screen.XapplyConfig());
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (sets.all().joinIntoString ("|"),
               "/CPU/USB/Name=" + juce::String::repeatedString ("u", 32) + " (text)|/CPU/USB/ID=2|/CPU/USB/ConfigApply=1");
}

// The port button switches the port at once, in either mode; offline it sends nothing.
TEST_F (XDeviceSetupDialogTest, UsbPortButtonSwitchesThePortAtOnce)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XWallSetupDevice device ("KPL-IO-USB");
    device.identity->usbEnabled = true;
    XWallDeviceOnTheWire wire;
    ASSERT_NO_FATAL_FAILURE (wire.XstartFor (device, "10.77.0.152"));
    device.setOnline (true);
    XDeviceSetupUSBScreen screen;
    screen.setSize (576, 200);
    screen.XactivateScreen (device.device.get());
    EXPECT_EQ (screen.portButton.getButtonText(), "USB port Enabled");

    struct Case { bool modify; const char* reaches; const char* caption; };
    const Case cases[] = { { false, "/CPU/USB/Enable=0", "USB port Disabled" },
                           { true, "/CPU/USB/Enable=1", "USB port Enabled" } };
    juce::StringArray expected;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reaches);

        if (c.modify)
            xclick (screen.modifyButton);

        expected.add (c.reaches);
        xclick (screen.portButton);
        ASSERT_TRUE (wire.XhasReceived (expected));
        EXPECT_EQ (screen.portButton.getButtonText(), c.caption);
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    }

    device.setOnline (false);
    xclick (screen.portButton);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_TRUE (wire.XhasReceived (expected));
    screen.XdeActivateScreen();
}

// A channel's test, the all-speakers test and the tone reach the device; while all speakers are
// tested, names, single tests, tone and volume are locked, whether the page started it or the
// device reports it.
TEST_F (XDeviceSetupDialogTest, AmplifierSpeakerTestsAndToneReachTheDeviceAndTheAllSpeakersTestLocksTheRest)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XWallSetupDevice device ("AUREL-AMP");
    device.identity->ampFigures[9] = 0;
    XWallDeviceOnTheWire wire;
    ASSERT_NO_FATAL_FAILURE (wire.XstartFor (device, "10.77.0.153"));
    device.setOnline (true);
    XDeviceSetupAurelAmpScreen screen;
    screen.setSize (576, 500);
    screen.XactivateScreen (device.device.get());
    juce::StringArray expected;

    const auto locked = [&screen] (bool yes)
    {
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ (screen.testButtons[channel].isEnabled(), ! yes) << channel;

        for (int row = 0; row < XDeviceSetupAurelAmpScreen::C_numRows; ++row)
            EXPECT_EQ (screen.modifyButtons[row].isVisible(), ! yes) << row;

        EXPECT_EQ (screen.toneList.isEnabled(), ! yes);
        EXPECT_EQ (screen.volumeSlider.isEnabled(), ! yes);
        EXPECT_EQ (screen.allTestButton.getButtonText(), yes ? "All Speakers Test in Progress" : "Initiate Speaker Test");
    };

    const auto send = [&] (std::function<void()> action, const juce::String& reaches)
    {
        expected.add (reaches);
        action();
        auto reached = wire.XhasReceived (expected);
        EXPECT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return reached;
    };

    // Each channel's test: on, "Testing", and off again.
    for (int channel = 0; channel < 4; ++channel)
    {
        const auto target = "/CPU/AUREL-AMP/Ch" + juce::String (channel + 1) + "Test=";
        ASSERT_TRUE (send ([&] { xclick (screen.testButtons[channel]); }, target + "1"));
        EXPECT_EQ (screen.testButtons[channel].getButtonText(), "Testing");
        ASSERT_TRUE (send ([&] { xclick (screen.testButtons[channel]); }, target + "0"));
        EXPECT_EQ (screen.testButtons[channel].getButtonText(), "Test Tone");
    }

    // The tone chosen goes as its index.
    ASSERT_TRUE (send ([&] { screen.toneList.setSelectedId (3, juce::sendNotificationSync); }, "/CPU/AUREL-AMP/TestTone=2"));
    ASSERT_TRUE (send ([&] { screen.toneList.setSelectedId (1, juce::sendNotificationSync); }, "/CPU/AUREL-AMP/TestTone=0"));

    locked (false);
    ASSERT_TRUE (send ([&] { xclick (screen.allTestButton); }, "/CPU/AUREL-AMP/StartTest=1"));
    locked (true);
    ASSERT_TRUE (send ([&] { xclick (screen.allTestButton); }, "/CPU/AUREL-AMP/StartTest=0"));
    locked (false);

    // The device reports the all-speakers test running (started elsewhere), then ended.
    device.identity->ampFigures[11] = 1;
    screen.XdeviceStatusFlagChangedHandler (nullptr);
    locked (true);
    device.identity->ampFigures[11] = 0;
    screen.XdeviceStatusFlagChangedHandler (nullptr);
    locked (false);

    // Offline: a tone chosen is sent nowhere and the list shows the tone held again.
    device.setOnline (false);
    screen.toneList.setSelectedId (2, juce::sendNotificationSync);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (screen.toneList.getSelectedId(), 1);
    EXPECT_TRUE (wire.XhasReceived (expected));
    screen.XdeActivateScreen();
}

// The page asks the amplifier for its state every second while it is shown, but not while a
// name is being edited.
TEST_F (XDeviceSetupDialogTest, AmplifierIsNotPolledWhileANameIsEdited)
{
    XWallSetupDevice device ("AUREL-AMP");
    device.setOnline (true);
    XDeviceSetupAurelAmpScreen screen;
    screen.setSize (576, 500);
    screen.setVisible (true);
    screen.addToDesktop (0);        // the poll runs only while the page is showing
    screen.XactivateScreen (device.device.get());

    const auto polls = [&device]
    {
        const auto numbers = device.proxy->commandNumbers();
        return (int) std::count (numbers.begin(), numbers.end(), (int) XProxyCommandQueryAmplifierInfo);
    };

    const auto pollsWithin = [&] (int ms)
    {
        juce::Thread::sleep (50);           // the asks of before have been recorded
        const int before = polls();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (polls() == before && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        return polls() - before;
    };

    EXPECT_GE (pollsWithin (C_waitMs), 1) << "not polled while shown";

    xclick (screen.modifyButtons[2]);
    ASSERT_EQ (screen.editingRow, 3);
    EXPECT_EQ (pollsWithin (3 * XDeviceSetupAurelAmpScreen::C_pollMs), 0) << "polled while a name is edited";

    xclick (screen.cancelButtons[2]);
    EXPECT_EQ (screen.editingRow, 0);
    EXPECT_GE (pollsWithin (C_waitMs), 1) << "not polled again after the edit";

    screen.XdeActivateScreen();
    screen.removeFromDesktop();
}

TEST_F (XDeviceSetupDialogTest, AmplifierPageBoundsTheVolumeAndStopsPollingWhenLeft)
{
    XRecordedSets sets;
    XWallSetupDevice device ("AUREL-AMP");
    device.identity->ampFigures[10] = 300;
    device.identity->ampFigures[1] = 3;
    device.setOnline (true);
    XDeviceSetupAurelAmpScreen screen;
    screen.setSize (576, 500);
    screen.XactivateScreen (device.device.get());
    EXPECT_EQ (screen.figures[10], 50);
    EXPECT_EQ ((int) screen.volumeSlider.getValue(), 50);
    EXPECT_TRUE (screen.XisPolling());

    screen.nameFields[2].setText ("Stage left");
    EXPECT_TRUE (screen.XapplyName (2));
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    EXPECT_EQ (sets.all().joinIntoString ("|"), "/CPU/AUREL-AMP/Ch2Name=Stage left (text)");
    EXPECT_EQ (device.identity->ampNames[2], "Stage left");

    screen.XdeActivateScreen();
    EXPECT_FALSE (screen.XisPolling());
}

//==============================================================================
TEST_F (XDeviceSetupDialogTest, ForceDanteSetupValidatesAndSendsThePrimaryInterfaceWithTheSecondOnDHCPForBothFamilies)
{
    XVirentolSetupDevice virentol ("DSP-1");
    XDevoziSetupDevice devozi ("DSP-2");
    virentol.setOnline (true);
    devozi.setOnline (true);
    struct Case { const char* name; XPhysicalDevice* device; std::function<juce::Array<XRecordedCommand>()> commands; };

    for (const auto& c : { Case { "Virentol", virentol.device.get(), [&] { return virentol.proxy->commands(); } },
                           Case { "Devozi", devozi.device.get(), [&] { return devozi.proxy->commands(); } } })
    {
        boxes.messages.clear();
        XDeviceSetupForceDanteNetworkScreen screen;
        screen.setSize (576, 300);
        screen.XactivateScreen (c.device);

        screen.ipField.setText ("192.168.5.20");
        screen.maskField.setText ("255.255.255.0");
        screen.gatewayField.setText ("bad");
        EXPECT_FALSE (screen.XapplyDanteSetup()) << c.name;
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        EXPECT_TRUE (c.commands().isEmpty()) << c.name;

        screen.ipField.setText ("192.168.5.20");
        screen.maskField.setText ("255.255.255.0");
        screen.gatewayField.setText ("192.168.5.1");
        screen.dhcpSwitch.setToggleState (false, juce::dontSendNotification);
        EXPECT_TRUE (screen.XapplyDanteSetup()) << c.name;
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        const auto sent = c.commands();
        ASSERT_EQ (sent.size(), 1) << c.name;
        EXPECT_EQ (sent[0].command, (int) XProxyCommandSetDeviceEthernet) << c.name;
        auto* record = dynamic_cast<XQueltaNetworkConfig*> (sent[0].arguments[0].getObject());
        ASSERT_NE (record, nullptr) << c.name;
        EXPECT_TRUE (record->danteInterfacesOnly) << c.name;
        EXPECT_EQ (XUtility::XconvertIpAddressToString (record->danteIP[0]), "192.168.5.20") << c.name;
        EXPECT_EQ (XUtility::XconvertIpAddressToString (record->danteSubnetMask[0]), "255.255.255.0") << c.name;
        EXPECT_EQ (XUtility::XconvertIpAddressToString (record->danteGateway[0]), "192.168.5.1") << c.name;
        EXPECT_FALSE (record->danteDHCP[0]) << c.name;
        // The second interface: no address, DHCP on, whatever it reported before.
        for (const auto* address : { record->danteIP[1], record->danteSubnetMask[1], record->danteGateway[1] })
            EXPECT_EQ (XUtility::XconvertIpAddressToString (address), "0.0.0.0") << c.name;
        EXPECT_TRUE (record->danteDHCP[1]) << c.name;
        EXPECT_TRUE (boxes.messages.joinIntoString ("|").contains ("Dante Network configuration successful.")) << c.name;
    }
}

TEST_F (XDeviceSetupDialogTest, ForceDanteAddressesThatDoNotFitTogetherKeepTheEditOpenUntilItIsLeft)
{
    // A gateway on another segment is refused and nothing is sent, but the page stays in its
    // edit with what was typed, so that it can be mended; Cancel, another tab or the device's
    // going then shows the interface's values. "Cancel" at the question ends the edit keeping
    // what was typed, until the page is left.
    enum class Leave { cancel, tab, gone, tabAfterQuestionCancelled, goneAfterQuestionCancelled };
    const std::pair<Leave, const char*> ways[] = {
        { Leave::cancel, "Cancel" }, { Leave::tab, "another tab" }, { Leave::gone, "the device gone" },
        { Leave::tabAfterQuestionCancelled, "question cancelled, then another tab" },
        { Leave::goneAfterQuestionCancelled, "question cancelled, then the device gone" },
    };

    for (const auto& [leave, name] : ways)
    {
        SCOPED_TRACE (name);
        boxes.messages.clear();
        XVirentolSetupDevice device ("DSP-1");
        const juce::uint8 danteIP[] = { 10, 77, 0, 74 }, danteMask[] = { 255, 255, 255, 0 }, danteGateway[] = { 10, 77, 0, 1 };
        std::memcpy (device.identity->dante1IP, danteIP, 4);
        std::memcpy (device.identity->dante1Subnet, danteMask, 4);
        std::memcpy (device.identity->dante1Gateway, danteGateway, 4);
        device.identity->dante1DHCP = 0;
        device.setOnline (true);
        auto proxy = device.proxy;

        auto* dialog = XDeviceForceDanteSetupDialog::XgetInstance();
        dialog->XsetupDevice (device.device.get());
        dialog->setCurrentTabIndex (4);
        auto& page = *dialog->danteNetworkScreen;
        ASSERT_EQ (page.XgetDevice(), device.device.get());
        const auto shown = [&page] { return page.ipField.getText() + "|" + page.maskField.getText() + "|" + page.gatewayField.getText(); };
        ASSERT_EQ (shown(), "10.77.0.74|255.255.255.0|10.77.0.1");

        xclick (page.changeButton);
        page.ipField.setText ("10.77.0.99");
        page.gatewayField.setText ("10.77.1.1");
        const bool questionCancelled = leave == Leave::tabAfterQuestionCancelled || leave == Leave::goneAfterQuestionCancelled;
        boxes.answer = ! questionCancelled;
        xclick (page.applyButton);
        boxes.answer = true;
        ASSERT_TRUE (page.XgetWorker().XwaitUntilIdle (C_waitMs));
        EXPECT_TRUE (proxy->commands().isEmpty());
        EXPECT_EQ (shown(), "10.77.0.99|255.255.255.0|10.77.1.1") << "what was typed stays";

        if (questionCancelled)
        {
            EXPECT_EQ (boxes.messages.size(), 1) << boxes.messages.joinIntoString ("|");
            EXPECT_FALSE (page.editing);
            EXPECT_TRUE (page.changeButton.isVisible());
        }
        else
        {
            EXPECT_EQ (boxes.messages[boxes.messages.size() - 1],
                       "IP and gateway need to be on the same network segment. Please fix the issue and try again.");
            EXPECT_TRUE (page.editing) << "the edit stays open to mend the addresses";
            EXPECT_TRUE (page.applyButton.isVisible());
            EXPECT_TRUE (page.cancelButton.isVisible());
            EXPECT_FALSE (page.changeButton.isVisible());
            EXPECT_FALSE (page.ipField.isReadOnly());
        }

        switch (leave)
        {
            case Leave::cancel:     xclick (page.cancelButton); break;
            case Leave::tab:
            case Leave::tabAfterQuestionCancelled:  dialog->setCurrentTabIndex (0); break;
            case Leave::gone:
            case Leave::goneAfterQuestionCancelled: device.device.reset(); break;
        }

        EXPECT_EQ (shown(), "10.77.0.74|255.255.255.0|10.77.0.1") << "the interface's values, never the typed ones";
        EXPECT_FALSE (page.editing);
        EXPECT_FALSE (page.applyButton.isVisible());
        EXPECT_TRUE (page.changeButton.isVisible());
        EXPECT_TRUE (page.ipField.isReadOnly());
        EXPECT_TRUE (proxy->commands().isEmpty());
        dialog->XpressDone();
    }
}

//==============================================================================
// The adapter's General tab: a refused name puts the current one back; an accepted one is asked
// about in a Yes/No question; either way the tab returns to showing, and nothing is sent (the
// adapter's record carries no name).
TEST_F (XDeviceSetupDialogTest, AdapterRenameRefusesOrAsksAndAlwaysReturnsToShowing)
{
    // Also notes each two-button box's buttons.
    struct XButtonBoxes : XScriptedMessageBoxes
    {
        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                  const juce::String& button1, const juce::String& button2) override
        {
            buttons.add (button1 + "|" + button2);
            return XScriptedMessageBoxes::XpresentOkCancelBox (icon, title, message, button1, button2);
        }

        juce::StringArray buttons;
    };

    XAdapterSetupDevice adapter ("ZU-232");      // "Dev-31"
    adapter.setOnline (true);
    XVirentolSetupDevice other ("DSP-1", 32);      // "Dev-32"
    const XListedDevice listed (other, 32);
    XIP232DeviceSetupGeneralScreen screen;
    screen.setSize (576, 200);
    screen.XactivateScreen (adapter.device.get());
    ASSERT_TRUE (screen.modifyButton.isEnabled());

    const juce::String question = "Will rename device to \"";
    struct Case { const char* typed; bool answer; juce::String shown; const char* fieldAfter; };
    const Case cases[] = {
        { "Dev-31", true, "New name is the same as the existing name. Name not changed.", "Dev-31" },
        { "  ", true, "Invalid Device Name. Name cannot be empty string or space. Please retry.", "Dev-31" },
        { "Dev-32", true, "Detected another device on the network with the same name. Please retry.", "Dev-31" },
        { "dev-31", true, question + "dev-31\"\nDo you want to proceed?", nullptr },     // letter case alone differs
        { "Hall", false, question + "Hall\"\nDo you want to proceed?", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        XButtonBoxes boxesHere;
        boxesHere.answer = c.answer;
        xclick (screen.modifyButton);
        ASSERT_TRUE (screen.editing);
        EXPECT_EQ (screen.modifyButton.getButtonText(), "Apply");
        EXPECT_TRUE (screen.cancelButton.isVisible());
        screen.nameField.setText (c.typed);
        xclick (screen.modifyButton);

        EXPECT_EQ (boxesHere.messages.joinIntoString ("|"), c.shown);
        ASSERT_EQ (boxesHere.boxKinds.size(), 1);

        if (c.fieldAfter != nullptr)
        {
            EXPECT_EQ (boxesHere.boxKinds[0], juce::String ((int) juce::MessageBoxIconType::WarningIcon) + "|Warning Detected.");
            EXPECT_EQ (screen.nameField.getText(), c.fieldAfter);
        }
        else
        {
            EXPECT_EQ (boxesHere.boxKinds[0], juce::String ((int) juce::MessageBoxIconType::QuestionIcon) + "|Please Select");
            // The question's buttons as the label table words them: "Yes"/"No", or the
            // "Ok"/"Cancel" the page still shows.
            const auto yesNo = XLabelText::XgetText (81) + "|" + XLabelText::XgetText (82);
            const auto okCancel = XLabelText::XgetText (79) + "|" + XLabelText::XgetText (80);
            EXPECT_TRUE (boxesHere.buttons[0] == yesNo || boxesHere.buttons[0] == okCancel) << boxesHere.buttons[0];
        }

        EXPECT_FALSE (screen.editing);
        EXPECT_EQ (screen.modifyButton.getButtonText(), "Modify");
        EXPECT_FALSE (screen.cancelButton.isVisible());
        EXPECT_FALSE (screen.nameField.isEnabled());
    }

    // Cancel puts the current name back.
    xclick (screen.modifyButton);
    screen.nameField.setText ("Typed");
    xclick (screen.cancelButton);
    EXPECT_EQ (screen.nameField.getText(), "Dev-31");
    EXPECT_FALSE (screen.editing);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (adapter.proxy->commands().isEmpty());
    screen.XdeActivateScreen();
}

TEST_F (XDeviceSetupDialogTest, AdapterPagesRefusePortsAndSendAFreshRecordPerApply)
{
    XAdapterSetupDevice adapter ("ZU-232");
    adapter.identity->mode = 3;
    adapter.identity->baudRate = 9600;
    adapter.identity->lineParameters = 0x1B;
    adapter.setOnline (true);
    ASSERT_TRUE (XDeviceSetupDialogs::XopenAdapterSetup (adapter.device.get()));
    auto* dialog = XIP232DeviceSetupDialog::C_Singleton;
    EXPECT_EQ (tabTitles (*dialog), "General|Network|Serial Interface");

    dialog->setCurrentTabIndex (2);
    auto& serial = *dialog->serialScreen;
    EXPECT_EQ (serial.modeList.getText(), "Controlling equipment with RS232/RS485");
    EXPECT_EQ (serial.baudList.getText(), "9600");
    EXPECT_EQ (serial.dataList.getText(), "8 bits");
    EXPECT_EQ (serial.parityList.getText(), "Even");
    EXPECT_FALSE (serial.targetShown);

    xclick (serial.modifyButton);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    serial.modeList.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_TRUE (serial.targetShown);
    serial.targetIPField.setText ("10.77.0.50");
    serial.targetPortField.setText ("65536");
    EXPECT_FALSE (serial.XapplyConfig());
    EXPECT_EQ (boxes.messages[boxes.messages.size() - 1], "Invalid TCP/UDP port: must be between 1 - 65535. Please retry.");
    EXPECT_TRUE (adapter.proxy->commands().isEmpty());

    serial.modeList.setSelectedId (2, juce::dontSendNotification);
    serial.targetPortField.setText ("80x");
    serial.dataList.setSelectedId (4, juce::dontSendNotification);
    serial.stopList.setSelectedId (5, juce::dontSendNotification);
    serial.parityList.setSelectedId (9, juce::dontSendNotification);
    EXPECT_TRUE (serial.XapplyConfig());
    EXPECT_TRUE (serial.XapplyConfig());
    ASSERT_TRUE (serial.XgetWorker().XwaitUntilIdle (C_waitMs));

    const auto sent = adapter.proxy->commands();
    ASSERT_EQ (sent.size(), 2);
    auto* first = dynamic_cast<XIP232DeviceID*> (sent[0].arguments[0].getObject());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->mode, 1);
    EXPECT_EQ (first->targetPort, 80);
    EXPECT_EQ (first->lineParameters, 0x0F);
    EXPECT_NE (sent[0].arguments[0].getObject(), sent[1].arguments[0].getObject());
    EXPECT_TRUE (boxes.messages.contains ("Device IP setup successful."));
}

namespace
{
    /** A serial adapter that counts the sends its screens prepare through it. */
    class XCountingAdapter : public XIP232PhysicalDevice
    {
    public:
        using XIP232PhysicalDevice::XIP232PhysicalDevice;

        std::function<bool()> XprepareConfigSend (XIP232DeviceID::Ptr configuration) const override
        {
            ++prepared;
            return XIP232PhysicalDevice::XprepareConfigSend (configuration);
        }

        mutable int prepared = 0;
    };

    using XCountingAdapterDevice = XSetupDevice<XIP232DeviceProxy, XCountingAdapter, XIP232DeviceID>;

    juce::String xdotted (const juce::uint8* address)   { return XUtility::XconvertIpAddressToString (address); }
}

TEST_F (XDeviceSetupDialogTest, AdapterNetworkApplySendsTheWholeRecordOrPutsBackTheRefusedField)
{
    // The adapter: 10.77.0.20/24, gateway 10.77.0.1, listening on port 4001.
    const juce::String badAddress = "Invalid IP address format. Please retry.";
    const juce::String badPort = "Invalid TCP/UDP port: must be between 1 - 65535. Please retry.";

    struct Case
    {
        const char* ip; const char* port; const char* mask; const char* gateway;
        bool sendAccepted;
        const char* message;                 // the last box shown
        const char* shown[4];                // the four fields afterwards
        bool sent;
    };

    const Case cases[] =
    {
        { "10.77.0.300", "5000", "255.255.0.0", "10.77.0.1", true, "address",
          { "10.77.0.20", "5000", "255.255.0.0", "10.77.0.1" }, false },
        { "10.77.0.30", "0", "255.255.0.0", "10.77.0.1", true, "port",
          { "10.77.0.30", "4001", "255.255.0.0", "10.77.0.1" }, false },
        { "10.77.0.30", "65536", "255.255.0.0", "10.77.0.1", true, "port",
          { "10.77.0.30", "4001", "255.255.0.0", "10.77.0.1" }, false },
        { "10.77.0.30", "5000", "255.255..0", "10.77.0.1", true, "address",
          { "10.77.0.30", "5000", "255.255.255.0", "10.77.0.1" }, false },
        { "10.77.0.30", "5000", "255.255.0.0", "10.77.0", true, "address",
          { "10.77.0.30", "5000", "255.255.0.0", "10.77.0.1" }, false },
        { "10.77.0.30", "5000x", "255.255.0.0", "10.77.0.9", true, "Device IP setup successful.",
          { "10.77.0.30", "5000x", "255.255.0.0", "10.77.0.9" }, true },
        { "10.77.0.30", "5000", "255.255.0.0", "10.77.0.9", false, "Fail to set device IP to physical device. Please retry.",
          { "10.77.0.20", "4001", "255.255.255.0", "10.77.0.1" }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.ip) + " " + c.port + " " + c.mask + " " + c.gateway);
        XCountingAdapterDevice adapter ("ZU-232");
        adapter.identity->devicePort = 4001;
        adapter.setOnline (true);
        adapter.proxy->result = c.sendAccepted;
        boxes.messages.clear();

        XIP232DeviceSetupNetworkScreen screen;
        screen.setSize (576, 400);
        screen.XactivateScreen (adapter.device.get());
        ASSERT_TRUE (screen.changeButton.isEnabled());
        xclick (screen.changeButton);
        ASSERT_TRUE (screen.editing);

        screen.ipField.setText (c.ip);
        screen.portField.setText (c.port);
        screen.maskField.setText (c.mask);
        screen.gatewayField.setText (c.gateway);
        EXPECT_EQ (screen.XapplyConfig(), c.sent);
        ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        const juce::String expected = juce::String (c.message) == "address" ? badAddress
                                    : juce::String (c.message) == "port" ? badPort : juce::String (c.message);
        ASSERT_FALSE (boxes.messages.isEmpty());
        EXPECT_EQ (boxes.messages[boxes.messages.size() - 1], expected);
        EXPECT_FALSE (screen.editing) << "Apply always ends editing";
        EXPECT_EQ (screen.ipField.getText(), c.shown[0]);
        EXPECT_EQ (screen.portField.getText(), c.shown[1]);
        EXPECT_EQ (screen.maskField.getText(), c.shown[2]);
        EXPECT_EQ (screen.gatewayField.getText(), c.shown[3]);

        const auto sent = adapter.proxy->commands();
        ASSERT_EQ (sent.size(), c.sent ? 1 : 0);
        EXPECT_EQ (adapter.device->prepared, c.sent ? 1 : 0) << "the send goes through the adapter's physical device";

        if (! c.sent)
            continue;

        EXPECT_EQ (sent[0].command, (int) XProxyCommandConfigZU232);
        auto* record = dynamic_cast<XIP232DeviceID*> (sent[0].arguments[0].getObject());
        ASSERT_NE (record, nullptr);
        EXPECT_NE (record, adapter.identity) << "a copy, never the proxy's own identity";
        EXPECT_EQ (xdotted (record->ip), "10.77.0.30");
        EXPECT_EQ (record->ipText, "10.77.0.30");
        EXPECT_EQ (xdotted (record->subnetMask), "255.255.0.0");
        EXPECT_EQ (xdotted (record->broadcast), "10.77.255.255");
        EXPECT_EQ (record->broadcastText, "10.77.255.255");
        EXPECT_EQ (xdotted (record->gateway), "10.77.0.9");
        EXPECT_EQ (record->devicePort, 5000);
        EXPECT_EQ (juce::String::toHexString (record->mac, 6), juce::String::toHexString (adapter.identity->mac, 6))
            << "what the screen does not edit is sent as the adapter reported it";
    }
}

TEST_F (XDeviceSetupDialogTest, AdapterSerialApplyClearsTheTargetOutsideMode1AndRefusesAMalformedOne)
{
    XCountingAdapterDevice adapter ("ZU-232");
    adapter.identity->mode = 1;
    adapter.identity->baudRate = 9600;
    adapter.identity->lineParameters = 0x03;
    const juce::uint8 target[4] = { 10, 77, 0, 60 };
    std::memcpy (adapter.identity->targetIP, target, 4);
    adapter.identity->targetPort = 7000;
    adapter.setOnline (true);

    XIP232DeviceSetupSerialScreen screen;
    screen.setSize (576, 500);
    screen.XactivateScreen (adapter.device.get());
    ASSERT_TRUE (screen.targetShown);
    EXPECT_EQ (screen.targetIPField.getText(), "10.77.0.60");

    // Mode 1 with a malformed target: the warning, the adapter's own address in its place,
    // nothing sent.
    xclick (screen.modifyButton);
    screen.targetIPField.setText ("10.77.0");
    EXPECT_FALSE (screen.XapplyConfig());
    EXPECT_EQ (boxes.messages[boxes.messages.size() - 1], "Invalid IP address format. Please retry.");
    EXPECT_EQ (screen.targetIPField.getText(), "10.77.0.20");
    EXPECT_FALSE (screen.editing);
    EXPECT_TRUE (adapter.proxy->commands().isEmpty());

    // Mode 3 forwards to the serial port: target 0.0.0.0:0 whatever the hidden fields hold.
    xclick (screen.modifyButton);
    screen.targetIPField.setText ("10.77.0.61");
    screen.targetPortField.setText ("7001");
    screen.modeList.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_FALSE (screen.targetShown);
    EXPECT_TRUE (screen.XapplyConfig());
    ASSERT_TRUE (screen.XgetWorker().XwaitUntilIdle (C_waitMs));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    const auto sent = adapter.proxy->commands();
    ASSERT_EQ (sent.size(), 1);
    auto* record = dynamic_cast<XIP232DeviceID*> (sent[0].arguments[0].getObject());
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->mode, 3);
    EXPECT_EQ (record->baudRate, 9600u);
    EXPECT_EQ (record->lineParameters, 0x03);
    EXPECT_EQ (xdotted (record->targetIP), "0.0.0.0");
    EXPECT_EQ (record->targetIPText, "0.0.0.0");
    EXPECT_EQ (record->targetPort, 0);
    EXPECT_EQ (adapter.device->prepared, 1);
    EXPECT_EQ (boxes.messages[boxes.messages.size() - 1], "Device IP setup successful.");
}

//==============================================================================
namespace
{
    /** Paints the dialog with its current tab into the artefacts (looked at by people). */
    void xsavePicture (juce::Component& dialog, const juce::String& name)
    {
        juce::Image image (juce::Image::ARGB, dialog.getWidth(), dialog.getHeight(), true);
        juce::Graphics g (image);
        dialog.paintEntireComponent (g, false);
        auto folder = HVTest::XgetArtefactFolder().getChildFile ("device-setup");
        folder.createDirectory();
        auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    void xsaveEveryTab (XDeviceSetupTabbedDialog& dialog, const juce::String& prefix)
    {
        for (int tab = 0; tab < dialog.getNumTabs(); ++tab)
        {
            dialog.setCurrentTabIndex (tab);
            xsavePicture (dialog, prefix + "-" + juce::String (tab) + "-"
                                      + dialog.getTabNames()[tab].replaceCharacters (" /", "__").toLowerCase());
        }
    }
}

TEST_F (XDeviceSetupDialogTest, EveryTabOfEveryDialogIsPaintedIntoTheArtefacts)
{
    XWallSetupDevice amp ("AUREL-AMP");
    amp.identity->ampFigures[1] = 3;
    amp.identity->ampFigures[2] = 2;
    amp.identity->ampFigures[3] = 1;
    amp.identity->ampFigures[10] = 35;
    amp.identity->resourceFigures[6] = 42;
    amp.setOnline (true);
    XWallSetupDevice bluetooth ("KPL-IO-BT");
    bluetooth.setOnline (true);
    XWallSetupDevice usb ("KPL-IO-USB");
    usb.setOnline (true);
    XDevoziSetupDevice dsp ("DSP-88");
    dsp.definition.slotsConfigurable = true;
    dsp.definition.slotCount = 4;
    dsp.definition.danteOptionAvailable = true;
    dsp.setOnline (true);

    auto* dialog = XDeviceSetupDialog::XgetInstance();
    int pictures = 0;

    for (auto* device : { (XPhysicalDevice*) amp.device.get(), (XPhysicalDevice*) bluetooth.device.get(),
                          (XPhysicalDevice*) usb.device.get(), (XPhysicalDevice*) dsp.device.get() })
    {
        dialog->XsetupDevice (device);
        const auto model = device->XgetDeviceProxy()->XgetDeviceID()->modelName.toLowerCase();
        xsaveEveryTab (*dialog, "setup-" + model);
        pictures += dialog->getNumTabs();
        dialog->XpressDone();
    }

    auto* force = XDeviceForceDanteSetupDialog::XgetInstance();
    force->XsetupDevice (dsp.device.get());
    xsaveEveryTab (*force, "force-dante");
    pictures += force->getNumTabs();
    force->XpressDone();

    XAdapterSetupDevice adapter ("ZU-232");
    adapter.identity->mode = 1;
    adapter.setOnline (true);
    auto* serial = XIP232DeviceSetupDialog::XgetInstance();
    serial->XsetupAdapter (adapter.device.get());
    xsaveEveryTab (*serial, "serial-adapter");
    pictures += serial->getNumTabs();
    serial->XpressDone();

    // The with-Dante frame: its own four pages and the four Dante tabs (stand-ins until the Dante
    // pages are installed).
    auto* withDante = XDeviceWithDanteSetupDialog::XgetInstance();
    withDante->XsetupDevice (usb.device.get());
    xsaveEveryTab (*withDante, "with-dante");
    pictures += withDante->getNumTabs();
    withDante->XpressDone();

    // The network statistic's choice of address, shown when the computer has more than one.
    auto* selection = XNetworkInterfaceSelectionDialog::XgetInstance();
    XNetworkInterfaceSelectionDialog::XsetSelectionStringArray ("More than 1 network interface detected.", { "10.77.0.1", "10.77.1.1" });
    selection->setSize (460, 250);
    xsavePicture (*selection, "network-interface-selection");
    ++pictures;
    XNetworkInterfaceSelectionDialog::XdeleteInstance();

    EXPECT_EQ (pictures, 4 * 4 + 5 + 3 + 8 + 1);
    EXPECT_GE (HVTest::XgetArtefactFolder().getChildFile ("device-setup").getNumberOfChildFiles (juce::File::findFiles, "*.png"),
               pictures);
}

//==============================================================================
TEST_F (XDeviceSetupDialogTest, ClosingTheWindowStopsTheAmplifierPollAtOnce)
{
    XWallSetupDevice amp ("AUREL-AMP");
    amp.setOnline (true);
    auto* dialog = XDeviceSetupDialog::XgetInstance();
    juce::Component window;
    window.addChildComponent (dialog);
    dialog->XsetupDevice (amp.device.get());
    dialog->setCurrentTabIndex (3);
    auto* screen = dialog->aurelAmpScreen;
    ASSERT_NE (screen, nullptr);
    EXPECT_TRUE (screen->XisPolling());

    // The window's close button (or Escape) takes the dialog out of its window: the poll stops
    // then, not at the next timer tick.
    window.removeChildComponent (dialog);
    EXPECT_FALSE (screen->XisPolling());
    EXPECT_EQ (screen->XgetDevice(), nullptr);
}
