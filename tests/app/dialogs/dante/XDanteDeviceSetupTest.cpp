#include "XDanteSetupTestSupport.h"
#include "../device/XDeviceSetupTestSupport.h"

#include "app/dialogs/dante/XDanteDeviceSetupChannelScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupConfigScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupDialog.h"
#include "app/dialogs/dante/XDanteDeviceSetupGeneralScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupNetworkScreen.h"
#include "app/dialogs/dante/XDanteSetupRules.h"
#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/networkview/XDeviceSetupOpener.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/dante/XDanteControl.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

using namespace HVTest;

namespace
{
    struct XDanteDeviceSetupTest : public ::testing::Test
    {
        void SetUp() override       { XGUIConstant::XinitializeConstant(); }
        void TearDown() override    { XDeviceSetupDialogs::XdeleteDialogs(); }

        juce::String message (int id) const    { return XLiteral::XgetText (id); }

        XScriptedMessageBoxes boxes;
        XRecordedDialogs dialogs;
    };

    /** A screen of the given kind attached to a fresh detail device of physical. */
    template <typename Screen>
    struct XScreenRig
    {
        explicit XScreenRig (bool fromDanteDialog = true)
        {
            screen.setSize (576, 300);
            detail = XmakeDetailDevice (&physical);
            screen.XactivateScreen (detail.get(), fromDanteDialog);
        }

        ~XScreenRig()   { screen.XdeActivateScreen(); }

        XFakeDantePhysicalDevice physical;
        std::unique_ptr<XDanteConnectionDetailDevice> detail;
        Screen screen;
    };

    bool isChild (juce::Component& parent, juce::Component& child)   { return child.getParentComponent() == &parent && child.isVisible(); }

    /** A Dante control that records, as text and in order, the requests it is handed. */
    struct XRecordingDanteControl : public XDanteControl
    {
        bool XsubmitRequest (juce::uint64 deviceID, const XDanteRequest& r) override
        {
            const std::lock_guard<std::mutex> guard (lock);
            juce::String text;
            text << (juce::int64) deviceID << " " << XDanteRequest::XgetName (r.kind);

            switch (r.kind)
            {
                case QueltaDanteRequest::receiveName:       text << " " << r.channel << " '" << r.text << "'"; break;
                case QueltaDanteRequest::transmitMute:      text << " " << r.channel << (r.flag ? " on" : " off"); break;
                case QueltaDanteRequest::interfaceStatic:   text << " " << r.interfaceIndex << " " << (juce::int64) r.address << " "
                                                                 << (juce::int64) r.mask << " " << (juce::int64) r.gateway; break;
                default: break;
            }

            requests.add (text);
            return true;
        }

        juce::StringArray all() const
        {
            const std::lock_guard<std::mutex> guard (lock);
            return requests;
        }

        mutable std::mutex lock;
        juce::StringArray requests;
    };

    /** The Dante proxy of a module paired with a device of the maker, driven by control. */
    juce::ReferenceCountedObjectPtr<XDanteDeviceProxy> makeDanteModule (XDanteControl& control)
    {
        auto* identity = new XDanteDeviceID();
        identity->deviceID = 4001;
        identity->name = "Module";
        identity->numInputs = identity->numOutputs = 2;
        identity->numInterfaces = 1;
        const juce::uint8 ip[] = { 10, 77, 0, 70 }, mask[] = { 255, 255, 255, 0 }, gateway[] = { 10, 77, 0, 1 };
        std::memcpy (identity->interfaceIP[0], ip, 4);
        std::memcpy (identity->interfaceSubnet[0], mask, 4);
        std::memcpy (identity->interfaceGateway[0], gateway, 4);
        juce::ReferenceCountedObjectPtr<XDanteDeviceProxy> module (new XDanteDeviceProxy (identity));
        module->XsetDanteControl (&control);
        return module;
    }
}

//==============================================================================
// The dialog

TEST_F (XDanteDeviceSetupTest, TheDialogOwnsItsDeviceFollowsTheVisibleTabAndDoneEndsTheSetup)
{
    auto* dialog = XDanteDeviceSetupDialog::XgetInstance();
    EXPECT_EQ (dialog->getTabNames().joinIntoString ("|"), "Dante|Dante Network Setup|Dante Config|Dante Channel Setup");
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 600, 460));
    EXPECT_EQ (dialog->XgetActiveTab(), -1);

    XFakeDantePhysicalDevice physical;
    dialog->XsetupPhysicalDevice (&physical);
    auto* first = dialog->XgetOwnedDevice();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ ((int) first->objectID, 702000);
    EXPECT_EQ ((int) first->guiObjectID, 420001);
    EXPECT_EQ (first->mappedPhysicalDevice, &physical);
    EXPECT_EQ (dialog->XgetActiveTab(), 0);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_generalScreen->XgetDevice(), first);

    // A tab change moves the one attachment; the network page switches the statistics on.
    dialog->setCurrentTabIndex (1);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_generalScreen->XgetDevice(), nullptr);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_networkScreen->XgetDevice(), first);
    EXPECT_EQ (physical.requests.joinIntoString (","), "ifstat-query on");

    // Opening again: the earlier device goes (detaching its page), the tab left visible stays.
    {
        XDestroyedWatch watch (*first);
        dialog->XsetupPhysicalDevice (&physical);
        EXPECT_TRUE (watch.destroyed);
    }
    auto* second = dialog->XgetOwnedDevice();
    EXPECT_EQ (dialog->getCurrentTabIndex(), 1);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_networkScreen->XgetDevice(), second);

    // The Dante view's device replaces the owned one, and is never deleted by the dialog.
    auto handed = XmakeDetailDevice (&physical);
    {
        XDestroyedWatch watch (*second);
        dialog->XsetupDanteDevice (handed.get());
        EXPECT_TRUE (watch.destroyed);
    }
    EXPECT_EQ (dialog->XgetOwnedDevice(), nullptr);
    EXPECT_EQ (dialog->XgetWorkingDevice(), handed.get());
    EXPECT_EQ (XDanteDeviceSetupDialog::C_networkScreen->XgetDevice(), handed.get());

    physical.requests.clear();
    dialog->XpressDone();
    EXPECT_EQ (dialog->XgetActiveTab(), -1);
    EXPECT_EQ (dialog->XgetWorkingDevice(), nullptr);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_networkScreen->XgetDevice(), nullptr);
    EXPECT_EQ (physical.requests.joinIntoString (","), "ifstat-query off");

    // Idle: a tab change attaches nothing; Done without a device still ends.
    dialog->setCurrentTabIndex (3);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_channelScreen->XgetDevice(), nullptr);
    dialog->XpressDone();
}

