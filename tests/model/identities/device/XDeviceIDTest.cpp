#include "DeviceIDTestSupport.h"

#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/support/XLogCapture.h"
#include "foundation/XUtility.h"

#include <functional>

namespace
{
    const std::string C_base = " ID=\"0\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\" GATEWAY=\"0.0.0.0\""
                               " SUBNET_MASK=\"0.0.0.0\" DHCP=\"1\"";

    std::string xelement (const std::string& name, const std::string& attributes)
    {
        return "\n<" + name + attributes + ">\n</" + name + ">";
    }
}

//==============================================================================
TEST (DeviceIdentity, NewRecordOfEveryFamilyWritesItsGoldenElement)
{
    HVTest::XScopedSecretStore secrets;

    struct Case
    {
        std::unique_ptr<XDeviceID> record;
        std::string expected;
    };

    Case cases[] =
    {
        { std::make_unique<XDeviceID>(), xelement ("DEVICE", C_base) },
        { std::make_unique<XVirentolDeviceID>(), xelement ("DEVICE_VIRENTOL", C_base
            + " BOOT_ID=\"0\" ANALOG_ID=\"0\" ANALOG_VERSION=\"0\" PANEL_ID=\"0\" PANEL_VERSION=\"0\""
              " LAST_RECALLED_PRESET=\"0\" UNINIT=\"0\" DANTE_IP_1=\"0.0.0.0\" DANTE_GATEWAY_1=\"0.0.0.0\""
              " DANTE_SUBNET_1=\"0.0.0.0\" DANTE_DHCP_1=\"1\" DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\""
              " DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\" DNS_IP=\"0.0.0.0\" NTP=\"FALSE\" ZUVOVAZ_APP=\"0\""
              " NETLIST_SIZE=\"0\" NETLIST_HASH=\"\" SCHEMATIC_SIZE=\"0\" SCHEMATIC_HASH=\"\"") },
        { std::make_unique<XDanteDeviceID>(), xelement ("DEVICE_DANTE", C_base
            + " DANTE_SRATE=\"0\" DANTE_ENC=\"0\" DANTE_CAP_MASK=\"0\" DANTE_NUM_IN=\"0\" DANTE_NUM_OUT=\"0\""
              " DANTE_NUM_INTERFACE=\"0\" DANTE_AVAIL_SRATE=\"\" DANTE_AVAIL_ENC=\"\"") },
        { std::make_unique<XDevoziDeviceID>(), xelement ("DEVICE_DEVOZI", C_base
            + " LAST_RECALLED_PRESET=\"0\" UNINIT=\"0\" DANTE_MAC_1=\"00-00-00-00-00-00\" DANTE_IP_1=\"0.0.0.0\""
              " DANTE_GATEWAY_1=\"0.0.0.0\" DANTE_SUBNET_1=\"0.0.0.0\" DANTE_DHCP_1=\"1\""
              " DANTE_MAC_2=\"00-00-00-00-00-00\" DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\""
              " DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\" DNS_IP=\"0.0.0.0\" NTP=\"FALSE\" SCHEDULER=\"FALSE\""
              " SCH_HASH=\"\" CONTROLLER=\"FALSE\" CTL_HASH=\"\" PRJ_HASH=\"\" TA_HASH=\"\" NETLIST_SIZE=\"0\""
              " NETLIST_HASH=\"\" SCHEMATIC_SIZE=\"0\" SCHEMATIC_HASH=\"\" SAMPLING_RATE=\"0\"") },
        { std::make_unique<XIP232DeviceID>(), xelement ("DEVICE_ZU232",
            " ID=\"0\" NAME=\"ZU-232\" MODEL_NAME=\"ZU-232\" MAC=\"00-00-00-00-00-00\" IP=\"0.0.0.0\""
            " GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\" DHCP=\"0\" ZU232_VER=\"0\" TARGET_IP=\"0.0.0.0\""
            " TARGET_PORT=\"0\" DEVICE_PORT=\"0\" ZU232_MODE=\"2\" BAUDRATE=\"115200\" ZU232_PARAM=\"3\""
            " ZU232_ID=\"0\" ZU232_IDTYPE=\"0\"") },
        { std::make_unique<XMarvessaDeviceID>(), xelement ("DEVICE_MARVESSA", C_base
            + " DANTE_MAC_1=\"00-00-00-00-00-00\" DANTE_IP_1=\"0.0.0.0\" DANTE_GATEWAY_1=\"0.0.0.0\""
              " DANTE_SUBNET_1=\"0.0.0.0\" DANTE_DHCP_1=\"1\" DANTE_MAC_2=\"00-00-00-00-00-00\""
              " DANTE_IP_2=\"0.0.0.0\" DANTE_GATEWAY_2=\"0.0.0.0\" DANTE_SUBNET_2=\"0.0.0.0\" DANTE_DHCP_2=\"1\"") },
    };

    for (auto& c : cases)
        EXPECT_EQ (HVTest::XelementText (*c.record), c.expected);
}

