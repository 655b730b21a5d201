#include "DeviceIDTestSupport.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/support/XLogCapture.h"

#include <functional>

namespace
{
    void xfill (XDevoziDeviceID& r)
    {
        r.deviceID = 0x00AABBCCDDEEull;
        r.name = "DSP 1";
        r.modelName = "DEVOZI_DSP";
        r.controlPort = 19150;
        r.updatePort = 19151;
        r.serialNumber = "SN<1>&'2'";
        r.installedOptions = "AEC&FIR";
        r.localPassword = "local";
        r.devicePassword = "device";
        r.samplingRate = -48000;
        r.zororRecovery = true;
        r.XsetDeviceMainBoardVersion ("1.2.3-4.5");
        r.slotCardDefinitions[0] = 310001;
        r.slotCardTypes[0] = 5;
        r.slotCardDefinitions[1] = 9999999;
        r.slotCardTypes[1] = -1;
        r.XsetCardVersion (0, "v1");
        r.slotCardDefinitions[24] = 310002;
        r.slotCardTypes[24] = 22;
        r.XsetCardVersion (23, "v<24>&\"");
        r.dante1MAC[0] = 0x1A; r.dante1IP[0] = 1; r.dante1Gateway[0] = 2; r.dante1Subnet[0] = 3; r.dante1DHCP = 0;
        r.dante2MAC[5] = 0x2B; r.dante2IP[3] = 4; r.dante2Gateway[3] = 5; r.dante2Subnet[3] = 6; r.dante2DHCP = 0;
        r.dnsIP[1] = 9;
        r.ntp = true;
        r.timeZone = "UTC";
        r.netlistSize = 3000000000u;
        r.netlistHash = "nh";
        r.schematicSize = 12;
        r.schematicHash = "sh";
        r.scheduler = true;
        r.controller = true;
        r.schedulerHash = "s";
        r.controllerHash = "c";
        r.projectHash = "p";
        r.tactraConfigHash = "t";
        r.upgrading = true;
        r.remote = true;
        r.lastRecalledPreset = 7;
        r.uninitialised = 1;
        r.resourceFigures[0] = 11;
        r.resourceFigures[7] = 99;
        r.bluetoothBroadcastName = "bt";
        r.ampNames[4] = "ch4";
        r.ampFigures[11] = 3;
        r.clockText = "12:00";
    }
}

TEST (DevoziDeviceIdentity, PersistedMembersRoundTripWithoutPasswords)
{
    HVTest::XScopedSecretStore secrets;

    XDevoziDeviceID source;
    xfill (source);
    const auto text = HVTest::XelementText (source);

    EXPECT_EQ (text.find ("PASS"), std::string::npos);
    EXPECT_NE (text.find ("CONTROL_PORT=\"19150\""), std::string::npos);
    EXPECT_NE (text.find ("SERIAL_NO=\"SN&lt;1&gt;&amp;&apos;2&apos;\" INSTALLED_OPTIONS=\"AEC&amp;FIR\""), std::string::npos);
    EXPECT_NE (text.find ("CARD_VER_24=\"v&lt;24&gt;&amp;&quot;\""), std::string::npos) << "device texts are escaped";
    EXPECT_NE (text.find ("CARD_1=\"9999999\" CARDTYPE_1=\"-1\" CARD_VER_1=\"v1\""), std::string::npos);
    EXPECT_NE (text.find ("CARD_DANTE=\"310001\" CARD_DANTETYPE=\"5\">"), std::string::npos);
    EXPECT_NE (text.find ("REMOTE=\"TRUE\" NTP=\"TRUE\""), std::string::npos);
    EXPECT_NE (text.find ("SAMPLING_RATE=\"-48000\" ZOROR_RECOVERY=\"TRUE\" UPGRADING=\"TRUE\""), std::string::npos);

    XDevoziDeviceID target;
    HVTest::XroundTrip (source, target);
    target.devicePassword = source.devicePassword;   // reported again by the device

    EXPECT_TRUE (target.XisTheSameID (&source));
    EXPECT_EQ (target.localPassword, "local");
    EXPECT_EQ (target.installedOptions, "AEC&FIR");
    EXPECT_EQ (target.netlistSize, 3000000000u);
    EXPECT_EQ (target.schedulerHash, "s");
    EXPECT_EQ (target.tactraConfigHash, "t");
    EXPECT_TRUE (target.controller);
    EXPECT_EQ (target.slotVersions[24], "v<24>&\"");
    EXPECT_EQ (target.lastRecalledPreset, 0) << "written for the device, never read back";
    EXPECT_EQ (target.uninitialised, 0);
}