TEST_F (XDanteDeviceSetupTest, ADestroyedPhysicalDeviceIsForgottenWhileTheDialogStaysUsable)
{
    auto* dialog = XDanteDeviceSetupDialog::XgetInstance();
    juce::Component window;
    window.addChildComponent (dialog);
    auto physical = std::make_unique<XFakeDantePhysicalDevice>();
    dialog->XsetupPhysicalDevice (physical.get());
    dialog->setCurrentTabIndex (1);
    auto* owned = dialog->XgetOwnedDevice();
    ASSERT_NE (owned, nullptr);
    EXPECT_EQ (dialog->XgetPhysicalDevice(), physical.get());

    // The device goes while its setup is open: the dialog and its working device let it go.
    physical.reset();
    EXPECT_EQ (dialog->XgetPhysicalDevice(), nullptr);
    EXPECT_EQ (owned->mappedPhysicalDevice, nullptr);
    EXPECT_EQ (dialog->getNumTabs(), 4);

    // It says so above the page, and nothing on the pages can act on it any more.
    EXPECT_TRUE (dialog->XisShowingDeviceGone());
    EXPECT_EQ (dialog->goneNotice.getText(), message (521));
    EXPECT_GE (dialog->getTabContentComponent (1)->getY(), dialog->goneNotice.getBottom());

    // The tabs still move the one attachment, over the working device only; every page is
    // shown, sized and painted, and disabled.
    juce::Component* screens[] = { XDanteDeviceSetupDialog::C_generalScreen, XDanteDeviceSetupDialog::C_networkScreen,
                                   XDanteDeviceSetupDialog::C_configScreen, XDanteDeviceSetupDialog::C_channelScreen };

    for (int tab = 0; tab < 4; ++tab)
    {
        dialog->setCurrentTabIndex (tab);
        screens[tab]->setSize (juce::jmax (480, screens[tab]->getWidth()), juce::jmax (300, screens[tab]->getHeight()));
        EXPECT_TRUE (screens[tab]->createComponentSnapshot (screens[tab]->getLocalBounds()).isValid());
        dialog->createComponentSnapshot (dialog->getLocalBounds());
        EXPECT_FALSE (screens[tab]->isEnabled()) << tab;
    }

    EXPECT_EQ (XDanteDeviceSetupDialog::C_networkScreen->XgetDevice(), nullptr);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_channelScreen->XgetDevice(), owned);
    window.removeChildComponent (dialog);
    EXPECT_EQ (dialog->XgetWorkingDevice(), nullptr);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_channelScreen->XgetDevice(), nullptr);

    // The next device takes the notice away.
    XFakeDantePhysicalDevice next;
    dialog->XsetupPhysicalDevice (&next);
    EXPECT_FALSE (dialog->XisShowingDeviceGone());
    EXPECT_TRUE (XDanteDeviceSetupDialog::C_channelScreen->isEnabled());
    dialog->XpressDone();
}

TEST_F (XDanteDeviceSetupTest, ARenameOrTypedAddressesAreTakenBackWhenThePageIsLeftOrItsDeviceGoes)
{
    // The dialog's General page with a rename open, and its network page with typed addresses
    // (being edited, or left by Apply's "Cancel", which keeps what was typed): each left for
    // another tab, or shown when its device goes. Either way the page shows what the device
    // reported, offers its edit again, and has sent nothing.
    struct Row
    {
        const char* name;
        int tab;
        std::function<void (XScriptedMessageBoxes&)> edit;
        std::function<juce::String()> shown;
        std::function<juce::StringArray()> editing;
    };

    const auto general = [] { return XDanteDeviceSetupDialog::C_generalScreen; };
    const auto network = [] { return XDanteDeviceSetupDialog::C_networkScreen; };
    const auto traits = [] (std::initializer_list<std::pair<const char*, bool>> all)
    {
        juce::StringArray left;

        for (const auto& trait : all)
            if (trait.second)
                left.add (trait.first);

        return left;
    };

    const auto networkShown = [network]
    {
        auto& p = *network();
        return p.ipEditors[0].getText() + "|" + p.maskEditors[0].getText() + "|" + p.gatewayEditors[0].getText()
               + "|DHCP " + (p.dhcpToggles[0].getToggleState() ? "on" : "off");
    };

    const auto networkEditing = [network, traits]
    {
        auto& p = *network();
        return traits ({ { "flag", p.editing }, { "Apply shown", p.applyButton.isVisible() }, { "Cancel shown", p.cancelButton.isVisible() },
                         { "Change hidden", ! p.changeButton.isVisible() }, { "address editable", ! p.ipEditors[0].isReadOnly() } });
    };

    const auto typeAddresses = [network]
    {
        auto& p = *network();
        p.buttonClicked (&p.changeButton);
        p.ipEditors[0].setText ("10.77.0.99");
        p.gatewayEditors[0].setText ("10.77.0.254");
    };

    const Row rows[] =
    {
        { "rename", 0,
          [general] (XScriptedMessageBoxes&) { auto& p = *general();
                                               p.buttonClicked (&p.modifyButton);
                                               p.nameEditor.setText ("Typed"); },
          [general] { return general()->nameEditor.getText(); },
          [general, traits] { auto& p = *general();
                              return traits ({ { "flag", p.editing }, { "Cancel shown", p.cancelButton.isVisible() },
                                               { "Apply caption", p.modifyButton.getButtonText() != XLabelText::XgetText (220) },
                                               { "name editable", ! p.nameEditor.isReadOnly() } }); } },
        { "addresses", 1,
          [typeAddresses] (XScriptedMessageBoxes&) { typeAddresses(); },
          networkShown, networkEditing },
        { "addresses after Apply's Cancel", 1,
          [typeAddresses, network] (XScriptedMessageBoxes& answers) { typeAddresses();
                                                                     answers.answer = false;
                                                                     network()->buttonClicked (&network()->applyButton);
                                                                     answers.answer = true; },
          networkShown, networkEditing },
    };

    for (const auto& row : rows)
    {
        for (const bool tabChange : { true, false })
        {
            SCOPED_TRACE (juce::String (row.name) + (tabChange ? ", left for another tab" : ", shown when the device goes"));
            auto* dialog = XDanteDeviceSetupDialog::XgetInstance();
            auto physical = std::make_unique<XFakeDantePhysicalDevice>();
            physical->danteName = "Stage";
            physical->setAddress (0, "10.77.0.74", "255.255.255.0", "10.77.0.1");
            dialog->XsetupPhysicalDevice (physical.get());
            dialog->setCurrentTabIndex (row.tab);
            ASSERT_EQ (dialog->XgetActiveTab(), row.tab);

            const auto reported = row.shown();
            row.edit (boxes);
            ASSERT_NE (row.shown(), reported) << "typed over what the device reported";
            boxes.messages.clear();

            if (tabChange)
            {
                dialog->setCurrentTabIndex (row.tab == 0 ? 1 : 0);
            }
            else
            {
                EXPECT_EQ (physical->sent(), "");
                physical.reset();
                EXPECT_TRUE (dialog->XisShowingDeviceGone());
            }

            EXPECT_EQ (row.shown(), reported) << "what was typed was never sent";
            EXPECT_EQ (row.editing().joinIntoString (", "), "") << "still editing";
            EXPECT_EQ (boxes.messages.joinIntoString ("|"), "") << "leaving the edit asks nothing";

            if (physical != nullptr)
                EXPECT_EQ (physical->sent(), "");

            dialog->XpressDone();
        }
    }
}

