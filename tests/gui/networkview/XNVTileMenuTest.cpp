#include "gui/support/XTileTestSupport.h"

#include "HVBinaryData.h"

#include "gui/networkview/XDevicePanelOpener.h"
#include "gui/networkview/tiles/XNVDanteDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVDevoziDSPDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVDevoziKPLIODeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVMarvessaDSPDeviceGUIComponent.h"
#include "gui/networkview/tiles/XNVVirentolDSPDeviceGUIComponent.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "support/TestEnvironment.h"
#include "support/XScriptedFileChooser.h"

using namespace HVTest;

namespace
{
    enum Capability { mute = 1, flash = 2, firmware = 4, reset = 8, clear = 16, recovery = 32, frontPanel = 64, ioCards = 128 };

    void xsetCapabilities (XDevoziDeviceDefinition& definition, int flags, int firmwareType)
    {
        definition.mute = (flags & mute) != 0;
        definition.flash = (flags & flash) != 0;
        definition.firmwareUpgrade = (flags & firmware) != 0;
        definition.remoteReset = (flags & reset) != 0;
        definition.clearData = (flags & clear) != 0;
        definition.networkRecovery = (flags & recovery) != 0;
        definition.frontPanelFirmwareUpgrade = (flags & frontPanel) != 0;
        definition.ioBoardFirmwareUpgrade = (flags & ioCards) != 0;
        definition.firmwareType = firmwareType;
    }

    struct XMenuCase
    {
        const char* name;
        int tileID;
        bool devozi;
        int capabilities;
        int firmwareType;
        bool online;
        const char* devicePassword;
        const char* localPassword;
        juce::uint32 statusFlags;
        int readyStatus;
        bool advanced;
        const char* expected;
    };

    // The toolkit's menu drops a separator that would follow another one or open the menu.
    // Item IDs: 1 login, 2 logout, 3 setup, 4 firmware, 5/6 I/O cards, 7 front panel, 8/9 mute,
    // 10/11 flashing, 12 export, 13 clear data, 14 reboot, 15 remove, 16 USB recovery,
    // 18 firmware recovery, 21 resync, 22 WAN, 23 recovery boot. "-" disabled, "|" separator.
    const XMenuCase C_menuCases[] = {
        { "virentol, password, offline", 410001, false, 0, 0, false, "PW", "", 0, 0, false,
          "1- 2- | 3 | 15" },
        { "virentol, logged in, online, muted", 410001, false, mute | flash | reset, 0, true, "PW", "PW", 0x4, 1, false,
          "1- 2 | 3 | 8- 9 | 10 11- | 14 |" },
        { "virentol, locked: destructive entries wait for the login", 410001, false, firmware | reset, 2, true, "PW", "", 0, 1, false,
          "1 2- | 3 | 4- | 14- |" },
        { "virentol, no password, online, flashing", 410001, false, flash | firmware | frontPanel | ioCards, 1, true, "", "", 0x2, 1, false,
          "3 | 10- 11 | 4 7 5 6 |" },
        { "virentol, type 1 firmware offline offers USB recovery", 410001, false, firmware, 1, false, "", "", 0, 0, false,
          "3 | 4- 16 | 15" },
        { "virentol, TCP error while online offers resync", 410001, false, 0, 0, true, "", "", 0, 2, false,
          "3 | 21 |" },
        { "virentol DSP, online and ready: export first", 410002, false, 0, 0, true, "", "", 0, 1, false,
          "12 | 3 |" },
        { "virentol DSP, offline: export greyed", 410002, false, 0, 0, false, "", "", 0, 0, false,
          "12- | 3 | 15" },
        { "devozi DSP in recovery mode: only firmware recovery", 410008, true, firmware | reset, 4, true, "", "", 0x800, 1, false,
          "18" },
        { "murvel in recovery mode, offline: one greyed entry", 410011, true, firmware, 4, false, "", "", 0x800, 0, false,
          "18-" },
        { "devozi control, online, clear and firmware", 410009, true, clear | firmware | reset, 2, true, "", "", 0, 1, false,
          "3 | 13 4 | 14 |" },
        { "devozi control, recovery boot only with advanced management", 410009, true, recovery, 0, true, "", "", 0, 1, true,
          "3 | 23" },
        { "devozi control, recovery boot hidden without it", 410009, true, recovery, 0, true, "", "", 0, 1, false,
          "3 |" },
        { "marvessa, online: nothing to offer", 410013, true, 0, 0, true, "", "", 0, 1, false,
          "" },
        { "marvessa, offline: removal", 410013, true, 0, 0, false, "", "", 0, 0, false,
          "15" },
    };
}