TEST (DevoziDeviceIdentity, SlotsWithoutACardDefinitionWriteNothing)
{
    XDevoziDeviceID record;
    record.slotCardTypes[3] = 12;
    record.XsetCardVersion (2, "v3");
    record.slotCardTypes[0] = 5;

    const auto text = HVTest::XelementText (record);
    EXPECT_EQ (text.find ("CARD_3"), std::string::npos);
    EXPECT_EQ (text.find ("CARDTYPE_3"), std::string::npos);
    EXPECT_EQ (text.find ("CARD_DANTE="), std::string::npos);
    EXPECT_NE (text.find ("CARD_DANTETYPE=\"5\">"), std::string::npos);

    XDevoziDeviceID back;
    HVTest::XroundTrip (record, back);
    EXPECT_EQ (back.slotCardTypes[3], 0);
    EXPECT_EQ (back.slotVersions[3], juce::String());
}

TEST (DevoziDeviceIdentity, ReaderDefaultsAndFlags)
{
    auto element = HVTest::Xelement ("<DEVICE_DEVOZI REMOTE=\"true\" LAST_RECALLED_PRESET=\"7\" UNINIT=\"1\""
                                     " CONTROL_PORT=\"-1\" DANTE_MAC_2=\"00:1a:2b:3c:4d:5e\"/>");
    XDevoziDeviceID record;
    record.XloadDeviceIDXML (element.get());

    EXPECT_FALSE (record.remote);
    EXPECT_EQ (record.dante1DHCP, 0);
    EXPECT_EQ (record.dante2DHCP, 0);
    EXPECT_EQ (record.controlPort, 0xFFFFFFFFu);
    EXPECT_EQ (record.dante2MAC[1], 0x1A);

    const auto text = HVTest::XelementText (record);
    EXPECT_NE (text.find ("LAST_RECALLED_PRESET=\"0\" UNINIT=\"0\""), std::string::npos);
    EXPECT_NE (text.find ("DANTE_MAC_2=\"00-1A-2B-3C-4D-5E\""), std::string::npos);
}

TEST (DevoziDeviceIdentity, ComparisonTable)
{
    XDevoziDeviceID a;
    xfill (a);

    std::function<void (XDevoziDeviceID&)> ignored[] =
    {
        [] (XDevoziDeviceID& r) { r.localPassword = "x"; },
        [] (XDevoziDeviceID& r) { r.netlistHash = "x"; r.schematicSize = 1; r.scheduler = false; r.tactraConfigHash = "x"; },
        [] (XDevoziDeviceID& r) { r.resourceFigures[0] = 0; r.clockText = "x"; r.ampNames[0] = "x"; },
        [] (XDevoziDeviceID& r) { r.lastRecalledPreset = 0; r.uninitialised = 0; },
    };

    std::function<void (XDevoziDeviceID&)> compared[] =
    {
        [] (XDevoziDeviceID& r) { r.devicePassword = "x"; },
        [] (XDevoziDeviceID& r) { r.XsetAllSoftwareOptionInstalled ("x"); },
        [] (XDevoziDeviceID& r) { r.XsetCardVersion (23, "other"); },
        [] (XDevoziDeviceID& r) { r.XsetDeviceMainBoardVersion ("9"); },
        [] (XDevoziDeviceID& r) { r.remote = false; },
        [] (XDevoziDeviceID& r) { r.upgrading = false; },
        [] (XDevoziDeviceID& r) { r.slotCardDefinitions[0] = 0; },
        [] (XDevoziDeviceID& r) { r.slotCardTypes[12] = 1; },
        [] (XDevoziDeviceID& r) { r.dante2MAC[0] = 1; },
        [] (XDevoziDeviceID& r) { r.updatePort = 1; },
        [] (XDevoziDeviceID& r) { r.zororRecovery = false; },
    };

    for (auto& change : ignored)
    {
        XDevoziDeviceID b;
        xfill (b);
        change (b);
        EXPECT_TRUE (a.XisTheSameID (&b));
    }

    for (auto& change : compared)
    {
        XDevoziDeviceID b;
        xfill (b);
        change (b);
        EXPECT_FALSE (a.XisTheSameID (&b));
    }

    XVirentolDeviceID virentol;
    EXPECT_FALSE (XDevoziDeviceID().XisTheSameID (&virentol));
}