TEST_F (XDanteDeviceSetupTest, ScreensKeepAtLeast480PixelsAndClosingTheWindowActsAsDone)
{
    auto* dialog = XDanteDeviceSetupDialog::XgetInstance();
    dialog->setSize (503, 400);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_channelScreen->getWidth(), 480);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_channelScroll->getWidth(), 499);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_channelScroll->getHeight(), 321);
    EXPECT_EQ (dialog->doneButton.getBounds(), juce::Rectangle<int> (214, 356, 70, 30));
    dialog->setSize (700, 460);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_generalScreen->getWidth(), 676);

    XFakeDantePhysicalDevice physical;
    dialog->XsetupPhysicalDevice (&physical);
    auto* owned = dialog->XgetOwnedDevice();
    XDestroyedWatch watch (*owned);

    juce::Component window;
    window.addChildComponent (dialog);
    window.removeChildComponent (dialog);
    EXPECT_TRUE (watch.destroyed);
    EXPECT_EQ (dialog->XgetWorkingDevice(), nullptr);
    EXPECT_EQ (XDanteDeviceSetupDialog::C_generalScreen->XgetDevice(), nullptr);
}

TEST_F (XDanteDeviceSetupTest, TilesAndTheDanteViewOpenTheDialog)
{
    XDeviceSetupDialogs::XinstallOpeners();
    XFakeDantePhysicalDevice physical;

    ASSERT_TRUE (XDeviceSetupOpener::XopenSetup (&physical, XDeviceSetupOpener::XKind::dante, "tile"));
    auto* dialog = XDanteDeviceSetupDialog::C_Singleton;
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialogs.titles, juce::StringArray ("Dante Device Setup"));
    EXPECT_EQ (dialogs.types[0], 0);
    EXPECT_EQ (dialogs.shown[0], dialog);
    EXPECT_EQ (dialog->XgetOwnedDevice()->mappedPhysicalDevice, &physical);

    // A Virentol tile whose device is a Dante device gets the Dante dialog too.
    ASSERT_TRUE (XDeviceSetupOpener::XopenSetup (&physical, XDeviceSetupOpener::XKind::device, "tile"));
    EXPECT_EQ (dialogs.titles[1], "Dante Device Setup");

    // A tile of a device that is no Dante device: the dialog shows a device without one.
    XPhysicalDevice plain;
    ASSERT_TRUE (XDeviceSetupOpener::XopenSetup (&plain, XDeviceSetupOpener::XKind::dante, "tile"));
    EXPECT_EQ (dialog->XgetOwnedDevice()->mappedPhysicalDevice, nullptr);

    auto detail = XmakeDetailDevice (&physical);
    ASSERT_TRUE (XDeviceSetupOpener::XopenDanteSetup (detail.get(), "overview"));
    EXPECT_EQ (dialog->XgetWorkingDevice(), detail.get());
    dialog->XpressDone();

    XDeviceSetupDialogs::XdeleteDialogs();
    XLogCapture log;
    EXPECT_FALSE (XDeviceSetupOpener::XopenDanteSetup (detail.get(), "overview"));
    EXPECT_TRUE (log.XcontainsLine ("Dante Device Setup is not available"));
}

TEST_F (XDanteDeviceSetupTest, TheWithDanteDialogShowsTheDanteScreensWithTheNameFixed)
{
    XDeviceSetupDialogs::XinstallOpeners();
    auto* withDante = XDeviceWithDanteSetupDialog::XgetInstance();
    XWallSetupDevice usb ("KPL-IO-USB");
    withDante->XsetupDevice (usb.device.get());
    auto* detail = withDante->XgetDanteDetailDevice();
    ASSERT_NE (detail, nullptr);
    EXPECT_EQ ((int) detail->objectID, 702000);

    withDante->setCurrentTabIndex (4);
    auto* general = dynamic_cast<XDanteDeviceSetupGeneralScreen*> (withDante->XgetPageComponent (4));
    ASSERT_NE (general, nullptr);
    EXPECT_EQ (general->XgetDevice(), detail);
    EXPECT_FALSE (general->nameEditable);
    EXPECT_FALSE (general->softResetOffered);
    EXPECT_FALSE (isChild (*general, general->modifyButton));

    // A second device's setup deletes the first details; the attached page detaches.
    XWallSetupDevice other ("KPL-IO-BT", 32);
    withDante->XsetupDevice (other.device.get());
    EXPECT_NE (general->XgetDevice(), detail);
    withDante->XpressDone();
    EXPECT_EQ (general->XgetDevice(), nullptr);
}

