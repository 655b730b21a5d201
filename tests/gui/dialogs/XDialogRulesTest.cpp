#include <gtest/gtest.h>

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/dialogs/XDialogRules.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "support/XLanguageScope.h"

using namespace XDialogRules;

TEST (XDialogRules, PageSideAcceptsDigitsWithinTheRangeAndKeepsTheStoredValueOtherwise)
{
    const struct { const char* text; int expected; } cases[] = {
        { "200", 200 }, { "3000", 3000 }, { "0800", 800 }, { "199", 640 }, { "3001", 640 },
        { "8a0", 640 }, { "-800", 640 }, { "", 640 }, { " 800", 640 }, { "99999999999999999999", 640 },
    };

    for (auto& c : cases)
        EXPECT_EQ (XacceptPageSide (c.text, 640), c.expected) << c.text;
}

TEST (XDialogRules, LowestFreeCANBusIDSkipsUsedOnesAndReports99WhenAllAreTaken)
{
    EXPECT_EQ (XlowestFreeCANBusID ({ 0, 1, 3 }), 2);
    EXPECT_EQ (XlowestFreeCANBusID ({}), 0);

    juce::Array<int> all;
    for (int i = 0; i < 16; ++i)
        all.add (i);

    EXPECT_EQ (XlowestFreeCANBusID (all), C_noFreeBusID);
}

TEST (XDialogRules, StoredIntervalsSelectTheirBucketAndOutOfRangeValuesSelectNothing)
{
    const struct { int seconds, offlineItem; } offline[] = { { -4, 0 }, { 3, 0 }, { 4, 1 }, { 5, 1 }, { 6, 1 }, { 7, 2 }, { 12, 2 }, { 13, -1 } };

    for (auto& c : offline)
        EXPECT_EQ (XofflineToleranceItem (c.seconds), c.offlineItem) << c.seconds;

    const struct { int seconds, pollingItem; } polling[] = {
        { -1, 0 }, { 0, 0 }, { 1, 1 }, { 5, 1 }, { 6, 2 }, { 30, 3 }, { 45, 4 }, { 60, 4 }, { 61, 5 }, { 300, 6 }, { 301, -1 },
    };

    for (auto& c : polling)
        EXPECT_EQ (XpollingIntervalItem (c.seconds), c.pollingItem) << c.seconds;

    EXPECT_EQ (XofflineToleranceValues()[1], 6);
    EXPECT_EQ (XpollingIntervalValues()[4], 60);
}

TEST (XDialogRules, SampleTextHeightFollowsTheFontSizeIndex)
{
    EXPECT_FLOAT_EQ (XsampleTextHeight (1), 15.0f);
    EXPECT_FLOAT_EQ (XsampleTextHeight (4), 18.0f);
    EXPECT_FLOAT_EQ (XsampleTextHeight (5), 16.5f);
    EXPECT_FLOAT_EQ (XsampleTextHeight (0), 19.5f);
    EXPECT_FLOAT_EQ (XsampleTextHeight (99), 13.5f);
    EXPECT_FLOAT_EQ (XsampleTextHeight (-1), 13.5f);
}

namespace
{
    juce::StringArray xnames (std::initializer_list<int> numbersOneBased)
    {
        juce::StringArray names;
        for (int i = 0; i < C_maxPresets; ++i)
            names.add ({});
        for (auto n : numbersOneBased)
            names.set (n - 1, "Preset " + juce::String (n));
        return names;
    }
}

TEST (XDialogRules, OfferedPresetNumbersAreTheFreeOnesUpToTheCount)
{
    const auto names = xnames ({ 1, 2, 4 });
    const auto offered = XofferedPresetNumbers (names, C_maxPresets);
    ASSERT_GE (offered.size(), 3);
    EXPECT_EQ (offered[0], 3);
    EXPECT_EQ (offered[1], 5);
    EXPECT_EQ (offered[2], 6);
    EXPECT_EQ (offered.getLast(), 200);
    EXPECT_EQ (offered.size(), 197);

    // Devices that hold 70 presets are never offered 71.
    const auto small = XofferedPresetNumbers (names, C_smallDevicePresets);
    EXPECT_EQ (small.getLast(), 70);
    EXPECT_FALSE (small.contains (71));

    // A count from outside is bounded by the table.
    EXPECT_EQ (XofferedPresetNumbers ({}, 100000).size(), C_maxPresets);
    EXPECT_TRUE (XofferedPresetNumbers (names, -5).isEmpty());
}