TEST (DevoziDeviceIdentity, CopyTable)
{
    XDevoziDeviceID source;
    xfill (source);

    // A refresh keeps what this computer knows: local password, image state, preset hashes.
    XDevoziDeviceID refreshed;
    refreshed.localPassword = "mine";
    refreshed.netlistHash = "cached";
    refreshed.XsetDevicePresetHash (1, "kept");
    refreshed.XcopyFromIDObject (&source, true);

    EXPECT_FALSE (refreshed.XisTheSameID (&source)) << "the upgrading flag is never copied";
    EXPECT_EQ (refreshed.localPassword, "mine");
    EXPECT_EQ (refreshed.netlistHash, "cached");
    EXPECT_FALSE (refreshed.scheduler);
    EXPECT_EQ (refreshed.presetHashes[1], "kept");
    EXPECT_EQ (refreshed.serialNumber, source.serialNumber);
    EXPECT_EQ (refreshed.slotCardTypes[24], 22);
    EXPECT_EQ (refreshed.resourceFigures[0], 11);
    EXPECT_EQ (refreshed.resourceFigures[7], 0) << "the DSP write errors are never copied";
    EXPECT_EQ (refreshed.bluetoothBroadcastName, "bt");
    EXPECT_EQ (refreshed.ampFigures[11], 3);

    XDevoziDeviceID fresh;
    fresh.XcopyFromIDObject (&source, false);
    EXPECT_EQ (fresh.localPassword, "local");
    EXPECT_EQ (fresh.netlistHash, "nh");
    EXPECT_EQ (fresh.netlistSize, 3000000000u);
    EXPECT_TRUE (fresh.controller);
    EXPECT_EQ (fresh.projectHash, "p");

    // Never copied, whatever the flag.
    EXPECT_FALSE (fresh.upgrading);
    EXPECT_EQ (fresh.lastRecalledPreset, 0);
    EXPECT_EQ (fresh.uninitialised, 0);
    EXPECT_EQ (fresh.clockText, juce::String());

    fresh.upgrading = true;
    EXPECT_TRUE (fresh.XisTheSameID (&source));
}

TEST (DevoziDeviceIdentity, VersionTextsAndSlots)
{
    const std::tuple<const char*, const char*, const char*> cases[] =
    {
        { "1.2.3-4.5", "1.2.3", "4.5" }, { "1.2.3", "1.2.3", "" }, { "-4.5", "", "4.5" },
        { "1-2-3", "1", "2-3" }, { "", "", "" }, { "1.0-", "1.0", "" },
    };

    for (const auto& c : cases)
    {
        XDevoziDeviceID record;
        record.XsetDeviceMainBoardVersion (std::get<0> (c));
        EXPECT_EQ (record.XextractMainBoardVersionFromVersionString(), std::get<1> (c)) << std::get<0> (c);
        EXPECT_EQ (record.XextractFrontPanelVersionFromVersionString(), std::get<2> (c)) << std::get<0> (c);
    }

    HVTest::XLogCapture log ("devozislots");
    XDevoziDeviceID record;
    record.XsetDeviceMainBoardVersion ("main");
    record.XsetCardVersion (0, "slot1");
    record.XsetCardVersion (24, "beyond");
    record.XsetCardVersion (0xFFFFFFFFu, "beyond");
    EXPECT_EQ (record.slotVersions[0], "main");
    EXPECT_EQ (record.slotVersions[1], "slot1");
    EXPECT_EQ (log.Xcount ("XDevoziDeviceID::XsetCardVersion: Slot index"), 2);

    for (int n = 0; n < XDevoziDeviceID::C_numSlots; ++n)
        EXPECT_TRUE (XDevoziDeviceID().slotCardDefinitions[n] == 0 && XDevoziDeviceID().slotVersions[n].isEmpty());

    EXPECT_TRUE (XDevoziDeviceID::XisKnownCardTypeCode (0));
    EXPECT_TRUE (XDevoziDeviceID::XisKnownCardTypeCode (22));
    EXPECT_FALSE (XDevoziDeviceID::XisKnownCardTypeCode (23));
    EXPECT_FALSE (XDevoziDeviceID::XisKnownCardTypeCode (-1));
}