TEST_F (XDanteDeviceSetupTest, TheWithDanteDialogSendsTheDanteRequestsThroughTheDevicesPairedDanteModule)
{
    XDeviceSetupDialogs::XinstallOpeners();
    XRecordingDanteControl control;
    auto module = makeDanteModule (control);
    XDevoziSetupDevice devozi ("DEVOZI-TL1616");
    XVirentolSetupDevice virentol ("DSP-1", 32);
    devozi.setOnline (true);
    virentol.setOnline (true);
    struct Family { const char* name; XPhysicalDevice* device; std::function<juce::Array<int>()> commands; juce::String networkRequests; };
    const Family families[] =
    {
        // A Devozi device asks the module for each changed interface; a Virentol device sets both
        // interfaces with its own network command and then lets the module's connection go.
        { "Devozi", devozi.device.get(), [&] { return devozi.proxy->commandNumbers(); },
          "4001 XconfigDeviceInterfaceStatic 0 172818503 4294967040 172818433" },
        { "Virentol", virentol.device.get(), [&] { return virentol.proxy->commandNumbers(); }, "4001 XcleanupAndDisconnectDevice" },
    };

    for (auto& family : families)
    {
        SCOPED_TRACE (family.name);
        control.requests.clear();
        boxes.messages.clear();
        family.device->XsetDanteAuxDeviceProxy (module.get());
        EXPECT_TRUE (family.device->XcanSendDanteRequests());
        auto* withDante = XDeviceWithDanteSetupDialog::XgetInstance();
        withDante->XsetupDevice (family.device);

        withDante->setCurrentTabIndex (7);
        auto* channels = dynamic_cast<XDanteDeviceSetupChannelScreen*> (withDante->XgetPageComponent (7));
        ASSERT_NE (channels, nullptr);
        EXPECT_TRUE (channels->receiveNames[1].XgetEditor().isEnabled());
        EXPECT_TRUE (channels->muteButtons[0].isEnabled());
        juce::var name ("Vox");
        channels->XpropertyDataChangedHandler (1002, name);
        channels->buttonClicked (&channels->muteAllButton);
        EXPECT_EQ (control.all().joinIntoString ("|"), "4001 XconfigSetDeviceReceiveChannelName 1 'Vox'|"
                                                       "4001 XconfigSetDeviceTransmitChannelMute 0 on|"
                                                       "4001 XconfigSetDeviceTransmitChannelMute 1 on");

        // The network page: a new address for the module's interface is sent and reported as
        // done, never as a function the platform lacks.
        control.requests.clear();
        withDante->setCurrentTabIndex (5);
        auto* network = dynamic_cast<XDanteDeviceSetupNetworkScreen*> (withDante->XgetPageComponent (5));
        ASSERT_NE (network, nullptr);
        EXPECT_TRUE (network->changeButton.isEnabled());
        EXPECT_TRUE (network->resetErrorButton.isEnabled());
        network->buttonClicked (&network->changeButton);
        network->ipEditors[0].setText ("10.77.0.71", false);
        network->buttonClicked (&network->applyButton);
        ASSERT_TRUE (network->XgetWorker().XwaitUntilIdle (20000));
        const auto shown = boxes.messages.joinIntoString ("|");
        EXPECT_TRUE (shown.contains ("Dante Network configuration successful.")) << shown;
        EXPECT_FALSE (shown.contains (message (257))) << shown;
        EXPECT_EQ (control.all().joinIntoString ("|"), family.networkRequests);
        EXPECT_EQ (family.commands().contains ((int) XProxyCommandSetDeviceEthernet), family.device == virentol.device.get());

        withDante->XpressDone();
        family.device->XsetDanteAuxDeviceProxy (nullptr);
    }

    // Without the module the same device has nobody to ask; with a module that no control
    // drives it says the request did not go.
    control.requests.clear();
    XLogCapture log;
    devozi.device->XconfigSetDeviceReceiveChannelName (1, "Vox");
    EXPECT_FALSE (devozi.device->XcanSendDanteRequests());
    EXPECT_FALSE (log.XcontainsLine ("not available"));
    module->XsetDanteControl (nullptr);
    devozi.device->XsetDanteAuxDeviceProxy (module.get());
    EXPECT_FALSE (devozi.device->XcanSendDanteRequests());
    devozi.device->XconfigSetDeviceReceiveChannelName (1, "Vox");
    EXPECT_TRUE (log.XcontainsLine ("XPhysicalDevice::XconfigSetDeviceReceiveChannelName: Dante device control is not available"));
    EXPECT_TRUE (control.all().isEmpty());
    devozi.device->XsetDanteAuxDeviceProxy (nullptr);
}

//==============================================================================
// Rules

TEST (XDanteSetupRules, TextsOptionsAndAddresses)
{
    EXPECT_EQ (XDanteSetupRules::XencodingText (24), "PCM24");
    EXPECT_EQ (XDanteSetupRules::XencodingText (4864), "RAW 32");
    EXPECT_EQ (XDanteSetupRules::XrateText (999), "999Kbps");
    EXPECT_EQ (XDanteSetupRules::XrateText (1000), "1Mbps");
    EXPECT_EQ (XDanteSetupRules::XrateText (1999), "1Mbps");

    const juce::uint8 address[] = { 192, 168, 1, 10 };
    EXPECT_EQ (XDanteSetupRules::XpackAddress (address), 3232235786u);

    struct Case { juce::uint64 latency; int option; };
    for (auto c : { Case { 0, 1 }, Case { 150, 1 }, Case { 151, 2 }, Case { 500, 3 }, Case { 1000, 4 },
                    Case { 2000, 5 }, Case { 2001, 6 }, Case { 3000, 6 } })
        EXPECT_EQ (XDanteSetupRules::XlatencyOption (c.latency), c.option) << c.latency;

    // Minimum 250: option 1 is too short; minimum 0 counts as 200.
    for (juce::uint64 minimum : { (juce::uint64) 250, (juce::uint64) 0 })
    {
        EXPECT_FALSE (XDanteSetupRules::XlatencyOptionEnabled (1, minimum));

        for (int option = 2; option <= 6; ++option)
            EXPECT_TRUE (XDanteSetupRules::XlatencyOptionEnabled (option, minimum));
    }

    EXPECT_TRUE (XDanteSetupRules::XlatencyOptionEnabled (1, 150));
    EXPECT_FALSE (XDanteSetupRules::XlatencyOptionEnabled (6, 6000));
    EXPECT_FALSE (XDanteSetupRules::XlatencyOptionEnabled (7, 150));

    EXPECT_EQ (XDanteSetupRules::XinvalidNameCharacters ("Stage-Box-2"), "");
    EXPECT_EQ (XDanteSetupRules::XinvalidNameCharacters ("a b_c d"), " _ ");
}

//==============================================================================
// General screen

TEST_F (XDanteDeviceSetupTest, GeneralScreenRenameRefusesSameEmptyAndInvalidNamesAndSendsAConfirmedOne)
{
    XScreenRig<XDanteDeviceSetupGeneralScreen> rig;
    auto& screen = rig.screen;
    EXPECT_EQ (screen.getHeight(), 380);
    EXPECT_EQ (screen.resetTop, 315);
    EXPECT_TRUE (isChild (screen, screen.softResetButton));
    EXPECT_EQ (screen.nameEditor.getText(), "B");
    EXPECT_FALSE (screen.nameEditor.isEnabled());

    struct Case { const char* typed; juce::String message; };
    const Case refused[] =
    {
        { "B", message (101) },
        { "", message (90) },
        { "new name_x", message (102) + " _" },
    };

    for (auto& c : refused)
    {
        boxes.messages.clear();
        screen.buttonClicked (&screen.modifyButton);
        EXPECT_TRUE (screen.editing);
        EXPECT_EQ (screen.modifyButton.getButtonText(), "Apply");
        screen.nameEditor.setText (c.typed, false);
        screen.buttonClicked (&screen.modifyButton);
        EXPECT_EQ (boxes.messages, juce::StringArray (c.message)) << c.typed;
        EXPECT_EQ (screen.nameEditor.getText(), "B") << c.typed;
        EXPECT_FALSE (screen.editing);
        EXPECT_EQ (screen.modifyButton.getButtonText(), "Modify");
    }

    // Declined: nothing sent, the current name back. A case change is a new name.
    boxes.answer = false;
    screen.buttonClicked (&screen.modifyButton);
    screen.nameEditor.setText ("b", false);
    screen.buttonClicked (&screen.modifyButton);
    EXPECT_EQ (rig.physical.sent(), "");
    EXPECT_EQ (screen.nameEditor.getText(), "B");

    boxes.answer = true;
    boxes.messages.clear();
    screen.buttonClicked (&screen.modifyButton);
    screen.nameEditor.setText ("Stage-2", false);
    screen.buttonClicked (&screen.modifyButton);
    EXPECT_EQ (boxes.messages, juce::StringArray (message (99) + "\"B\"" + message (100) + "\"Stage-2\"" + message (36)));
    EXPECT_EQ (rig.physical.sent(), "name 'Stage-2'");
    EXPECT_EQ (screen.nameEditor.getText(), "Stage-2");
    EXPECT_FALSE (screen.nameEditor.isEnabled());
}