TEST (XDialogRules, CopyIsOfferedWhileAPresetNumberIsFree)
{
    EXPECT_TRUE (XcanCopyPreset (xnames ({ 1, 2, 4 })));

    juce::StringArray full;
    for (int i = 0; i < C_maxPresets; ++i)
        full.add ("P" + juce::String (i));

    EXPECT_FALSE (XcanCopyPreset (full));
}

TEST (XDialogRules, DuplicateNamesAreOtherRowsWithExactlyTheSameName)
{
    const auto names = xnames ({ 1, 2, 4 });
    EXPECT_TRUE (XisDuplicatePresetName (names, 0, "Preset 2"));
    EXPECT_FALSE (XisDuplicatePresetName (names, 1, "Preset 2"));   // its own name
    EXPECT_FALSE (XisDuplicatePresetName (names, 0, "preset 2"));   // letter case differs
    EXPECT_FALSE (XisDuplicatePresetName (names, 2, ""));
}

TEST (XDialogRules, DetailCellsShowNotApplicableForNoChannelOrBand)
{
    EXPECT_EQ (XdetailInputChannelText (255), "N/A");
    EXPECT_EQ (XdetailInputChannelText (300), "N/A");
    EXPECT_EQ (XdetailInputChannelText (0), "1");
    EXPECT_EQ (XdetailBandText (-1), "N/A");
    EXPECT_EQ (XdetailBandText (0), "1");

    // The cell is the table's row, so it reads the current language.
    const HVTest::XLanguageScope german (HVTest::XLanguageScope::german);
    EXPECT_EQ (XdetailInputChannelText (255), "k. A.");
    EXPECT_EQ (XdetailBandText (-1), "k. A.");
    EXPECT_EQ (XdetailBandText (4), "5");
}

TEST (XDialogRules, OnlyTheFirstBrandOffersRegionsAndLanguagesAndNeverItalianOrAll)
{
    EXPECT_EQ (XofferedLanguages (0), juce::Array<int> ({ 0, 1, 2, 3, 5, 6 }));
    EXPECT_EQ (XofferedRegions (0), juce::Array<int> ({ 1, 2, 3, 4, 5, 6, 7 }));

    for (int brand : { 1, 8, -1 })
    {
        EXPECT_TRUE (XofferedLanguages (brand).isEmpty()) << brand;
        EXPECT_TRUE (XofferedRegions (brand).isEmpty()) << brand;
    }
}

TEST (XDialogRules, ControlIPKeepsValidAddressesAndRefusesTheRest)
{
    const struct { const char* text; bool accepted; const char* kept; } cases[] = {
        { "10.0.0.5", true, "10.0.0.5" }, { "", true, "10.77.0.1" }, { "10.0.0", false, "10.77.0.1" },
        { "0.0.0.0", false, "10.77.0.1" }, { "10.0.0.300", false, "10.77.0.1" }, { "a.b.c.d", false, "10.77.0.1" },
        { "10.0.0.5; rm -rf /", false, "10.77.0.1" },
    };

    for (auto& c : cases)
    {
        juce::String ip ("10.77.0.1");
        EXPECT_EQ (XacceptControlIP (c.text, ip), c.accepted) << c.text;
        EXPECT_EQ (ip, c.kept) << c.text;
    }
}