struct XNVTileMenuTest : public XTileFixture {};

TEST_F (XNVTileMenuTest, MenusFollowFamilyCapabilitiesAndState)
{
    for (const auto& c : C_menuCases)
    {
        XTileDevice rig (c.tileID, c.devozi);
        xsetCapabilities (rig.definition, c.capabilities, c.firmwareType);
        rig.setOnline (c.online);
        rig.setPassword (c.devicePassword, c.localPassword);
        rig.identity().statusFlag = c.statusFlags;
        rig.proxy->XsetReadyStatus (c.readyStatus);
        XSystemSetting::C_Singleton.advancedManagement = c.advanced;

        if (c.devozi && (c.capabilities & recovery) != 0)
            rig.devoziIdentity->zororRecovery = true;

        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr) << c.name;
        EXPECT_EQ (XmenuText (*tile), juce::String (c.expected)) << c.name;
    }
}

TEST_F (XNVTileMenuTest, TilesAreBuiltByTheirDevicesNetworkViewID)
{
    const struct { int id; bool devozi; const char* className; } rows[] = {
        { 410001, false, "XNVVirentolDeviceGUIComponent" },
        { 410002, false, "XNVVirentolDSPDeviceGUIComponent" },
        { 410006, false, "XNVVirentolSMDeviceGUIComponent" },
        { 410008, true, "XNVDevoziDSPDeviceGUIComponent" },
        { 410009, true, "XNVDevoziControlDeviceGUIComponent" },
        { 410011, true, "XNVMurvelDeviceGUIComponent" },
        { 410012, true, "XNVDevoziKPLIODeviceGUIComponent" },
        { 410013, true, "XNVMarvessaDSPDeviceGUIComponent" },
    };

    for (const auto& row : rows)
    {
        XTileDevice rig (row.id, row.devozi);
        rig.device->width = 3;
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr) << row.id;
        EXPECT_TRUE (juce::String (typeid (*tile).name()).contains (row.className)) << row.id;
        EXPECT_FALSE (tile->positionBound);
        EXPECT_EQ (rig.device->width, 3);       // the tile's size never reaches the device
    }
}

TEST_F (XNVTileMenuTest, TheDanteTileOffersSetupAndRemovalWhileOffline)
{
    XPhysicalDevice device;
    XNVDanteDeviceGUIComponent tile (&device);
    tile.XobjectInitialize();
    EXPECT_EQ (XmenuText (tile), juce::String ("3 | 15"));
}

TEST_F (XNVTileMenuTest, UnbuiltDialogsAreLoggedAsNotAvailable)
{
    XLogCapture log ("tiles");
    XTileDevice rig (410001, false);
    auto tile = XmakeTile (*rig.device);

    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemSetup);
    tile->XperformPopupAction (99);

    const auto text = log.XgetText();
    EXPECT_TRUE (text.contains ("the device setup dialog is not available")) << text;
    EXPECT_TRUE (text.contains ("Invalid Popup menu action ID=99")) << text;
}

TEST_F (XNVTileMenuTest, LoginSendsTheUpperCasePasswordAndReportsAWrongOne)
{
    XScriptedMessageBoxes boxes;
    XTileDevice rig (410001, false);
    rig.setOnline (true);
    rig.setPassword ("SECRET", "");
    auto tile = XmakeTile (*rig.device);

    boxes.input = "wrong";
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemLogin);
    EXPECT_EQ (rig.virentolIdentity->localPassword, "WRONG");
    EXPECT_TRUE (boxes.messages.joinIntoString ("\n").contains ("Invalid Password"));
    EXPECT_EQ (tile->getTooltip(), XTooltips::XgetText (26));

    boxes.input = "secret";
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemLogin);
    EXPECT_TRUE (rig.proxy->XisDevicePasswordValid());
    EXPECT_EQ (tile->getTooltip(), XTooltips::XgetText (32));
}