TEST_F (XDanteDeviceSetupTest, AFixedNameIsMarkedInRedWhereModifyWouldBe)
{
    // The mark's place: (width - 170, name top + 20), 100 x 20.
    const auto redPixels = [] (XDanteDeviceSetupGeneralScreen& screen)
    {
        const auto image = screen.createComponentSnapshot ({ screen.getWidth() - 170, screen.nameTop + 20, 100, 20 }, false);
        int red = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getRed() > 150 && pixel.getGreen() < 90 && pixel.getBlue() < 90)
                    ++red;

        return red;
    };

    {
        XScreenRig<XDanteDeviceSetupGeneralScreen> fixed (false);
        ASSERT_FALSE (fixed.screen.nameEditable);
        EXPECT_GT (redPixels (fixed.screen), 20) << "\"Fixed Dante Name.\" is not drawn";
    }

    XScreenRig<XDanteDeviceSetupGeneralScreen> editable;
    ASSERT_TRUE (editable.screen.nameEditable);
    EXPECT_EQ (redPixels (editable.screen), 0);
}

TEST_F (XDanteDeviceSetupTest, GeneralScreenButtonsHoldTheirTextsInEachLanguage)
{
    const XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const XLanguageScope scope (language);
        SCOPED_TRACE ("language " + juce::String (language));

        // The Dante device's own dialog: the name may be changed. "Modify", then "Apply" in the
        // same place and "Cancel" after it, right-aligned 70 from the edge; the editor up to them.
        XScreenRig<XDanteDeviceSetupGeneralScreen> rig;
        auto& screen = rig.screen;
        ASSERT_TRUE (screen.nameEditable);
        XexpectHoldsItsText (screen.modifyButton);
        const auto modifyPlace = screen.modifyButton.getBounds();

        screen.buttonClicked (&screen.modifyButton);
        ASSERT_TRUE (screen.editing);
        XexpectHoldsItsText (screen.modifyButton);
        XexpectHoldsItsText (screen.cancelButton);
        EXPECT_EQ (screen.modifyButton.getBounds(), modifyPlace) << "the button keeps its place as its text changes";
        EXPECT_EQ (screen.cancelButton.getRight(), screen.getWidth() - 70);
        EXPECT_EQ (screen.modifyButton.getRight(), screen.cancelButton.getX());
        EXPECT_LE (screen.nameEditor.getRight(), screen.modifyButton.getX());
        screen.buttonClicked (&screen.cancelButton);
        EXPECT_FALSE (screen.editing);

        // The identify and soft reset buttons: centred soft reset, each whole.
        ASSERT_TRUE (isChild (screen, screen.softResetButton));
        XexpectHoldsItsText (screen.identifyButton);
        XexpectHoldsItsText (screen.softResetButton);
        EXPECT_EQ (screen.softResetButton.getX(), (screen.getWidth() - screen.softResetButton.getWidth()) / 2);
    }
}

TEST_F (XDanteDeviceSetupTest, GeneralScreenIdentifyAndSoftResetSayWhatHappened)
{
    XScreenRig<XDanteDeviceSetupGeneralScreen> rig;
    auto& screen = rig.screen;

    screen.buttonClicked (&screen.identifyButton);
    boxes.answer = false;
    screen.buttonClicked (&screen.softResetButton);
    boxes.answer = true;
    screen.buttonClicked (&screen.softResetButton);
    EXPECT_EQ (rig.physical.sent(), "identify, soft-reset");
    EXPECT_EQ (boxes.messages, (juce::StringArray { message (222), message (104) + "\"B\"", message (104) + "\"B\"", message (105) }));

    // A tab change during a rename ends it.
    screen.buttonClicked (&screen.modifyButton);
    screen.nameEditor.setText ("typed", false);
    screen.XdeActivateScreen();
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_FALSE (screen.editing);
    EXPECT_EQ (screen.nameEditor.getText(), "B");
    EXPECT_EQ (screen.modifyButton.getButtonText(), "Modify");

    // Without bit 1 the module cannot reboot on its own: no soft reset offered.
    rig.physical.capability = 0;
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_FALSE (isChild (screen, screen.softResetButton));
}

TEST_F (XDanteDeviceSetupTest, WithoutADanteControlTheRequestsAreNotOfferedAndNotClaimed)
{
    XScreenRig<XDanteDeviceSetupGeneralScreen> rig;
    rig.physical.control = false;
    auto& screen = rig.screen;
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_FALSE (screen.identifyButton.isEnabled());
    EXPECT_FALSE (screen.modifyButton.isEnabled());
    EXPECT_FALSE (screen.softResetButton.isEnabled());

    XLogCapture log;
    screen.buttonClicked (&screen.identifyButton);
    screen.buttonClicked (&screen.softResetButton);
    EXPECT_EQ (rig.physical.sent(), "");
    EXPECT_EQ (boxes.messages, (juce::StringArray { message (257), message (104) + "\"B\"", message (257) }));
    EXPECT_TRUE (log.XcontainsLine ("is not available"));

    XScreenRig<XDanteDeviceSetupChannelScreen> channels;
    channels.physical.control = false;
    channels.screen.XactivateScreen (channels.detail.get(), true);
    EXPECT_FALSE (channels.screen.muteButtons[0].isEnabled());
    EXPECT_FALSE (channels.screen.receiveNames[0].XgetEditor().isEnabled());
    juce::var text ("x");
    channels.screen.XpropertyDataChangedHandler (1001, text);
    channels.screen.buttonClicked (&channels.screen.muteAllButton);
    EXPECT_EQ (channels.physical.sent(), "");
}

//==============================================================================
// Channel screen

