#include <gtest/gtest.h>

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "app/dialogs/device/XTimeZone.h"

using namespace XDeviceSetupRules;

TEST (DeviceSetupRules, TheFourthTabFollowsTheModelNameExactly)
{
    struct Case { const char* model; bool dante; int tabs; const char* fourth; };
    const Case cases[] = {
        { "KPL-IO-BT",  false, 4, "Bluetooth Configuration" },
        { "kpl-io-bt",  false, 4, "Resource Usage" },
        { "",           false, 4, "Resource Usage" },   // no proxy
        { "KPL-IO-USB", false, 4, "USB Config" },
        { "KPL-IO-USB", true,  8, "USB Config" },
        { "AUREL-AMP",  false, 4, "Amp Config" },
        { "DSP-88",     true,  8, "Resource Usage" },
    };

    for (const auto& c : cases)
    {
        const auto titles = XsetupTabTitles (c.model, c.dante);
        ASSERT_EQ (titles.size(), c.tabs) << c.model;
        EXPECT_EQ (titles[0], "General");
        EXPECT_EQ (titles[1], "Network");
        EXPECT_EQ (titles[2], "Device Option Configuration");
        EXPECT_EQ (titles[3], c.fourth) << c.model;

        if (c.dante)
            EXPECT_EQ (juce::StringArray (titles.begin() + 4, 4).joinIntoString ("|"),
                       juce::String ("Dante|Dante Network Setup|Dante Config|Dante Channel Setup"));
    }

    EXPECT_EQ (XforceDanteTabTitles().joinIntoString ("|"),
               "General|Network|Device Option Configuration|Resource Usage|Dante Network Setup");
    EXPECT_EQ (XadapterTabTitles().joinIntoString ("|"), "General|Network|Serial Interface");
}

TEST (DeviceSetupRules, AddressChecksStopAtTheFirstBadFieldAndKeepTheSegmentRule)
{
    struct Case { const char* ip; const char* mask; const char* gw; bool dhcp; bool ok; int badField; const char* message; };
    const Case cases[] = {
        { "10.0.0.5", "255.255.255.0", "10.0.1.1", false, false, -1,
          "IP and gateway need to be on the same network segment. Please fix the issue and try again." },
        { "10.0.0.5", "255.255.255.0", "10.0.1.1", true,  true,  -1, "" },     // DHCP skips the segment
        { "10.0.0.5", "255.255.255.0", "10.0.0.1", false, true,  -1, "" },
        { "10.0.0.256", "255.255.255.0", "bad",    false, false, 0, "Invalid IP address format. Please retry." },
        { "10.0.0.5", "255.255.255", "bad",        false, false, 1, "Invalid IP address format. Please retry." },
        { "10.0.0.5", "255.255.255.0", "10.0.0",   true,  false, 2, "Invalid IP address format. Please retry." },
    };

    for (const auto& c : cases)
    {
        const auto check = XcheckNetworkFields (c.ip, c.mask, c.gw, c.dhcp);
        EXPECT_EQ (check.ok, c.ok) << c.ip << " " << c.gw;
        EXPECT_EQ (check.badField, c.badField) << c.ip;
        if (! c.ok)
            EXPECT_EQ (check.message, c.message) << c.ip;
    }

    const auto good = XcheckNetworkFields ("192.168.1.20", "255.255.255.0", "192.168.1.1", false);
    EXPECT_EQ (good.ip[3], 20);
    EXPECT_EQ (good.gateway[3], 1);
}

TEST (DeviceSetupRules, PortsTakeTheLeadingNumberFromOneTo65535)
{
    const std::pair<const char*, int> cases[] = {
        { "0", 0 }, { "65536", 0 }, { "70000", 0 }, { "abc", 0 }, { "", 0 }, { "-1", 0 },
        { "80x", 80 }, { "1", 1 }, { "65535", 65535 }, { "0080", 80 }, { "99999999999999999999", 0 },
        { " 80", 80 }, { "+80", 80 }, { "  +443 ", 443 }, { "-80", 0 }, { "+", 0 }, { "- 80", 0 },
        { "0000443", 443 }, { "0000080", 80 }, { "00065535", 65535 }, { "00065536", 0 },
        { "0000000000000000000001", 1 }, { "000000", 0 },
    };

    for (const auto& [text, port] : cases)
        EXPECT_EQ (XparsePort (text), port) << text;
}

TEST (DeviceSetupRules, TimeZoneTableHasTheHundredRowsAndMatchesTheFirstEqualRule)
{
    EXPECT_EQ (XTimeZone::C_timeZoneList[0][0], "Custom TimeZone");
    EXPECT_EQ (XTimeZone::C_timeZoneList[99][0], "(UTC+14:00) Kiritimati");
    EXPECT_EQ (XTimeZone::XgetRule (13), ">CST+06:00:00");
    EXPECT_EQ (XTimeZone::XgetRule (0), "");
    EXPECT_EQ (XTimeZone::XgetRule (100), "");

    const std::pair<const char*, int> cases[] = {
        { "PST+08:00:00PDT+07:00:00", 5 },
        { "CET-01:00:00CEST-02:00:00", 36 },
        { "EET-02:00:00EEST-03:00:00", 42 },
        { "IST-05:30:00", 66 },
        { "CST-08:00:00", 75 },
        { "pst+08:00:00pdt+07:00:00", 0 },   // letter case counts
        { "", 0 },
        { "XYZ+01:00:00", 0 },
    };

    for (const auto& [rule, row] : cases)
        EXPECT_EQ (XTimeZone::XfindRowOfRule (rule), row) << rule;

    // The marker decides, not the rule: Fiji has a daylight rule but no tick, Salvador the reverse.
    EXPECT_FALSE (XTimeZone::XobservesDaylightSaving (95));
    EXPECT_TRUE (XTimeZone::XobservesDaylightSaving (29));
    EXPECT_FALSE (XTimeZone::XobservesDaylightSaving (0));
    EXPECT_FALSE (XTimeZone::XobservesDaylightSaving (-1));

    for (int row = 1; row < XTimeZone::C_numTimeZones; ++row)
        EXPECT_TRUE (XTimeZone::XgetRule (row).isNotEmpty()) << row;
}

