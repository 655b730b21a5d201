#pragma once

#include <juce_core/juce_core.h>

/**
    The time zones the network screen offers: one row per zone with the text shown in the list
    (English only), the daylight-saving marker ("true" when the zone observes daylight saving;
    only equality with "true" counts) and the zone rule that is sent to a device unchanged.

    Row 0 is "Custom TimeZone" with an empty rule: it stands for a rule typed by the user. The
    list's item IDs are the row + 1. Several rows share one rule; matching a reported rule takes
    the first.

    Read-only after static initialisation; any thread.
*/
struct XTimeZone
{
    static constexpr int C_numTimeZones = 100;
    static constexpr int C_nameColumn = 0;
    static constexpr int C_daylightSavingColumn = 1;
    static constexpr int C_ruleColumn = 2;

    static const juce::String C_timeZoneList[C_numTimeZones][3];

    /** The row whose rule equals the reported zone text byte for byte (rows 1 to 99, first
        match), or 0 ("Custom TimeZone") for an empty text or a text of no row. */
    static int XfindRowOfRule (const juce::String& rule);

    /** True when the row observes daylight saving; false for a row outside 0 to 99. */
    static bool XobservesDaylightSaving (int row);

    /** The rule of a row; the empty text for row 0 and for a row outside 0 to 99. */
    static juce::String XgetRule (int row);
};