TEST_F (XNVTileMenuTest, ACancelledLoginLeavesTheTileAsItWas)
{
    XScriptedMessageBoxes boxes;
    XTileDevice rig (410001, false);
    rig.setOnline (true);
    rig.setPassword ("SECRET", "");
    auto tile = XmakeTile (*rig.device);
    EXPECT_EQ (tile->getTooltip(), juce::String()) << "no login tooltip before a login or logout ran";

    boxes.answer = false;
    boxes.input = "secret";
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemLogin);
    EXPECT_EQ (boxes.messages, juce::StringArray (XLiteral::XgetText (40))) << "only the password was asked";
    EXPECT_EQ (rig.virentolIdentity->localPassword, juce::String());
    EXPECT_EQ (tile->getTooltip(), juce::String()) << "the tooltip is not refreshed";
}

TEST_F (XNVTileMenuTest, TheDevicePanelButtonFollowsOnlineReadyFirmwareAndLogin)
{
    const struct { bool online; int ready; juce::uint32 local; const char* password; int tooltip; } rows[] = {
        { true, 1, 0, "", 4 },
        { false, 1, 0, "", 0 },
        { true, 2, 0, "", 1 },
        { true, 3, 0, "", 1 },
        { true, 1, 0x8, "", 2 },
        { true, 1, 0, "LOCKED", 3 },
    };

    for (const auto& row : rows)
    {
        XTileDevice rig (410002, false);
        rig.definition.definitionID = 702210;
        rig.setOnline (row.online);
        rig.proxy->XsetReadyStatus (row.ready);
        rig.identity().localStatusFlags = row.local;
        rig.setPassword (row.password, "");
        auto tile = XmakeTile (*rig.device);
        auto* dsp = dynamic_cast<XNVVirentolDSPDeviceGUIComponent*> (tile.get());
        ASSERT_NE (dsp, nullptr);

        dsp->xupdateUIButtonState();
        EXPECT_EQ (dsp->panelButton.isEnabled(), row.tooltip == 4) << row.tooltip;
        EXPECT_EQ (dsp->panelButton.getTooltip(), XTooltips::XgetText (row.tooltip)) << row.tooltip;
    }
}

