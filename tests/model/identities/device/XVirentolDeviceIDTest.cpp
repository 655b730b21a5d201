#include "DeviceIDTestSupport.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/support/XLogCapture.h"

#include <functional>

namespace
{
    /** A record with every persisted member away from its default. */
    void xfill (XVirentolDeviceID& r)
    {
        r.deviceID = 0x0012345678ABull;
        r.name = "Stage & \"Left\"";
        r.modelName = "VR-8";
        r.localPassword = "typed here";
        r.devicePassword = "dev\"&pass";
        r.bootID = 0x5020;
        r.analogID = 3;
        r.analogVersion = 4;
        r.panelID = 5;
        r.panelVersion = 6;
        r.lastRecalledPreset = 7;
        r.uninitialised = 1;
        r.dante1IP[0] = 10; r.dante1Gateway[1] = 11; r.dante1Subnet[2] = 12; r.dante1DHCP = 0;
        r.dante2IP[3] = 13; r.dante2Gateway[0] = 14; r.dante2Subnet[1] = 15; r.dante2DHCP = 0;
        r.dnsIP[0] = 8;
        r.ntp = true;
        r.timeZone = "Europe/Berlin";
        r.consoleApplication = -3;
        r.netlistSize = 3000000000u;
        r.netlistHash = "abc";
        r.schematicSize = 4294967295u;
        r.schematicHash = "def";
        r.firmwareUpgrade = true;
        r.upgrading = true;
        r.XsetDevicePresetHash (4, "p4");
    }
}

TEST (VirentolDeviceIdentity, PersistedMembersRoundTripWithoutPasswords)
{
    HVTest::XScopedSecretStore secrets;

    XVirentolDeviceID source;
    xfill (source);
    const auto text = HVTest::XelementText (source);

    EXPECT_EQ (text.find ("PASS"), std::string::npos) << "no password attribute is ever written";
    EXPECT_EQ (text.find ("typed here"), std::string::npos);
    EXPECT_NE (text.find ("NETLIST_SIZE=\"3000000000\""), std::string::npos);
    EXPECT_NE (text.find ("ZUVOVAZ_APP=\"-3\""), std::string::npos);
    EXPECT_NE (text.find ("FW_UPGRADE=\"TRUE\" UPGRADING=\"TRUE\">"), std::string::npos);

    XVirentolDeviceID target;
    HVTest::XroundTrip (source, target);

    // The device reports its password again; the local one comes back from the keyring.
    target.devicePassword = source.devicePassword;
    EXPECT_TRUE (target.XisTheSameID (&source));
    EXPECT_EQ (target.localPassword, "typed here");
    EXPECT_EQ (target.netlistSize, 3000000000u);
    EXPECT_EQ (target.schematicSize, 4294967295u);
    EXPECT_EQ (target.lastRecalledPreset, 7);
    EXPECT_EQ (target.uninitialised, 1);
    EXPECT_EQ (target.netlistHash, "abc");
    EXPECT_EQ (target.presetHashes[4], "p4");
    EXPECT_EQ (secrets.store->XgetNumSecrets(), 1);
}

TEST (VirentolDeviceIdentity, OlderFilesWithPasswordsStillRead)
{
    HVTest::XScopedSecretStore secrets;

    auto element = HVTest::Xelement ("<DEVICE_VIRENTOL ID=\"9\" LOCAL_PASS=\"a&amp;b\" PASSWORD0=\"q&quot;\"/>");
    XVirentolDeviceID record;
    record.XloadDeviceIDXML (element.get());
    EXPECT_EQ (record.localPassword, "a&b");
    EXPECT_EQ (record.devicePassword, "q\"");

    // The next write moves the local password to the keyring and out of the file.
    const auto text = HVTest::XelementText (record);
    EXPECT_EQ (text.find ("PASS"), std::string::npos);
    juce::String kept;
    EXPECT_TRUE (secrets.store->XlookupSecret ("DEVICE_VIRENTOL/9", kept));
    EXPECT_EQ (kept, "a&b");
}

TEST (VirentolDeviceIdentity, PasswordsAreNeverLogged)
{
    HVTest::XScopedSecretStore secrets;
    HVTest::XLogCapture log ("virentolpass", XLogLevelTuning);

    XVirentolDeviceID record;
    record.localPassword = "s3cret-local";
    record.devicePassword = "s3cret-device";
    XVirentolDeviceID back;
    HVTest::XroundTrip (record, back);

    EXPECT_FALSE (log.XgetText().contains ("s3cret"));
}