TEST (DeviceIdentity, NewRecordHasTheBroadcastOfAnEmptyMask)
{
    XDeviceID record;
    EXPECT_EQ (record.broadcastText, "255.255.255.255");
    EXPECT_TRUE (record.dhcp);
    EXPECT_EQ (record.XgetDeviceVersion(), juce::String());

    for (auto byte : record.broadcast)
        EXPECT_EQ (byte, 255);
}

TEST (DeviceIdentity, EveryWriterStopsAtTheFirstFailedWrite)
{
    HVTest::XScopedSecretStore secrets;

    std::unique_ptr<XDeviceID> records[] = { std::make_unique<XDeviceID>(), std::make_unique<XVirentolDeviceID>(),
                                             std::make_unique<XDanteDeviceID>(), std::make_unique<XDevoziDeviceID>(),
                                             std::make_unique<XIP232DeviceID>(), std::make_unique<XMarvessaDeviceID>() };

    for (auto& record : records)
    {
        const auto full = HVTest::XelementText (*record);

        // Every write fails in turn: the result is false and nothing follows the failure.
        for (int allowed = 0; ; ++allowed)
        {
            HVTest::XFailingOutputStream out (allowed);

            if (record->XupdateDeviceIDXML (&out))
            {
                EXPECT_EQ (out.XgetWritten(), full);
                break;
            }

            EXPECT_EQ (out.attempts, allowed + 1);
            EXPECT_EQ (full.compare (0, out.XgetWritten().size(), out.XgetWritten()), 0);
        }
    }
}

