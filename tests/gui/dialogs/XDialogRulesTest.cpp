#include <gtest/gtest.h>

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/dialogs/XDialogRules.h"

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
}