TEST_F (XDanteDeviceSetupTest, ChannelScreenShowsTheDevicesRowsAndSendsEdits)
{
    XScreenRig<XDanteDeviceSetupChannelScreen> rig;
    auto& screen = rig.screen;
    EXPECT_EQ (screen.shownReceiveCount, 8);
    EXPECT_EQ (screen.shownTransmitCount, 16);
    EXPECT_EQ (screen.getHeight(), 483);
    EXPECT_TRUE (isChild (screen, screen.muteAllButton));
    EXPECT_TRUE (isChild (screen, screen.unmuteAllButton));
    EXPECT_TRUE (isChild (screen, *screen.receiveNames[7].XgetPropertyUI()));
    EXPECT_FALSE (isChild (screen, *screen.receiveNames[8].XgetPropertyUI()));
    EXPECT_TRUE (isChild (screen, screen.muteButtons[15]));
    EXPECT_EQ (screen.transmitNames[15].getText(), "16");
    EXPECT_EQ (screen.receiveNames[2].XgetEditor().getText(), "In 3");

    juce::var name ("Vox"), label ("Kick");
    screen.XpropertyDataChangedHandler (1003, name);
    screen.XpropertyDataChangedHandler (2001, label);
    XLogCapture log;
    screen.XpropertyDataChangedHandler (3000, label);
    EXPECT_TRUE (log.XcontainsLine ("XDanteDeviceSetupChannelScreen::XpropertyDataChangedHandler: Invalid Property ID:3000"));

    // A muted channel reads "UnMute"; the click asks for the other state and the text waits
    // for the device's report.
    rig.physical.txMutes[1] = true;
    rig.detail->XdeviceDanteTransmitMuteChanged (false, 1, true);
    EXPECT_EQ (screen.muteButtons[1].getButtonText(), "UnMute");
    screen.buttonClicked (&screen.muteButtons[1]);
    EXPECT_EQ (screen.muteButtons[1].getButtonText(), "UnMute");
    EXPECT_EQ (rig.physical.sent(), "rx-name 2 'Vox', tx-label 0 'Kick', tx-mute 1 off");

    rig.physical.requests.clear();
    rig.physical.outputs = 4;
    screen.XactivateScreen (rig.detail.get(), true);
    screen.buttonClicked (&screen.muteAllButton);
    EXPECT_EQ (rig.physical.sent(), "tx-mute 0 on, tx-mute 1 on, tx-mute 2 on, tx-mute 3 on");
    EXPECT_FALSE (isChild (screen, screen.muteButtons[4]));
    EXPECT_EQ (screen.getHeight(), 23 * 8 + 115);
}

TEST_F (XDanteDeviceSetupTest, ChannelScreenMuteButtonsHoldBothTheirTextsInEachLanguage)
{
    const XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const XLanguageScope scope (language);
        SCOPED_TRACE ("language " + juce::String (language));

        // One channel muted ("UnMute"), the others not ("Mute"), on the Dante dialog's page.
        XScreenRig<XDanteDeviceSetupChannelScreen> rig;
        rig.physical.txMutes[1] = true;
        rig.screen.setSize (576, 300);
        rig.screen.XactivateScreen (rig.detail.get(), true);
        auto& screen = rig.screen;
        ASSERT_EQ (screen.shownTransmitCount, 16);
        ASSERT_EQ (screen.muteButtons[1].getButtonText(), XLabelText::XgetText (289));
        ASSERT_EQ (screen.muteButtons[0].getButtonText(), XLabelText::XgetText (288));

        // Right-aligned 20 from the edge, as wide as either text needs; the name and label
        // columns of the row before it, in order.
        for (int row : { 0, 1, 15 })
        {
            auto& mute = screen.muteButtons[(size_t) row];
            EXPECT_GE (mute.getWidth(), XLookAndFeel::XtextButtonWidth (mute, { XLabelText::XgetText (288), XLabelText::XgetText (289) },
                                                                       mute.getHeight(), 40)) << row;
            EXPECT_EQ (mute.getRight(), screen.getWidth() - 20) << row;
            auto& label = *screen.transmitLabels[(size_t) row].XgetPropertyUI();
            EXPECT_LE (label.getRight(), mute.getX()) << row;
            EXPECT_LE (screen.transmitNames[(size_t) row].getRight(), label.getX()) << row;
            EXPECT_GE (label.getWidth(), 40) << row;
        }
    }
}

TEST_F (XDanteDeviceSetupTest, ChannelScreenReportsTouchOneRowAndOutOfRangeChannelsAreIgnored)
{
    XScreenRig<XDanteDeviceSetupChannelScreen> rig;
    auto& screen = rig.screen;

    rig.physical.rxNames[127] = "Last";
    rig.physical.txLabels[127] = "Label 128";
    rig.detail->XdeviceDanteReceiveNameChanged (true, 127, "Last");
    rig.detail->XdeviceDanteTransmitLabelChanged (false, 127, "Label 128");
    EXPECT_EQ (screen.receiveNames[127].XgetEditor().getText(), "Last");
    EXPECT_EQ (screen.transmitLabels[127].XgetEditor().getText(), "Label 128");

    XLogCapture log;
    rig.detail->XdeviceDanteReceiveNameChanged (false, 128, "x");
    rig.detail->XdeviceDanteTransmitNameChanged (false, 128, "x");
    rig.detail->XdeviceDanteTransmitMuteChanged (false, -1, true);
    EXPECT_EQ (log.Xcount ("channel number too large:128"), 2);

    // A report from a device model without a physical device: empty texts, "UnMute".
    auto orphan = XmakeDetailDevice (nullptr);
    screen.XdanteConnectionOutputModifiedHandler (QueltaDanteTransmitMuteAlt, orphan.get(), 2);
    screen.XdanteConnectionOutputModifiedHandler (QueltaDanteTransmitName, orphan.get(), 2);
    EXPECT_EQ (screen.muteButtons[2].getButtonText(), "UnMute");
    EXPECT_EQ (screen.transmitNames[2].getText(), "");

    // A device reporting more than 128 channels a direction shows its first 128.
    rig.physical.inputs = 1000;
    rig.physical.outputs = 0;
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_EQ (screen.shownReceiveCount, 128);
    EXPECT_FALSE (isChild (screen, screen.muteAllButton));
    EXPECT_TRUE (isChild (screen, screen.unmuteAllButton));
    rig.physical.requests.clear();
    screen.buttonClicked (&screen.unmuteAllButton);
    EXPECT_EQ (rig.physical.sent(), "");
}

//==============================================================================
// Configuration screen

TEST_F (XDanteDeviceSetupTest, ConfigScreenListsRatesAndEncodingsAndSendsOnlyChanges)
{
    XScreenRig<XDanteDeviceSetupConfigScreen> rig;
    auto& screen = rig.screen;
    EXPECT_EQ (screen.getHeight(), screen.latencyOptions[5].getBottom() + 25);
    EXPECT_EQ (screen.clockTop, 100);
    EXPECT_EQ (screen.latencyTop, 215);
    EXPECT_EQ (screen.rateList.getNumItems(), 3);
    EXPECT_EQ (screen.rateList.getSelectedId(), 2);
    EXPECT_EQ (screen.encodingList.getItemText (0), "PCM24");
    EXPECT_EQ (screen.encodingList.getItemText (1), "RAW 32");

    screen.rateList.setSelectedId (3, juce::dontSendNotification);
    screen.comboBoxChanged (&screen.rateList);
    screen.rateList.setSelectedId (2, juce::dontSendNotification);
    screen.comboBoxChanged (&screen.rateList);
    screen.encodingList.setSelectedId (2, juce::dontSendNotification);
    screen.comboBoxChanged (&screen.encodingList);
    EXPECT_EQ (rig.physical.sent(), "rate 96000, encoding 4864");

    // No list: one placeholder item reading the current value (or that there is none).
    rig.physical.rates.clear();
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_EQ (screen.rateList.getNumItems(), 1);
    EXPECT_EQ (screen.rateList.getSelectedId(), XDanteDeviceSetupConfigScreen::C_placeholderID);
    EXPECT_EQ (screen.rateList.getItemText (0), "48000");
    screen.comboBoxChanged (&screen.rateList);
    rig.physical.rate = 0;
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_EQ (screen.rateList.getItemText (0), message (106));
    EXPECT_EQ (rig.physical.sent(), "rate 96000, encoding 4864");
}