//==============================================================================
TEST (DeviceIdentity, AttributesReadBackAndEscapedTextsSurvive)
{
    XDeviceID source;
    source.deviceID = 0x001A2B3C4D5Eull;
    source.name = "Hall <A> & \"B\" 'C'";
    source.modelName = "MODEL&";
    source.version = "1.2.3";
    const juce::uint8 mac[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    std::copy (mac, mac + 6, source.mac);
    const juce::uint8 mask[4] = { 255, 255, 255, 0 };
    std::copy (mask, mask + 4, source.subnetMask);
    const juce::uint8 gateway[4] = { 192, 168, 1, 1 };
    std::copy (gateway, gateway + 4, source.gateway);
    const juce::uint8 ip[4] = { 192, 168, 1, 20 };
    source.XsetDeviceIP (ip);
    source.dhcp = false;
    source.XsetDevicePresetHash (7, "seven");
    source.XsetDevicePresetHash (3, "three");

    const auto text = HVTest::XelementText (source);
    EXPECT_NE (text.find ("NAME=\"Hall &lt;A&gt; &amp; &quot;B&quot; &apos;C&apos;\""), std::string::npos);
    EXPECT_NE (text.find ("MAC=\"00-1A-2B-3C-4D-5E\""), std::string::npos);
    EXPECT_LT (text.find ("PRESET_HASH_3="), text.find ("PRESET_HASH_7="));

    XDeviceID target;
    HVTest::XroundTrip (source, target);
    EXPECT_TRUE (target.XisTheSameID (&source));
    EXPECT_EQ (target.name, source.name);
    EXPECT_EQ (target.ipText, "192.168.1.20");
    EXPECT_EQ (target.broadcastText, "192.168.1.255");
    EXPECT_EQ (target.presetHashes[7], "seven");
    EXPECT_EQ (target.presetHashes[3], "three");
    EXPECT_EQ (target.presetHashes.size(), 2);
}

TEST (DeviceIdentity, EveryPresetHashSurvivesCopyWriteAndRead)
{
    // The hash map starts with a few slots and grows: a record holding all 200 hashes finds
    // each of them after a copy and a round trip, and writes them in preset order.
    XDeviceID source;
    source.deviceID = 42;

    for (int n = XDeviceID::C_numPresets; --n >= 0;)
        source.XsetDevicePresetHash ((juce::uint16) n, "hash-" + juce::String (n));

    XDeviceID copy;
    copy.XcopyFromIDObject (&source, false);
    XDeviceID target;
    HVTest::XroundTrip (copy, target);

    for (auto* record : { &source, &copy, &target })
    {
        ASSERT_EQ (record->presetHashes.size(), XDeviceID::C_numPresets);

        for (int n = 0; n < XDeviceID::C_numPresets; ++n)
            EXPECT_EQ (record->presetHashes[(juce::int16) n], "hash-" + juce::String (n)) << n;
    }

    const auto text = HVTest::XelementText (copy);
    EXPECT_LT (text.find ("PRESET_HASH_9="), text.find ("PRESET_HASH_10="));
    EXPECT_LT (text.find ("PRESET_HASH_198="), text.find ("PRESET_HASH_199="));
}

TEST (DeviceIdentity, ReaderTakesWhatItCanFromBadValues)
{
    struct Case
    {
        const char* attributes;
        const char* mac;
        const char* ip;
        bool dhcp;
    };

    const Case cases[] =
    {
        { "MAC=\"00:1a:2b:3c:4d:5e\" IP=\"10.0.0.1\" DHCP=\"1\"", "00-1A-2B-3C-4D-5E", "10.0.0.1", true },
        { "MAC=\"001A2B3C4D5E\" IP=\"192.168.1.300\"", "00-00-00-00-00-00", "0.0.0.0", false },
        { "MAC=\"zz:zz:zz:zz:zz:zz\" IP=\"192.168.1\" DHCP=\"TRUE\"", "00-00-00-00-00-00", "0.0.0.0", false },
        { "DHCP=\"FALSE\"", "00-00-00-00-00-00", "0.0.0.0", false },
        { "DHCP=\" 256\"", "00-00-00-00-00-00", "0.0.0.0", false },   // the low byte only counts
        { "DHCP=\"-7x\"", "00-00-00-00-00-00", "0.0.0.0", true },
    };

    for (const auto& c : cases)
    {
        auto element = HVTest::Xelement (juce::String ("<DEVICE ") + c.attributes + "/>");
        XDeviceID record;
        record.XloadDeviceIDXML (element.get());
        EXPECT_EQ (juce::String (HVTest::XelementText (record)).fromFirstOccurrenceOf ("MAC=\"", false, false)
                       .upToFirstOccurrenceOf ("\"", false, false), c.mac) << c.attributes;
        EXPECT_EQ (record.ipText, c.ip) << c.attributes;
        EXPECT_EQ (record.dhcp, c.dhcp) << c.attributes;
    }
}

TEST (DeviceIdentity, IDsReadAsNumbersAndLargeOnesSurvive)
{
    const std::pair<const char*, juce::uint64> cases[] =
    {
        { "  +42abc", 42 }, { "abc", 0 }, { "", 0 }, { "-1", 0xFFFFFFFFFFFFFFFFull },
        { "18446744073709551615", 0xFFFFFFFFFFFFFFFFull }, { "99999999999999999999999", 0xFFFFFFFFFFFFFFFFull },
        { "9223372036854775808", 0x8000000000000000ull },
    };

    for (const auto& c : cases)
    {
        auto element = HVTest::Xelement (juce::String ("<DEVICE ID=\"") + c.first + "\"/>");
        XDeviceID record;
        record.XloadDeviceIDXML (element.get());
        EXPECT_EQ (record.deviceID, c.second) << c.first;
    }

    XDeviceID large, back;
    large.deviceID = 0xFEDCBA9876543210ull;
    HVTest::XroundTrip (large, back);
    EXPECT_EQ (back.deviceID, large.deviceID);
}

TEST (DeviceIdentity, PresetHashesStayWithinTheirNumbers)
{
    XDeviceID record;
    record.XsetDevicePresetHash (200, "x");
    record.XsetDevicePresetHash (65535, "x");
    EXPECT_EQ (record.presetHashes.size(), 0);

    record.XsetDevicePresetHash (199, "last");
    record.XsetDevicePresetHash (0, "first");
    record.XsetDevicePresetHash (0, "replaced");
    EXPECT_EQ (record.presetHashes[0], "replaced");

    // The file's numbers 0 to 199 replace what the record had; 200 is not read.
    auto element = HVTest::Xelement ("<DEVICE PRESET_HASH_5=\"five\" PRESET_HASH_200=\"no\"/>");
    record.XloadDeviceIDXML (element.get());
    EXPECT_EQ (record.presetHashes.size(), 1);
    EXPECT_EQ (record.presetHashes[5], "five");

    auto empty = HVTest::Xelement ("<DEVICE/>");
    record.XloadDeviceIDXML (empty.get());
    EXPECT_EQ (record.presetHashes.size(), 0);

    // Only the exact names count: no leading zero, other case, overlong number or other text;
    // the first of a repeated name wins and an empty value is no hash.
    auto odd = HVTest::Xelement ("<DEVICE PRESET_HASH_007=\"a\" PRESET_HASH_-8=\"b\" PRESET_HASH_9.0=\"c\" preset_hash_10=\"d\""
                                 " PRESET_HASH_99999999999=\"e\" PRESET_HASH_=\"f\" PRESET_HASH_12=\"\" PRESET_HASH_0=\"zero\""
                                 " PRESET_HASH_199=\"top\" PRESET_HASH_3x=\"g\"/>");
    record.XloadDeviceIDXML (odd.get());
    EXPECT_EQ (record.presetHashes.size(), 2);
    EXPECT_EQ (record.presetHashes[0], "zero");
    EXPECT_EQ (record.presetHashes[199], "top");
}

TEST (DeviceIdentity, BroadcastFollowsIPAndMask)
{
    struct Case
    {
        juce::uint8 ip[4];
        juce::uint8 mask[4];
        const char* broadcast;
    };

    const Case cases[] =
    {
        { { 192, 168, 1, 20 }, { 255, 255, 255, 0 }, "192.168.1.255" },
        { { 192, 168, 1, 20 }, { 0, 0, 0, 0 }, "255.255.255.255" },
        { { 10, 1, 2, 3 }, { 255, 0, 0, 0 }, "10.255.255.255" },
        { { 172, 16, 5, 9 }, { 255, 255, 252, 0 }, "172.16.7.255" },
    };

    for (const auto& c : cases)
    {
        XDeviceID record;
        std::copy (c.mask, c.mask + 4, record.subnetMask);
        record.XsetDeviceIP (c.ip);
        EXPECT_EQ (record.broadcastText, c.broadcast);
        EXPECT_EQ (record.ipText, XUtility::XconvertIpAddressToString (c.ip));
    }
}

//==============================================================================
TEST (DeviceIdentity, ComparisonIgnoresRunTimeStateAndPresetHashes)
{
    XDeviceID a, b;
    a.name = b.name = "Amp";
    b.XsetDevicePresetHash (1, "h");
    b.ipText = "whatever";
    b.statusFlag = 9;
    b.localProgress = 0.5;
    EXPECT_TRUE (a.XisTheSameID (&b));
    EXPECT_FALSE (a.XisTheSameID (nullptr));

    // Each compared member on its own makes the records differ.
    std::function<void (XDeviceID&)> changes[] =
    {
        [] (XDeviceID& r) { r.name = "AMP"; },
        [] (XDeviceID& r) { r.deviceID = 1; },
        [] (XDeviceID& r) { r.modelName = "m"; },
        [] (XDeviceID& r) { r.version = "v"; },
        [] (XDeviceID& r) { r.mac[5] = 1; },
        [] (XDeviceID& r) { r.ip[3] = 1; },
        [] (XDeviceID& r) { r.gateway[0] = 1; },
        [] (XDeviceID& r) { r.subnetMask[1] = 1; },
        [] (XDeviceID& r) { r.dhcp = false; },
    };

    for (auto& change : changes)
    {
        XDeviceID c;
        c.name = "Amp";
        change (c);
        EXPECT_FALSE (a.XisTheSameID (&c));
    }
}

TEST (DeviceIdentity, CopyKeepsLocalPresetHashesOnlyWhenAsked)
{
    XDeviceID source, target;
    source.deviceID = 5;
    source.name = "src";
    source.XsetDevicePresetHash (1, "source");
    source.statusFlag = 7;
    target.XsetDevicePresetHash (2, "target");

    target.XcopyFromIDObject (&source, true);
    EXPECT_TRUE (target.XisTheSameID (&source));
    EXPECT_EQ (target.presetHashes.size(), 1);
    EXPECT_EQ (target.presetHashes[2], "target");
    EXPECT_EQ (target.statusFlag, 0u);

    target.XcopyFromIDObject (&source, false);
    EXPECT_EQ (target.presetHashes.size(), 1);
    EXPECT_EQ (target.presetHashes[1], "source");

    target.XcopyFromIDObject (&target, false);
    EXPECT_EQ (target.presetHashes[1], "source");
    target.XcopyFromIDObject (nullptr, false);
    EXPECT_EQ (target.name, "src");
}

TEST (DeviceIdentity, FamiliesNeverCompareEqualAcrossFamilies)
{
    std::unique_ptr<XDeviceID> records[] = { std::make_unique<XVirentolDeviceID>(), std::make_unique<XDanteDeviceID>(),
                                             std::make_unique<XDevoziDeviceID>(), std::make_unique<XIP232DeviceID>() };
    XDeviceID base;

    for (auto& a : records)
    {
        EXPECT_FALSE (a->XisTheSameID (&base));

        for (auto& b : records)
            EXPECT_EQ (a->XisTheSameID (b.get()), a == b);
    }
}