TEST_F (XNVTileMenuTest, ThePanelButtonAsksOnlyForThePanelTheModelHas)
{
    struct XRequests : XNVDeviceGUIComponentListener
    {
        void XnvComponentDeleteRequestHandler (XBaseObject*) override {}
        void XnvComponentOpenControlRequestHandler (XBaseObject*, int, int) override     { ++full; }
        void XnvComponentLocateDeviceRequestHandler (XBaseObject*) override {}
        void XnvComponentSimpleDeviceOpenControlRequestHandler (XBaseObject*, int, int) override { ++simple; }
        int full = 0, simple = 0;
    };

    // The DSP-1U runs a schematic; the K7 (701037) is a fixed-architecture processor with its
    // pages. A KPL I/O box and a Marvessa processor of fixed design have a simple panel, which
    // the application's opener builds: without the opener (a view shown alone) they have none.
    // A Marvessa tile asks for the full panel; the network view hands it on to the simple one.
    enum Asks { none, full, simple };
    const struct { const char* name; int tileID; bool devozi; unsigned int definitionID; bool fixed; bool opener; Asks asks; } rows[] = {
        { "devozi DSP-1U", 410008, true, 701001, false, true, none },
        { "devozi K7", 410008, true, 701037, true, true, full },
        { "virentol DSP running a schematic", 410002, false, 701001, false, true, none },
        { "virentol DSP of a panel model", 410002, false, 702210, false, true, full },
        { "KPL I/O box", 410012, true, 701023, true, true, simple },
        { "KPL I/O box, no opener", 410012, true, 701023, true, false, none },
        { "marvessa processor of fixed design", 410013, true, 701500, true, true, full },
        { "marvessa processor running a design", 410013, true, 701500, false, true, none },
        { "marvessa processor, no opener", 410013, true, 701500, true, false, none },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        int built = 0;

        if (row.opener)
            XDevicePanelOpener::XsetSimpleOpener ([&built] (XPhysicalDevice&) { ++built; return XDevicePanelOpener::XSimplePanel(); });

        XTileDevice rig (row.tileID, row.devozi);
        rig.definition.definitionID = row.definitionID;
        rig.definition.fixedArchitecture = row.fixed;
        rig.setOnline (true);
        rig.proxy->XsetReadyStatus (1);
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);
        XRequests requests;
        tile->XaddNVListener (&requests);

        tile->xupdateUIButtonState();
        EXPECT_TRUE (tile->panelButton.isVisible());
        EXPECT_EQ (tile->panelButton.isEnabled(), row.asks != none);
        EXPECT_EQ (tile->panelButton.getTooltip(), row.asks != none ? XTooltips::XgetText (4)
                                                                    : juce::String (XNVDeviceGUIComponent::C_noPanelTooltip));

        tile->panelButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (requests.full, row.asks == full ? 1 : 0);
        EXPECT_EQ (requests.simple, row.asks == simple ? 1 : 0);

        // Only the Devozi DSP tile opens its panel by double-click too, and only the K7's.
        tile->mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                                  0.0f, tile.get(), tile.get(), juce::Time::getCurrentTime(), {},
                                                  juce::Time::getCurrentTime(), 2, false));
        EXPECT_EQ (requests.full, (row.asks == full ? 1 : 0) + (row.tileID == 410008 && row.asks == full ? 1 : 0));
        EXPECT_EQ (requests.simple, row.asks == simple ? 1 : 0);
        EXPECT_EQ (built, 0) << "the tile only asks; the network view builds";

        tile->XremoveNVListener (&requests);
        XDevicePanelOpener::XsetSimpleOpener ({});
    }
}

TEST_F (XNVTileMenuTest, AK7DoubleClickAsksForItsPanelOnlyWhenItsButtonWould)
{
    struct XRequests : XNVDeviceGUIComponentListener
    {
        void XnvComponentDeleteRequestHandler (XBaseObject*) override {}
        void XnvComponentOpenControlRequestHandler (XBaseObject*, int, int) override     { ++full; }
        void XnvComponentLocateDeviceRequestHandler (XBaseObject*) override {}
        void XnvComponentSimpleDeviceOpenControlRequestHandler (XBaseObject*, int, int) override { ++simple; }
        int full = 0, simple = 0;
    };

    // Ready status 3: no design read back (or a load that failed); 2: a TCP error.
    const struct { const char* name; bool online; int ready; juce::uint32 local; const char* password; bool asks; } rows[] = {
        { "online and ready", true, 1, 0, "", true },
        { "no data", true, 3, 0, "", false },
        { "no data after a failed load", true, 3, 0x40, "", false },
        { "TCP error", true, 2, 0, "", false },
        { "ready status not known", true, 0, 0, "", false },
        { "offline, ready before", false, 1, 0, "", false },
        { "unsupported firmware", true, 1, 0x8, "", false },
        { "locked", true, 1, 0, "LOCKED", false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        XTileDevice rig (410008, true);
        rig.definition.definitionID = 701037;
        rig.definition.fixedArchitecture = true;
        rig.setOnline (row.online);
        rig.proxy->XsetReadyStatus (row.ready);
        rig.identity().localStatusFlags = row.local;
        rig.setPassword (row.password, "");
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);
        XRequests requests;
        tile->XaddNVListener (&requests);

        tile->xupdateUIButtonState();
        EXPECT_EQ (tile->panelButton.isEnabled(), row.asks);
        tile->mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                                  0.0f, tile.get(), tile.get(), juce::Time::getCurrentTime(), {},
                                                  juce::Time::getCurrentTime(), 2, false));
        EXPECT_EQ (requests.full, row.asks ? 1 : 0);
        EXPECT_EQ (requests.simple, 0);
        tile->XremoveNVListener (&requests);
    }
}