TEST_F (XDanteDeviceSetupTest, ConfigScreenLatencyOptionsAndClockState)
{
    XScreenRig<XDanteDeviceSetupConfigScreen> rig;
    auto& screen = rig.screen;

    EXPECT_TRUE (screen.latencyOptions[3].getToggleState());
    EXPECT_FALSE (screen.latencyOptions[0].isEnabled());

    for (int k = 1; k < 6; ++k)
        EXPECT_TRUE (screen.latencyOptions[k].isEnabled()) << k;

    // Choosing option 2 sends one request: the option turned off sends nothing.
    screen.latencyOptions[1].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (rig.physical.sent(), "latency 250 16");

    struct Case { std::array<int, 2> clock; int servo; int interfaces; const char* state; juce::Colour lamp; const char* line; };
    const Case cases[] =
    {
        { { 6, 0 }, 0, 1, "SYNC", juce::Colours::lime, "Primary: Locked" },
        { { 0, 6 }, 0, 2, "SYNC", juce::Colours::lime, "Primary: Locked    Secondary: Unlocked" },
        { { 0, 0 }, 3, 1, "Servo 3", juce::Colours::lime, "Primary: Locked" },
        { { 0, 0 }, 2, 1, "Servo 2", juce::Colours::yellow, "Primary: Locked" },
        { { 6, 6 }, 0, 0, "Servo 0", juce::Colours::yellow, "" },
    };

    for (auto& c : cases)
    {
        rig.physical.clockStates = c.clock;
        rig.physical.servoState = c.servo;
        rig.physical.interfaces = c.interfaces;
        screen.XactivateScreen (rig.detail.get(), true);
        juce::Colour lamp;
        EXPECT_EQ (screen.XgetClockStateText (lamp), c.state);
        EXPECT_EQ (lamp, c.lamp) << c.state;
        EXPECT_EQ (screen.XgetInterfaceLine(), c.line);
    }

    // A detail report moves the switch and the option without sending anything.
    rig.physical.requests.clear();
    rig.physical.preferredMaster = true;
    rig.physical.latency = 3000;
    rig.detail->XdeviceDanteDeviceDetailChangedHandler();
    EXPECT_TRUE (screen.preferredMaster.getToggleState());
    EXPECT_TRUE (screen.latencyOptions[5].getToggleState());
    EXPECT_EQ (rig.physical.sent(), "");

    // The user's "Preferred Master" switch reaches the device, off and on again.
    screen.preferredMaster.setToggleState (false, juce::sendNotificationSync);
    screen.preferredMaster.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (rig.physical.sent(), "preferred-master off, preferred-master on");
}

//==============================================================================
// Network screen

TEST_F (XDanteDeviceSetupTest, NetworkScreenValidatesBeforeSendingAndSendsChangedInterfaces)
{
    XScreenRig<XDanteDeviceSetupNetworkScreen> rig;
    auto& screen = rig.screen;
    auto& physical = rig.physical;
    physical.setAddress (0, "192.168.1.10", "255.255.255.0", "192.168.1.1");
    screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_EQ (screen.getHeight(), 340);
    EXPECT_EQ (screen.ipEditors[0].getText(), "192.168.1.10");
    EXPECT_FALSE (isChild (screen, screen.ipEditors[1]));

    // Nothing changed: nothing sent, no success text, the edit ends.
    screen.buttonClicked (&screen.changeButton);
    screen.buttonClicked (&screen.applyButton);
    EXPECT_EQ (physical.sent(), "");
    EXPECT_EQ (boxes.messages, juce::StringArray (message (108) + "B" + message (36)));
    EXPECT_FALSE (screen.editing);

    struct Case { const char* ip; const char* mask; const char* gateway; bool dhcp; juce::String shown; const char* sent; };
    const Case cases[] =
    {
        { "192.168.1.10", "255.255.255.0", "192.168.2.1", false, message (352), "" },
        { "0.0.0.0", "255.255.255.0", "192.168.1.1", false, message (351), "" },
        { "192.168.1.10", "255.255.x.0", "nonsense", false, message (53), "" },
        { "0.0.0.0", "0.0.0.0", "0.0.0.0", true, message (231), "dhcp 0" },
        { "192.168.1.20", "255.255.255.0", "192.168.1.1", false, message (231), "static 0 3232235796 4294967040 0 3232235777" },
    };

    for (auto& c : cases)
    {
        physical.requests.clear();
        boxes.messages.clear();
        screen.buttonClicked (&screen.changeButton);
        screen.ipEditors[0].setText (c.ip, false);
        screen.maskEditors[0].setText (c.mask, false);
        screen.gatewayEditors[0].setText (c.gateway, false);
        screen.dhcpToggles[0].setToggleState (c.dhcp, juce::sendNotificationSync);
        screen.buttonClicked (&screen.applyButton);
        ASSERT_EQ (boxes.messages.size(), 2) << c.ip;
        EXPECT_EQ (boxes.messages[1], c.shown) << c.ip;
        EXPECT_EQ (physical.sent(), c.sent) << c.ip;

        // A refusal keeps the edit open; a bad text is replaced by the device's value.
        EXPECT_EQ (screen.editing, juce::String (c.sent).isEmpty()) << c.ip;

        if (! screen.editing)
            continue;

        if (c.shown == message (53))
            EXPECT_EQ (screen.maskEditors[0].getText(), "255.255.255.0");

        screen.buttonClicked (&screen.cancelButton);
    }
}

TEST_F (XDanteDeviceSetupTest, NetworkScreenShowsAtMostTwoInterfacesAndTheirStatistics)
{
    XScreenRig<XDanteDeviceSetupNetworkScreen> rig;
    rig.physical.interfaces = 3;
    rig.screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_EQ (rig.screen.interfaceCount, 2);
    EXPECT_TRUE (isChild (rig.screen, rig.screen.gatewayEditors[1]));

    rig.physical.interfaces = 0;
    rig.screen.XactivateScreen (rig.detail.get(), true);
    EXPECT_EQ (rig.screen.interfaceCount, 0);
    EXPECT_FALSE (isChild (rig.screen, rig.screen.ipEditors[0]));
    EXPECT_TRUE (isChild (rig.screen, rig.screen.changeButton));

    rig.screen.buttonClicked (&rig.screen.resetErrorButton);
    EXPECT_EQ (rig.physical.sent(), "clear-errors");

    // Paints without a physical device or interfaces.
    juce::Image image (juce::Image::RGB, 576, 340, true);
    juce::Graphics g (image);
    rig.screen.paint (g);
}

