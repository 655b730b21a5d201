#include "XProxyTestSupport.h"

#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

using namespace HVTest;

namespace
{
    /** Collects the action texts a proxy posts. */
    struct XActionRecorder : juce::ActionListener
    {
        juce::StringArray texts;
        void actionListenerCallback (const juce::String& text) override { texts.add (text); }
    };

    class XFamilyDeviceProxyTest : public XProxyFixture
    {
    protected:
        /** A Virentol proxy with a definition whose model asks for firmware modelVersion. */
        juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> xmakeVirentolProxy (const juce::String& deviceVersion,
                                                                                  const juce::String& modelVersion,
                                                                                  bool withModel = true)
        {
            auto identity = XmakeVirentol (11);
            identity->version = deviceVersion;
            juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> proxy (new XVirentolDeviceProxy (identity.release()));
            proxy->XobjectInitialize();
            model.cpuFirmwareVersion = modelVersion;
            model.networkViewObjectID = 410123;
            definition.deviceModel = withModel ? &model : nullptr;
            proxy->XsetDeviceDefinitionCache (&definition);
            return proxy;
        }

        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
    };
}

TEST_F (XFamilyDeviceProxyTest, FirmwareBitsFollowTheDeviceAgainstTheModelVersion)
{
    struct Case { const char* device; const char* model; bool withModel; bool minorBit; bool majorBit; };
    const Case cases[] =
    {
        { "2.9.9", "3.0.0", true,  false, true },
        { "3.0.1", "3.1.0", true,  true,  false },
        { "3.1.0", "3.1.0", true,  false, false },
        { "",      "3.1.0", true,  false, true },
        { "1.0.0", "",      true,  false, false },
        { "1.0.0", "9.9.9", false, false, false },
    };

    for (const auto& c : cases)
    {
        auto proxy = xmakeVirentolProxy (c.device, c.model, c.withModel);
        const auto flags = proxy->XgetDeviceID()->localStatusFlags;
        SCOPED_TRACE (juce::String (c.device) + " against " + c.model);
        EXPECT_EQ ((flags & XVirentolDeviceProxy::C_firmwareOlderMinor) != 0, c.minorBit);
        EXPECT_EQ ((flags & XVirentolDeviceProxy::C_firmwareOlderMajor) != 0, c.majorBit);
        EXPECT_EQ (proxy->XgetNetworkViewGUIObjectID(), c.withModel ? 410123 : 410000);
    }
}

TEST_F (XFamilyDeviceProxyTest, FullVersionTextsOfBothFamilies)
{
    auto virentol = xmakeVirentolProxy ("3.1.0", "3.1.0");
    auto* id = dynamic_cast<XVirentolDeviceID*> (virentol->XgetDeviceID());
    id->analogID = 2; id->analogVersion = 7; id->panelID = 1; id->panelVersion = 4;
    EXPECT_EQ (virentol->XgetDeviceFullVersionString(), "Digital(3.1.0) Analog(2:7) Panel(1:4)");

    auto devoziID = XmakeDevozi (12);
    devoziID->version = "1.2.3";
    devoziID->slotVersions[0] = "4-5";
    juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> devozi (new XDevoziDeviceProxy (devoziID.release()));
    EXPECT_EQ (devozi->XgetDeviceFullVersionString(), "CPU (1.2.3) Main Board (4-5)");
}

TEST_F (XFamilyDeviceProxyTest, LoginStoresThePasswordAndChecksItUnlessAccepted)
{
    struct Case { const char* devicePassword; const char* typed; bool accept; bool result; };
    const Case cases[] =
    {
        { "secret", "wrong",  true,  true },
        { "",       "any",    false, true },
        { "secret", "secret", false, true },
        { "secret", "Secret", false, false },
    };

    for (const auto& c : cases)
    {
        auto identity = XmakeDevozi (13);
        identity->devicePassword = c.devicePassword;
        juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> proxy (new XDevoziDeviceProxy (identity.release()));
        SCOPED_TRACE (juce::String (c.devicePassword) + "/" + c.typed);
        EXPECT_EQ (proxy->XloginToDevice (c.typed, c.accept), c.result);
        EXPECT_EQ (proxy->XgetDeviceLocalPassword(), c.typed);
        EXPECT_EQ (proxy->XisDevicePasswordValid(), juce::String (c.devicePassword).isEmpty() || juce::String (c.devicePassword) == c.typed);
    }
}