TEST_F (XNVTileMenuTest, TheSimplePanelButtonFollowsTheDeviceState)
{
    XDevicePanelOpener::XsetSimpleOpener ([] (XPhysicalDevice&) { return XDevicePanelOpener::XSimplePanel(); });

    // A KPL I/O box by the Devozi DSP rule (online, ready, firmware, login); a Marvessa
    // processor by online and ready alone.
    const struct { int tileID; bool online; int ready; juce::uint32 local; const char* password; int tooltip; } rows[] = {
        { 410012, false, 1, 0, "", 0 },
        { 410012, true, 2, 0, "", 1 },
        { 410012, true, 1, 0x8, "", 2 },
        { 410012, true, 1, 0, "LOCKED", 3 },
        { 410012, true, 1, 0, "", 4 },
        { 410013, false, 1, 0, "", 0 },
        { 410013, true, 3, 0, "", 1 },
        { 410013, true, 1, 0x8, "LOCKED", 4 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.tileID) + " tooltip " + juce::String (row.tooltip));
        XTileDevice rig (row.tileID, true);
        rig.definition.definitionID = row.tileID == 410012 ? 701023u : 701500u;
        rig.definition.fixedArchitecture = true;
        rig.setOnline (row.online);
        rig.proxy->XsetReadyStatus (row.ready);
        rig.identity().localStatusFlags = row.local;
        rig.setPassword (row.password, "");
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);

        tile->xupdateUIButtonState();
        EXPECT_EQ (tile->panelButton.isEnabled(), row.tooltip == 4);
        EXPECT_EQ (tile->panelButton.getTooltip(), XTooltips::XgetText (row.tooltip));
        EXPECT_EQ (tile->panelButton.getButtonText(), XLabelText::XgetText (570));
    }

    XDevicePanelOpener::XsetSimpleOpener ({});
}

TEST_F (XNVTileMenuTest, AKplPanelWithChangedSettingsOffersAReloadThatSaysItClearsData)
{
    XScriptedMessageBoxes boxes;
    boxes.answer = false;
    XTileDevice rig (410012, true);
    rig.setOnline (true);
    rig.proxy->XsetReadyStatus (1);
    rig.identity().localStatusFlags = 0x80;
    auto tile = XmakeTile (*rig.device);
    auto* kpl = dynamic_cast<XNVDevoziKPLIODeviceGUIComponent*> (tile.get());
    ASSERT_NE (kpl, nullptr);

    EXPECT_EQ (kpl->panelButton.getButtonText(), XLabelText::XgetText (978));
    kpl->panelButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_EQ (boxes.messages.size(), 1);
    EXPECT_TRUE (boxes.messages[0].startsWith (XLiteral::XgetText (73))) << boxes.messages[0];

    rig.setOnline (false);
    kpl->xupdateUIButtonState();
    EXPECT_EQ (kpl->panelButton.getButtonText(), XLabelText::XgetText (570));
}

TEST_F (XNVTileMenuTest, TheVirentolDSPTileExportAsksForAFileAndSaysWhenTheDeviceCannotRebuildItsDesign)
{
    // A processor that has read nothing back yet: its design cannot be rebuilt.
    auto* identity = new XVirentolDeviceID();
    identity->deviceID = 0x0200AA000808ull;
    identity->name = "Hall DSP";
    juce::ReferenceCountedObjectPtr<XVirentolDSPDeviceProxy> proxy (new XVirentolDSPDeviceProxy (identity));
    proxy->XobjectInitialize();
    XDeviceModelDefinition model;
    XDevoziDeviceDefinition definition;
    model.networkViewObjectID = 410002;
    definition.deviceModel = &model;
    proxy->XsetDeviceDefinitionCache (&definition);
    auto device = std::make_unique<XVirentolDSPPhysicalDevice> (proxy.get());
    device->XobjectInitialize();
    proxy->XBaseProxy::XsetProxyOnlineStatus (true);
    proxy->XsetReadyStatus (1);
    auto tile = XmakeTile (*device);
    ASSERT_NE (dynamic_cast<XNVVirentolDSPDeviceGUIComponent*> (tile.get()), nullptr);

    XScriptedMessageBoxes boxes;
    XScriptedFileChooser chooser;
    const auto target = XmakeScratchFolder ("tile-export").getChildFile ("Design.sxml");
    ASSERT_TRUE (target.replaceWithText ("kept"));

    // Cancelled: nothing written, nothing said.
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemExportDesign);
    EXPECT_EQ (chooser.asked, juce::StringArray ({ "Please select the file to save design to.|*.sxml|save" }));
    EXPECT_TRUE (boxes.messages.isEmpty());

    // The file exists: replacing it is asked first (and agreed to).
    chooser.answer = target;
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemExportDesign);
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "There's already a file called: " + target.getFullPathName()
                                                        + "\n\nAre you sure you want to overwrite it?|"
                                                          "Error saving device design to file. Please retry.");
    EXPECT_EQ (target.loadFileAsString(), "kept");

    tile.reset();
    device.reset();
}