//==============================================================================
// Moving a page between devices

namespace
{
    /** A page that counts the detail reports it hears. */
    template <typename Screen>
    struct XCountingScreen : public Screen
    {
        void XdanteDeviceDetailUpdatedHandler() override   { ++updates; Screen::XdanteDeviceDetailUpdatedHandler(); }
        int updates = 0;
    };

    template <typename Screen>
    void expectOnlyTheNewDeviceIsHeard()
    {
        XFakeDantePhysicalDevice physical;
        auto first = XmakeDetailDevice (&physical), second = XmakeDetailDevice (&physical);
        XCountingScreen<Screen> screen;
        screen.setSize (576, 300);
        screen.XactivateScreen (first.get(), true);
        screen.XactivateScreen (second.get(), true);
        screen.XactivateScreen (second.get(), true);

        first->XdeviceDanteDeviceDetailChangedHandler();
        EXPECT_EQ (screen.updates, 0);
        second->XdeviceDanteDeviceDetailChangedHandler();
        EXPECT_EQ (screen.updates, 1);

        // The device going detaches the page; a later deactivation does nothing.
        second.reset();
        EXPECT_EQ (screen.XgetDevice(), nullptr);
        screen.XdeActivateScreen();
    }
}

TEST_F (XDanteDeviceSetupTest, APageMovedToAnotherDeviceLeavesTheFirstDevicesListsAndFollowsItsDestruction)
{
    expectOnlyTheNewDeviceIsHeard<XDanteDeviceSetupGeneralScreen>();
    expectOnlyTheNewDeviceIsHeard<XDanteDeviceSetupNetworkScreen>();
    expectOnlyTheNewDeviceIsHeard<XDanteDeviceSetupConfigScreen>();
}

TEST_F (XDanteDeviceSetupTest, ConfigScreenGivesALongNoticeInAListTwoLinesAndMovesTheGroupsBelowDown)
{
    const XProgramLookAndFeel lookAndFeel;

    // English "not supported" fits one line; the French one takes two, and what is below moves
    // down by 20.
    for (int language : { 0, 5 })
    {
        const XLanguageScope scope (language);
        XScreenRig<XDanteDeviceSetupConfigScreen> rig;
        auto& screen = rig.screen;
        rig.physical.rates.clear();
        rig.physical.rate = 0;
        screen.XactivateScreen (rig.detail.get(), true);
        SCOPED_TRACE ("language " + juce::String (language) + ": " + screen.rateList.getText());
        ASSERT_EQ (screen.rateList.getText(), message (106));

        const auto lines = language == 0 ? 1 : 2;
        EXPECT_EQ (screen.rateList.getHeight(), 20 * lines);
        EXPECT_EQ (screen.encodingList.getY(), screen.rateList.getBottom() + 5);
        EXPECT_EQ (screen.clockTop, 100 + 20 * (lines - 1));
        EXPECT_EQ (screen.latencyTop, 215 + 20 * (lines - 1));
        EXPECT_EQ (screen.latencyOptions[0].getY(), screen.latencyTop + 20);
        EXPECT_EQ (screen.getHeight(), screen.latencyOptions[5].getBottom() + 25);
        EXPECT_EQ (screen.preferredMaster.getY(), screen.clockTop + 70);

        // The list's text, in the font and box the look and feel gives it, on the lines it has.
        const auto font = screen.rateList.getLookAndFeel().getComboBoxFont (screen.rateList);
        EXPECT_TRUE (XLookAndFeel::XtextFits (message (106), font, (float) (screen.rateList.getWidth() + 3 - 20 - 2 - 10),
                                              (float) (screen.rateList.getHeight() - 2), lines));
    }
}

TEST_F (XDanteDeviceSetupTest, ConfigScreenCaptionsAndLatencyChoicesHoldTheirTextsInEachLanguage)
{
    const XProgramLookAndFeel lookAndFeel;
    const juce::Font captionFont (XLookAndFeel::C_fontSizeLarge);

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const XLanguageScope scope (language);
        XScreenRig<XDanteDeviceSetupConfigScreen> rig;
        auto& screen = rig.screen;
        SCOPED_TRACE ("language " + juce::String (language));

        // The captions at 75 are painted in the room left of their group's fields: the usual 120
        // where the group's captions fit it (English everywhere), wider where one does not (French
        // "Fréquence d'échantillonnage :"), and only in that group.
        struct Group { juce::Component* field; std::initializer_list<int> captions; };
        const Group groups[] = { { &screen.rateList, { 200, 201 } }, { &screen.preferredMaster, { 359, 360 } },
                                 { &screen.latencyOptions[0], { 202 } } };

        for (auto& group : groups)
        {
            const auto column = group.field->getX() - 75;
            bool usualFits = true;

            for (int id : group.captions)
            {
                EXPECT_TRUE (XLookAndFeel::XtextFits (XLabelText::XgetText (id), captionFont, (float) column, 20.0f, 1))
                    << XLabelText::XgetText (id) << " in " << column;
                usualFits = usualFits && XLookAndFeel::XtextFits (XLabelText::XgetText (id), captionFont, 120.0f, 20.0f, 1);
            }

            if (usualFits)
                EXPECT_EQ (column, 120) << "the usual place where the captions fit";
        }

        EXPECT_EQ (screen.encodingList.getX(), screen.rateList.getX());

        // Each latency choice whole beside its tick, in the toggle's own font, on as many lines of
        // 20 as it needs; those below follow it and the page holds them all.
        auto y = screen.latencyTop + 20;

        for (auto& option : screen.latencyOptions)
        {
            const auto text = option.getButtonText();
            const auto fontSize = juce::jmin (15.0f, (float) option.getHeight() * 0.75f);
            const auto textWidth = option.getWidth() - juce::roundToInt (fontSize * 1.1f) - 5 - 2;
            EXPECT_EQ (fontSize, 15.0f) << text;
            EXPECT_TRUE (XLookAndFeel::XtextFits (text, juce::Font (fontSize), (float) textWidth, (float) option.getHeight(),
                                                  option.getHeight() / 15))
                << text << " in " << textWidth << " x " << option.getHeight();
            EXPECT_EQ (option.getX(), screen.latencyOptions[0].getX()) << text;
            EXPECT_EQ (option.getY(), y) << text;
            EXPECT_LE (option.getRight(), screen.getWidth() - 70) << text;
            y = option.getBottom();
        }

        EXPECT_EQ (screen.getHeight(), y + 25) << "the page ends 25 below the last choice";

        // Drawn at the debug level, the page reports no text it had to cut or squeeze.
        XLogCapture log;
        screen.createComponentSnapshot (screen.getLocalBounds());
        EXPECT_FALSE (log.XcontainsLine ("text does not fit")) << log.XgetText();
    }
}