TEST_F (XFamilyDeviceProxyTest, CommandsWithoutTheirObjectAndNotBuiltCommandsFail)
{
    auto proxy = xmakeVirentolProxy ("1.0", "1.0");
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var())) << "no image: nothing loads";
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var()));
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandFlashDevice, juce::var (true)));

    juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> devozi (new XDevoziDeviceProxy (XmakeDevozi (14).release()));
    EXPECT_TRUE (devozi->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var()));
    EXPECT_FALSE (devozi->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var()));
    // A Devozi device never gets the Virentol reset request: its own goes through the Devozi
    // service, which has no connection here.
    EXPECT_FALSE (devozi->XperformRemoteCommand (XProxyCommandRemoteReset));
    EXPECT_TRUE (log->XcontainsLine ("XDevoziService->XsendSimpleTCPStringCommand: Error sending message"));
}

// Going online and offline without arguments belong to the family classes: the Virentol base
// answers them as unknown commands, and a Devozi device proxy has no going-offline work.
TEST_F (XFamilyDeviceProxyTest, GoingOnlineAndOfflineWithoutArgumentsAreUnknownToTheBase)
{
    auto virentol = xmakeVirentolProxy ("1.0", "1.0");
    juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> devozi (new XDevoziDeviceProxy (XmakeDevozi (15).release()));

    struct Case { XDeviceProxy* proxy; XProxyCommandType command; const char* line; };
    const Case cases[] =
    {
        { virentol.get(), XProxyCommandOnlineAction,  "XBaseProxy->XperformRemoteCommand: unknown command with 0 argument :6" },
        { virentol.get(), XProxyCommandOfflineAction, "XBaseProxy->XperformRemoteCommand: unknown command with 0 argument :7" },
        { devozi.get(),   XProxyCommandOfflineAction, "XBaseProxy->XperformRemoteCommand: unknown command with 0 argument :7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.command);
        const int before = log->Xcount (c.line);
        EXPECT_FALSE (c.proxy->XperformRemoteCommand (c.command));
        EXPECT_EQ (log->Xcount (c.line), before + 1) << log->XgetText();
    }

    EXPECT_FALSE (log->XcontainsLine ("not available"));
}

TEST_F (XFamilyDeviceProxyTest, ANameOnlyUpdatePostsTheNameTextAndAStatusFlagOnlyWhenItChanges)
{
    auto proxy = xmakeVirentolProxy ("1.0", "1.0");
    XActionRecorder recorder;
    XpumpMessages();
    proxy->addActionListener (&recorder);

    auto renamed = XmakeVirentol (11, "VIRENTOL-A0808", "Renamed");
    renamed->version = "1.0";
    EXPECT_TRUE (proxy->XcheckAndUpdateDeviceID (renamed.get()));
    XpumpMessages();
    EXPECT_TRUE (recorder.texts.contains ("d"));
    EXPECT_FALSE (recorder.texts.contains ("a"));

    juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> devozi (new XDevoziDeviceProxy (XmakeDevozi (15).release()));
    EXPECT_TRUE (devozi->XsetDeviceIDStatusFlag (XDevoziDeviceProxy::C_statusUpgrading));
    EXPECT_TRUE (devozi->XisFirmwareUpgrading());
    EXPECT_FALSE (devozi->XsetDeviceIDStatusFlag (XDevoziDeviceProxy::C_statusUpgrading));
    proxy->removeActionListener (&recorder);
}

TEST_F (XFamilyDeviceProxyTest, ASilentSingleUDPTestFailsOnThe62ndTick)
{
    auto proxy = xmakeVirentolProxy ("1.0", "1.0");
    proxy->XsetDeviceOnlineStatus (true);
    proxy->XsetHeartbeatCountdown (1000);
    {
        const juce::ScopedLock scope (proxy->udpTestLock);
        proxy->udpTest.state = 1;
        proxy->udpTest.awaitedReplyTicks = 0;
    }

    Xtick (61);
    EXPECT_EQ (proxy->udpTest.state, 1);
    Xtick();
    EXPECT_EQ (proxy->udpTest.state, 3);
    EXPECT_EQ (proxy->udpTest.awaitedReplyTicks, -1);
    proxy->XsetDeviceOnlineStatus (false);
}

TEST_F (XFamilyDeviceProxyTest, CardsResolveThroughTheModelAndADanteCardStandsForTheWholeDevice)
{
    auto* tl = dynamic_cast<const XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String ("DEVOZI-TL1616")));
    ASSERT_NE (tl, nullptr);
    ASSERT_NE (tl->deviceModel, nullptr);
    ASSERT_TRUE (tl->slotsConfigurable);

    juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> proxy (new XDevoziDeviceProxy (XmakeDevozi (16).release()));
    proxy->XsetDeviceDefinitionCache (tl);

    auto counts = [] (juce::int32 definitionID, int t, int b)
    {
        auto* board = dynamic_cast<const XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) definitionID));
        return board != nullptr ? juce::jmax (0, board->XgetPointCount (3, t, b)) : 0;
    };

    // Two cards and a slot with a code the model has no entry for.
    auto report = XmakeDevozi (16);
    report->name = "With cards";
    report->slotCardTypes[1] = 1;
    report->slotCardTypes[2] = 2;
    report->slotCardTypes[3] = 99;
    ASSERT_TRUE (proxy->XcheckAndUpdateDeviceID (report.get()));

    auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
    EXPECT_EQ (id->slotCardDefinitions[1], tl->deviceModel->cardTable[1]);
    EXPECT_EQ (id->slotCardDefinitions[2], tl->deviceModel->cardTable[2]);
    EXPECT_EQ (id->slotCardDefinitions[3], 0);

    int total = 0;
    for (int t = 0; t < XDevoziDeviceProxy::C_numIOTypes; ++t)
        for (int b = 0; b < XDevoziDeviceProxy::C_numIOBehaviors; ++b)
        {
            const int expected = counts (id->slotCardDefinitions[1], t, b) + counts (id->slotCardDefinitions[2], t, b);
            EXPECT_EQ (proxy->XgetNumIOPoints ((QueltaIOType) t, (QueltaIOBehavior) b), expected);
            total += expected;
        }
    EXPECT_GT (total, 0) << "the two cards have points";

    // A Dante card's counts replace the sums of the slots.
    report->name = "With Dante";
    report->slotCardTypes[0] = 1;
    ASSERT_TRUE (proxy->XcheckAndUpdateDeviceID (report.get()));
    for (int t = 0; t < XDevoziDeviceProxy::C_numIOTypes; ++t)
        for (int b = 0; b < XDevoziDeviceProxy::C_numIOBehaviors; ++b)
            EXPECT_EQ (proxy->XgetNumIOPoints ((QueltaIOType) t, (QueltaIOBehavior) b), counts (id->slotCardDefinitions[0], t, b));

    EXPECT_EQ (proxy->XgetNumIOPoints ((QueltaIOType) 21, QueltaIOBehaviorInput), 0);
    EXPECT_EQ (proxy->XgetNumIOPoints (QueltaIOTypeSystemAudio, QueltaIOBehaviorNone), 0);
}