namespace
{
    /** One attribute of every type 1 to 13, each holding zero or its empty value. */
    XDeviceGenericParameterID& xallTypes (XDeviceGenericParameterID& id)
    {
        const juce::uint8 bytes[] = { 0x01, 0xab, 0x00 };
        id.XaddDeviceAttr (bytes, 3);
        id.XaddDeviceAttr ((juce::uint8) 0);
        id.XaddDeviceAttr ((juce::uint16) 0);
        id.XaddDeviceAttr ((juce::uint32) 0);
        id.XaddDeviceAttr ((juce::uint64) 0);
        id.XaddDeviceAttr ((juce::int8) 0);
        id.XaddDeviceAttr ((juce::int16) 0);
        id.XaddDeviceAttr ((juce::int32) 0);
        id.XaddDeviceAttr ((juce::int64) 0);
        id.XaddDeviceAttr (0.0);
        id.XaddDeviceAttr (false);
        id.XaddDeviceAttr (juce::String());
        id.XaddDeviceAttr (0.0f);
        return id;
    }
}

TEST (XDialogRules, DeviceAttributeFieldsReadTextAsTheirTypeAndShowTheStoredValue)
{
    XDeviceGenericParameterID id;
    xallTypes (id);
    EXPECT_EQ (XdeviceAttrText (id, 0, 1), "01 ab 00");

    // (type, typed text, shown afterwards); the attribute of type t sits at index t - 1.
    const struct { int type; const char* typed; const char* shown; } cases[] = {
        { 1, "1 A ff 100", "01 0a ff 00" }, { 1, "1 0x1F 1ff", "01 1f ff" }, { 1, "01  ab", "01 ab" },
        { 2, "-1", "255" }, { 2, "300", "44" }, { 3, "70000", "4464" }, { 4, "4294967295", "4294967295" },
        { 5, "18446744073709551615", "18446744073709551615" }, { 6, "200", "-56" }, { 7, "-5x", "-5" },
        { 8, "abc", "0" }, { 9, "-9223372036854775808", "-9223372036854775808" },
        { 10, "2.5e3", "2500" }, { 10, "1234567", "1.23457e+06" }, { 11, "5", "1" }, { 11, "0", "0" },
        { 12, "\xc3\xa4\xc3\xb6\xc3\xbc", "\xc3\xa4\xc3\xb6\xc3\xbc" }, { 13, "0.1", "0.1" }, { 13, "1e300", "3.40282e+38" },
    };

    for (auto& c : cases)
    {
        const auto typed = juce::String::fromUTF8 (c.typed);
        EXPECT_TRUE (XstoreDeviceAttrText (id, c.type - 1, c.type, typed)) << c.type << " " << c.typed;
        EXPECT_EQ (XdeviceAttrText (id, c.type - 1, c.type), juce::String::fromUTF8 (c.shown)) << c.type << " " << c.typed;
    }

    EXPECT_EQ (id.XgetDeviceAttrLength (11), 6u) << "three two-byte characters";
}

TEST (XDialogRules, DeviceAttributeEditsOfAnotherTypeOrMissingIndexAreDropped)
{
    XDeviceGenericParameterID id;
    xallTypes (id);
    const auto before = id.XgetDeviceAttributes().XgetValueText (5);

    EXPECT_FALSE (XstoreDeviceAttrText (id, 5, 7, "12")) << "a description of another type";
    EXPECT_FALSE (XstoreDeviceAttrText (id, 13, 2, "12")) << "no attribute 13";
    EXPECT_FALSE (XstoreDeviceAttrText (id, -1, 2, "12"));
    EXPECT_FALSE (XstoreDeviceAttrText (id, 0, 1, "")) << "empty binary text changes nothing";
    EXPECT_FALSE (XstoreDeviceAttrText (id, 5, 99, "12")) << "type 99";
    EXPECT_EQ (id.XgetDeviceAttributes().XgetValueText (5), before);
    EXPECT_EQ (XdeviceAttrText (id, 0, 1), "01 ab 00");

    EXPECT_EQ (XdeviceAttrText (id, 5, 7), "") << "shown only when the types match";
    EXPECT_EQ (XdeviceAttrText (id, 40, 2), "");
    EXPECT_EQ (XdeviceAttrText (id, 5, 0), "");
}