namespace
{
    struct XActionCase
    {
        const char* name;
        int tileID;
        bool devozi;
        int item;
        bool answer;
        const char* sent;
        const char* box;     // the confirmation's message, "" when none is asked
    };

    // Dev-21 is the rig's device name. Flashing is sent without a question; the others wait for Ok.
    const XActionCase C_actionCases[] = {
        { "virentol flash",                    410001, false, 10, true,  "2 on",  "" },
        { "virentol stop flashing",            410001, false, 11, true,  "2 off", "" },
        { "virentol reboot, Ok",               410001, false, 14, true,  "0",
          "This will remotely reboot the device : Dev-21\nIt will not affect any user data or Ethernet settings.\n\nDo you want to proceed?" },
        { "virentol reboot, Cancel",           410001, false, 14, false, "",      "This will remotely reboot the device : " },
        { "virentol DSP mute, Ok",             410002, false, 8,  true,  "3 on",  "Will mute device: Dev-21\nDo you want to proceed?" },
        { "virentol DSP unmute, Ok",           410002, false, 9,  true,  "3 off", "Will unmute device: Dev-21\nDo you want to proceed?" },
        { "virentol DSP mute, Cancel",         410002, false, 8,  false, "",      "Will mute device: " },
        { "devozi control mute, Ok",           410009, true,  8,  true,  "3 on",  "Will mute device: " },
        { "devozi control unmute, Cancel",     410009, true,  9,  false, "",      "Will unmute device: " },
        { "devozi control flash",              410009, true,  10, true,  "2 on",  "" },
        { "devozi control stop flashing",      410009, true,  11, true,  "2 off", "" },
        { "devozi control clear data, Ok",     410009, true,  13, true,  "16",
          "Will clear all user data for device: Dev-21\nDo you want to proceed?" },
        { "devozi control clear data, Cancel", 410009, true,  13, false, "",      "Will clear all user data for device: " },
        { "devozi control reboot, Ok",         410009, true,  14, true,  "0",     "This will remotely reboot the device : Dev-21" },
    };
}

TEST_F (XNVTileMenuTest, DeviceActionsSendTheirCommandOnlyAfterTheConfirmation)
{
    for (const auto& c : C_actionCases)
    {
        SCOPED_TRACE (c.name);
        XScriptedMessageBoxes boxes;
        boxes.answer = c.answer;
        std::function<XVirentolDeviceProxy* (XDeviceID*)> make;

        if (c.devozi)
            make = [] (XDeviceID* identity) { return new XCommandRecordingProxy<XDevoziDeviceProxy> (identity); };
        else
            make = [] (XDeviceID* identity) { return new XCommandRecordingProxy<XVirentolDeviceProxy> (identity); };

        XTileDevice rig (c.tileID, c.devozi, 21, make);
        xsetCapabilities (rig.definition, mute | flash | reset | clear, 0);
        rig.setOnline (true);
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);

        tile->XperformPopupAction (c.item);

        const juce::String sent (c.sent);
        juce::String recorded;

        if (c.devozi)
            recorded = dynamic_cast<XCommandRecordingProxy<XDevoziDeviceProxy>&> (*rig.proxy).xsentAfter (sent.isEmpty() ? 0 : 1);
        else
            recorded = dynamic_cast<XCommandRecordingProxy<XVirentolDeviceProxy>&> (*rig.proxy).xsentAfter (sent.isEmpty() ? 0 : 1);

        EXPECT_EQ (recorded, sent);

        if (juce::String (c.box).isEmpty())
            EXPECT_TRUE (boxes.messages.isEmpty()) << boxes.messages.joinIntoString ("|");
        else
        {
            ASSERT_EQ (boxes.messages.size(), 1);
            EXPECT_TRUE (boxes.messages[0].startsWith (c.box)) << boxes.messages[0];
        }

        tile.reset();
        XProxyProcessorPool::XdeleteInstance();
    }
}