// "k" (cards changed) follows a report whose card type codes or card IDs differ from those held;
// reports carry unresolved IDs (0), so once a card is resolved every report of that device counts
// as a change and resolves it again. An identical report of a device without cards posts nothing.
TEST_F (XFamilyDeviceProxyTest, ACardChangePostsItsNoticeAndAnIdenticalReportDoesNot)
{
    auto* tl = dynamic_cast<const XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (juce::String ("DEVOZI-TL1616")));
    ASSERT_NE (tl, nullptr);
    ASSERT_NE (tl->deviceModel, nullptr);
    juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> proxy (new XDevoziDeviceProxy (XmakeDevozi (17).release()));
    proxy->XsetDeviceDefinitionCache (tl);
    XActionRecorder actions;
    proxy->addActionListener (&actions);

    const struct { const char* name; juce::int32 slotOneType; bool posts; } steps[] = {
        { "identical report, no cards", 0, false },
        { "a card reported in slot 1", 1, true },
        { "the same card reported again", 1, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        auto report = XmakeDevozi (17);
        report->slotCardTypes[1] = step.slotOneType;
        actions.texts.clear();
        proxy->XcheckAndUpdateDeviceID (report.get());
        XpumpMessages();
        EXPECT_EQ (actions.texts.contains ("k"), step.posts) << actions.texts.joinIntoString (",");

        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
        ASSERT_NE (id, nullptr);
        if (step.slotOneType != 0)
            EXPECT_EQ (id->slotCardDefinitions[1], tl->deviceModel->cardTable[1]);
    }

    proxy->removeActionListener (&actions);
}