TEST (VirentolDeviceIdentity, ReaderDefaultsDifferFromANewRecord)
{
    auto element = HVTest::Xelement ("<DEVICE_VIRENTOL NTP=\"true\" FW_UPGRADE=\"TRUE \" BOOT_ID=\"70000\" ANALOG_ID=\"257\"/>");
    XVirentolDeviceID record;
    record.XloadDeviceIDXML (element.get());

    EXPECT_EQ (record.dante1DHCP, 0) << "a missing DHCP attribute reads as off";
    EXPECT_EQ (record.dante2DHCP, 0);
    EXPECT_FALSE (record.ntp) << "only TRUE sets a flag";
    EXPECT_FALSE (record.firmwareUpgrade);
    EXPECT_EQ (record.bootID, 70000 & 0xFFFF);
    EXPECT_EQ (record.analogID, 1);
    EXPECT_EQ (record.deviceInfoByteA, 255);
    EXPECT_EQ (record.deviceInfoByteB, 1);
}

TEST (VirentolDeviceIdentity, ComparisonTable)
{
    XVirentolDeviceID a;
    xfill (a);

    // Members that take no part.
    std::function<void (XVirentolDeviceID&)> ignored[] =
    {
        [] (XVirentolDeviceID& r) { r.localPassword = "other"; },
        [] (XVirentolDeviceID& r) { r.lastRecalledPreset = 99; },
        [] (XVirentolDeviceID& r) { r.uninitialised = 0; },
        [] (XVirentolDeviceID& r) { r.netlistHash = "x"; r.netlistSize = 1; },
        [] (XVirentolDeviceID& r) { r.schematicHash = "y"; r.schematicSize = 2; },
    };

    std::function<void (XVirentolDeviceID&)> compared[] =
    {
        [] (XVirentolDeviceID& r) { r.devicePassword = "other"; },
        [] (XVirentolDeviceID& r) { r.upgrading = false; },
        [] (XVirentolDeviceID& r) { r.firmwareUpgrade = false; },
        [] (XVirentolDeviceID& r) { r.bootID = 1; },
        [] (XVirentolDeviceID& r) { r.panelVersion = 1; },
        [] (XVirentolDeviceID& r) { r.dante2Subnet[3] = 1; },
        [] (XVirentolDeviceID& r) { r.dante1DHCP = 1; },
        [] (XVirentolDeviceID& r) { r.dnsIP[3] = 1; },
        [] (XVirentolDeviceID& r) { r.timeZone = "UTC"; },
        [] (XVirentolDeviceID& r) { r.consoleApplication = 0; },
        [] (XVirentolDeviceID& r) { r.name = "stage & \"left\""; },
    };

    for (auto& change : ignored)
    {
        XVirentolDeviceID b;
        xfill (b);
        change (b);
        EXPECT_TRUE (a.XisTheSameID (&b));
    }

    for (auto& change : compared)
    {
        XVirentolDeviceID b;
        xfill (b);
        change (b);
        EXPECT_FALSE (a.XisTheSameID (&b));
    }

    XDevoziDeviceID devozi;
    EXPECT_FALSE (XVirentolDeviceID().XisTheSameID (&devozi));
}

TEST (VirentolDeviceIdentity, CopyTable)
{
    XVirentolDeviceID source;
    xfill (source);

    // A refresh from the network keeps the local password, the preset hashes and the image
    // hashes of this computer's copies (a device's own record never carries them).
    XVirentolDeviceID refreshed;
    refreshed.localPassword = "mine";
    refreshed.XsetDevicePresetHash (9, "mine");
    refreshed.netlistHash = "local";
    refreshed.XcopyFromIDObject (&source, true);
    EXPECT_TRUE (refreshed.XisTheSameID (&source));
    EXPECT_EQ (refreshed.localPassword, "mine");
    EXPECT_EQ (refreshed.presetHashes.size(), 1);
    EXPECT_EQ (refreshed.netlistHash, "local");
    EXPECT_EQ (refreshed.lastRecalledPreset, 7);

    XVirentolDeviceID fresh;
    fresh.XcopyFromIDObject (&source, false);
    EXPECT_TRUE (fresh.XisTheSameID (&source));
    EXPECT_EQ (fresh.localPassword, "typed here");
    EXPECT_EQ (fresh.netlistHash, "abc");
    EXPECT_EQ (fresh.presetHashes[4], "p4");

    // From another family only the base part comes over.
    XDevoziDeviceID devozi;
    devozi.name = "devozi";
    XVirentolDeviceID partial;
    xfill (partial);
    partial.XcopyFromIDObject (&devozi, false);
    EXPECT_EQ (partial.name, "devozi");
    EXPECT_EQ (partial.timeZone, "Europe/Berlin");
}