TEST_F (XNVTileMenuTest, LogoutForgetsTheLoginOnlyOnOkAndResyncMarksTheDeviceOffline)
{
    for (bool devozi : { false, true })
    {
        for (bool answer : { false, true })
        {
            SCOPED_TRACE (juce::String (devozi ? "devozi" : "virentol") + (answer ? ", Ok" : ", Cancel"));
            XScriptedMessageBoxes boxes;
            boxes.answer = answer;
            XTileDevice rig (devozi ? 410009 : 410001, devozi);
            rig.setOnline (true);
            rig.setPassword ("PW", "PW");
            auto tile = XmakeTile (*rig.device);
            ASSERT_NE (tile, nullptr);

            tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemLogout);
            EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Are you sure you want to logout from device?");
            EXPECT_EQ (rig.proxy->XisDevicePasswordValid(), ! answer);
        }
    }

    // Re-synchronise: the proxy goes offline, so that the next announcement reads the device anew.
    XTileDevice rig (410001, false);
    rig.setOnline (true);
    rig.proxy->XsetReadyStatus (2);
    auto tile = XmakeTile (*rig.device);
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemResync);
    EXPECT_FALSE (rig.proxy->XisProxyOnline());
}

TEST_F (XNVTileMenuTest, TheVirentolDSPTileExportSaysSoWhenTheDesignIsSaved)
{
    auto* identity = new XVirentolDeviceID();
    identity->deviceID = 0x0200AA000808ull;
    identity->name = "Hall DSP";
    juce::ReferenceCountedObjectPtr<XVirentolDSPDeviceProxy> proxy (new XVirentolDSPDeviceProxy (identity));
    proxy->XobjectInitialize();
    XDeviceModelDefinition model;
    XDevoziDeviceDefinition definition;
    model.networkViewObjectID = 410002;
    definition.deviceModel = &model;
    proxy->XsetDeviceDefinitionCache (&definition);
    auto device = std::make_unique<XVirentolDSPPhysicalDevice> (proxy.get());
    device->XobjectInitialize();
    proxy->XBaseProxy::XsetProxyOnlineStatus (true);
    proxy->XsetReadyStatus (1);

    // The design the processor gave back when it went online.
    int size = 0;
    const auto* data = HVBinaryData::getNamedResource ("VIRENTOL_A0808_Schematic_xml", size);
    ASSERT_NE (data, nullptr);
    auto& image = proxy->XgetSchematicImage();
    std::memcpy (image.XcreateSchematicBuffer ((juce::uint32) size), data, (size_t) size);
    image.bufferSize = (juce::uint32) size;
    proxy->XgetNetlistImage().XinitializeNetlistHeader (identity->deviceID, 1);

    auto tile = XmakeTile (*device);
    ASSERT_NE (tile, nullptr);
    XScriptedMessageBoxes boxes;
    XScriptedFileChooser chooser;
    chooser.answer = XmakeScratchFolder ("tile-export-ok").getChildFile ("Design.sxml");

    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemExportDesign);
    EXPECT_EQ (boxes.messages.joinIntoString ("|"), "Successfully saved device design to file");
    EXPECT_GT (chooser.answer.getSize(), 0);

    tile.reset();
    device.reset();
}