TEST (DeviceSetupRules, WallDeviceNamesHoldOneTo32CodePoints)
{
    const juce::String umlauts = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa4"), 32);
    EXPECT_EQ (XcheckWallDeviceName (umlauts, "Bluetooth "), "");   // 64 bytes, 32 characters
    EXPECT_EQ (XcheckWallDeviceName (umlauts + "x", "Bluetooth "), "Bluetooth .name cannot be more than 32 characters");
    EXPECT_EQ (XcheckWallDeviceName ("", "Mic "), "Mic name cannot be empty.");
    EXPECT_EQ (XcheckWallDeviceName (juce::String::repeatedString ("a", 33), "Channel 2 "),
               "Channel 2 .name cannot be more than 32 characters");
    EXPECT_EQ (XcheckWallDeviceName ("x", "USB "), "");
}

TEST (DeviceSetupRules, RenamesAndPasswordsAreRefusedNotCut)
{
    EXPECT_EQ (XcheckRename ("Hall", "Hall"), 101);
    EXPECT_EQ (XcheckRename ("Hall", "   "), 51);
    EXPECT_EQ (XcheckRename ("Hall", ""), 51);
    EXPECT_EQ (XcheckRename ("Hall", "hall"), 0);

    EXPECT_TRUE (XisAcceptableDevicePassword ("12345678"));
    EXPECT_FALSE (XisAcceptableDevicePassword ("123456789"));
    EXPECT_FALSE (XisAcceptableDevicePassword (""));
    // Five two-byte characters are ten bytes: refused although only five characters.
    EXPECT_FALSE (XisAcceptableDevicePassword (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa4"), 5)));

    EXPECT_EQ (XboundShownText (juce::String::repeatedString ("n", 10000)).length(), 256);
    EXPECT_EQ (XboundShownText ("Hall"), "Hall");
}

TEST (DeviceSetupRules, DeviceFiguresReadAsTheScreensShowThem)
{
    EXPECT_EQ (XtemperatureText (42), "42C");
    EXPECT_EQ (XtemperatureText (-5), "-5C");
    EXPECT_EQ (XchannelMarkerText (3), "1");
    EXPECT_EQ (XchannelMarkerText (2), "2");
    EXPECT_EQ (XchannelMarkerText (0), "");
    EXPECT_EQ (XtestVolumeLevelText (0), "-50dB");
    EXPECT_EQ (XtestVolumeLevelText (50), "0dB");
    EXPECT_EQ (XtestVolumeLevelText (300), "0dB");
    EXPECT_EQ (XboundTestVolume (300), 50);
    EXPECT_EQ (XboundTestVolume (-7), 0);
    EXPECT_EQ (XcomboItemFor (2, 3), 3);
    EXPECT_EQ (XcomboItemFor (7, 3), 0);     // hostile profile: no selection
    EXPECT_EQ (XcomboItemFor (-1, 3), 0);
}

TEST (DeviceSetupRules, CardScreenHeightsFollowTheirSections)
{
    EXPECT_EQ (XoptionScreenHeight (4, true), 235);
    EXPECT_EQ (XoptionScreenHeight (0, false), 45);
    EXPECT_EQ (XoptionScreenHeight (0, true), 75);
    EXPECT_EQ (XoptionScreenHeight (99, false), XoptionScreenHeight (24, false));
    EXPECT_EQ (XboundCardSlots (99), 24);
    EXPECT_EQ (XboundCardSlots (-3), 0);

    EXPECT_EQ (XcardConfigScreenHeight (0, true, false, false), 145);
    EXPECT_EQ (XcardConfigScreenHeight (0, false, false, false), 45);
    EXPECT_EQ (XcardConfigScreenHeight (2, false, true, true), 170 + 180 + 10);
    EXPECT_EQ (XcardConfigScreenHeight (2, false, true, false), 170 + 105 + 10);

    EXPECT_TRUE (XcardSlotMatches (5, 5, {}));
    EXPECT_TRUE (XcardSlotMatches (0, 9999999, {}));
    EXPECT_TRUE (XcardSlotMatches (5, 7, { 7, 8 }));
    EXPECT_FALSE (XcardSlotMatches (5, 0, {}));
    EXPECT_FALSE (XcardSlotMatches (0, 7, { 7 }));
}

TEST (DeviceSetupRules, SerialLineParameterIsTheSumOfTheListIDsMinusThree)
{
    // data size IDs 1-4, stop bits 1/5, parity 1/9/25/41/57
    EXPECT_EQ (XlineParameter (4, 5, 9), 0x0F);
    EXPECT_EQ (XlineParameter (1, 1, 1), 0x00);
    EXPECT_EQ (XlineParameter (3, 1, 57), 0x3A);

    EXPECT_EQ (XdataSizeItem (0x1B), 4);
    EXPECT_EQ (XstopBitsItem (0x1B), 1);
    EXPECT_EQ (XparityItem (0x1B), 25);

    for (int data = 1; data <= 4; ++data)
        for (int stop : { 1, 5 })
            for (int parity : { 1, 9, 25, 41, 57 })
            {
                const auto p = XlineParameter (data, stop, parity);
                EXPECT_EQ (XdataSizeItem (p), data);
                EXPECT_EQ (XstopBitsItem (p), stop);
                EXPECT_EQ (XparityItem (p), parity);
            }
}