// A Devozi processor's main board is checked against the model's analog firmware: bit 0x20 says
// it runs an older one, and every check posts "f", changed or not.
TEST_F (XFamilyDeviceProxyTest, TheMainBoardFirmwareIsCheckedAgainstTheModelsAnalogFirmware)
{
    struct Case { const char* mainBoard; const char* model; bool withModel; bool older; };
    const Case cases[] =
    {
        { "3-9",   "4",     true,  true },
        { "4-1",   "4",     true,  false },
        { "5",     "4",     true,  false },
        { "1.2.3", "1.3.0", true,  true },
        { "",      "4",     true,  true },
        { "1",     "",      true,  false },
        { "1",     "9",     false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mainBoard) + " against " + c.model);
        auto identity = XmakeDevozi (16);
        identity->slotVersions[0] = c.mainBoard;
        identity->localStatusFlags = c.older ? 0u : XDevoziDSPDeviceProxy::C_mainBoardFirmwareOlder;   // the other state
        juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> proxy (new XDevoziDSPDeviceProxy (identity.release()));
        XActionRecorder recorder;
        proxy->addActionListener (&recorder);

        model.analogFirmwareVersion = c.model;
        definition.deviceModel = c.withModel ? &model : nullptr;
        proxy->XsetDeviceDefinitionCache (&definition);
        EXPECT_EQ ((proxy->XgetDeviceID()->localStatusFlags & XDevoziDSPDeviceProxy::C_mainBoardFirmwareOlder) != 0, c.older);

        // Checked again with nothing changed: still "f".
        XpumpMessages();
        const int before = recorder.texts.size();
        proxy->XupdateDeviceFirmwareStatus();
        XpumpMessages();
        EXPECT_TRUE (recorder.texts.size() > before && recorder.texts[recorder.texts.size() - 1] == "f") << recorder.texts.joinIntoString (",");
        proxy->removeActionListener (&recorder);
    }
}

// A device that moves (a new lease, settings applied, a swap) while it stays online announces no
// offline spell: the new address, mask, gateway or DHCP flag is announced by "k", so that the
// tile and an open setup page read it again; "a" stays the ID's and "d" the name's.
TEST_F (XFamilyDeviceProxyTest, AnAddressMaskGatewayOrDHCPChangePostsTheDetailsTextAndANameChangeDoesNot)
{
    struct Family
    {
        const char* name;
        std::function<std::unique_ptr<XDeviceID>()> makeIdentity;
        std::function<XDeviceProxy* (XDeviceID*)> makeProxy;
    };

    const Family families[] =
    {
        { "base", [] { return std::unique_ptr<XDeviceID> (XmakeVirentol (31)); },
                  [] (XDeviceID* id) -> XDeviceProxy* { return new XDeviceProxy (id); } },
        { "Virentol", [] { return std::unique_ptr<XDeviceID> (XmakeVirentol (31)); },
                      [] (XDeviceID* id) -> XDeviceProxy* { return new XVirentolDeviceProxy (id); } },
        { "Devozi", [] { return std::unique_ptr<XDeviceID> (XmakeDevozi (31)); },
                    [] (XDeviceID* id) -> XDeviceProxy* { return new XDevoziDeviceProxy (id); } },
    };

    const auto setIP = [] (XDeviceID& id, int last) { const juce::uint8 a[] = { 10, 77, 0, (juce::uint8) last }; id.XsetDeviceIP (a); };

    // In order, each report starting from the one before.
    const struct { const char* what; std::function<void (XDeviceID&)> change; const char* texts; } steps[] =
    {
        { "moved .22 to .21",              [&] (XDeviceID& id) { setIP (id, 21); },              "k" },
        { "back at its former address",    [&] (XDeviceID& id) { setIP (id, 22); },              "k" },
        { "another mask",                  [] (XDeviceID& id) { id.subnetMask[2] = 0; },         "k" },
        { "another gateway",               [] (XDeviceID& id) { id.gateway[3] = 254; },          "k" },
        { "DHCP switched over",            [] (XDeviceID& id) { id.dhcp = ! id.dhcp; },          "k" },
        { "renamed only",                  [] (XDeviceID& id) { id.name = "Stage right"; },      "d" },
        { "the same report again",         [] (XDeviceID&) {},                                   "" },
    };

    for (const auto& family : families)
    {
        SCOPED_TRACE (family.name);
        auto held = family.makeIdentity();
        setIP (*held, 22);
        const juce::uint8 mask[] = { 255, 255, 255, 0 }, gateway[] = { 10, 77, 0, 1 };
        std::memcpy (held->subnetMask, mask, 4);
        std::memcpy (held->gateway, gateway, 4);
        auto report = family.makeIdentity();
        report->XcopyFromIDObject (held.get(), false);

        XDeviceProxy::Ptr proxy (family.makeProxy (held.release()));
        proxy->XobjectInitialize();
        XActionRecorder recorder;
        proxy->addActionListener (&recorder);

        for (const auto& step : steps)
        {
            SCOPED_TRACE (step.what);
            step.change (*report);
            recorder.texts.clear();
            proxy->XcheckAndUpdateDeviceID (report.get());
            XpumpMessages();

            juce::StringArray identityTexts;
            for (const auto& text : recorder.texts)
                if (text == "a" || text == "d" || text == "k")
                    identityTexts.add (text);

            EXPECT_EQ (identityTexts.joinIntoString (","), juce::String (step.texts));
            EXPECT_EQ (proxy->XgetDeviceIPAddressString(), report->ipText);
        }

        proxy->removeActionListener (&recorder);
    }
}
