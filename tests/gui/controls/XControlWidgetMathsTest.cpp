#include <gtest/gtest.h>

#include "gui/controls/XControlWidgetMaths.h"

using namespace XControlWidgetMaths;

TEST (XControlWidgetMaths, TheDefinitionNarrowsRangeAndStep)
{
    struct Case { int modelMax, modelMin, modelStep; bool def; int defMax, defMin, defStep; int max, min, step; };
    const Case cases[] = {
        { 2147483647, -2147483647, 2147483647, true, 100, 0, 5,    100, 0, 5 },    // step unset: the definition's
        { 2147483647, -2147483647, 2,          true, 100, 0, 5,    100, 0, 5 },    // finer than the definition's
        { 2147483647, -2147483647, 10,         true, 100, 0, 5,    100, 0, 10 },   // coarser: the model's
        { 100,        -10,         1,          true, 50,  0, 1,    50,  0, 1 },    // smaller max, larger min
        { 100,        -10,         0,          false, 0,  0, 0,    100, -10, 1 },  // a step of 0 counts as 1
        { 100,        -10,         -4,         false, 0,  0, 0,    100, -10, 1 },
        { 100,        -10,         7,          true, 50,  0, 0,    50,  0, 7 },
    };

    for (const auto& c : cases)
    {
        const auto r = XeffectiveRange (c.modelMax, c.modelMin, c.modelStep, c.def, c.defMax, c.defMin, c.defStep);
        EXPECT_EQ (r.maximum, c.max);
        EXPECT_EQ (r.minimum, c.min);
        EXPECT_EQ (r.step, c.step) << c.modelStep << " " << c.defStep;
    }
}

TEST (XControlWidgetMaths, VerticalFaderGeometry)
{
    const auto g = XverticalFaderGeometry (40, 100, 15, false);
    EXPECT_EQ (g.thumbWidth, 20);
    EXPECT_EQ (g.thumbHeight, 15);
    EXPECT_EQ (g.thumbX, 10);
    EXPECT_EQ (g.trackHeight, 82);
    // Top of the thumb at the maximum and at the minimum.
    EXPECT_EQ (XdistanceFromTop (100, 0, 100, g.trackHeight - g.thumbHeight) + 3, 3);
    EXPECT_EQ (XdistanceFromTop (0, 0, 100, g.trackHeight - g.thumbHeight) + 3, 70);

    EXPECT_EQ (XverticalFaderGeometry (18, 100, 15, false).thumbWidth, 6);
    EXPECT_EQ (XverticalFaderGeometry (100, 100, 15, false).thumbWidth, 64);
}

TEST (XControlWidgetMaths, StepperGeometry)
{
    const auto g = XstepperGeometry (100, 50, true);
    EXPECT_EQ (g.up, juce::Rectangle<int> (3, 3, 18, 30));
    EXPECT_EQ (g.down, juce::Rectangle<int> (79, 3, 18, 30));
    EXPECT_EQ (g.label, juce::Rectangle<int> (21, 3, 58, 30));

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (g.steps[i], juce::Rectangle<int> (3 + 31 * i, 33, 31, 14));
}

TEST (XControlWidgetMaths, DragMapsFollowTheTrackAndRefuseEmptyRanges)
{
    int value = -1;
    // Knob: 10 px up from the minimum over a track of 100 raises the value by a tenth.
    ASSERT_TRUE (XvalueAtTrackPosition (100 - 10, 100, 0, 1000, true, value));
    EXPECT_EQ (value, 100);
    // Past the end holds the value at the limit.
    ASSERT_TRUE (XvalueAtTrackPosition (-50, 100, 0, 1000, true, value));
    EXPECT_EQ (value, 1000);
    ASSERT_TRUE (XvalueAtTrackPosition (500, 100, 0, 1000, false, value));
    EXPECT_EQ (value, 1000);

    // Fractions of a pixel count; the result is cut toward zero at the end.
    ASSERT_TRUE (XvalueAtTrackPosition (49.875, 100, 0, 1000, true, value));
    EXPECT_EQ (value, 501);
    ASSERT_TRUE (XvalueAtTrackPosition (50.25, 100, -1000, 0, false, value));
    EXPECT_EQ (value, -497);
    ASSERT_TRUE (XvalueAtTrackPosition (0.5, 2.5, 0, 100, false, value));
    EXPECT_EQ (value, 20);

    // The whole 32-bit scale does not overflow.
    ASSERT_TRUE (XvalueAtTrackPosition (50, 100, -2147483647, 2147483647, false, value));
    EXPECT_EQ (value, 0);

    value = 42;
    EXPECT_FALSE (XvalueAtTrackPosition (10, 100, 5, 5, true, value));   // empty range
    EXPECT_FALSE (XvalueAtTrackPosition (10, 0, 0, 100, true, value));   // no room
    EXPECT_FALSE (XvalueAtTrackPosition (10, -3, 0, 100, true, value));
    EXPECT_EQ (value, 42);
    EXPECT_EQ (XdistanceFromTop (3, 5, 5, 80), 0);
    EXPECT_EQ (XvalueFraction (3, 5, 5), 0.0f);
}

TEST (XControlWidgetMaths, SelectorItems)
{
    bool tooMany = false;
    auto items = XselectorItems (0, 1000, 1, tooMany);
    EXPECT_TRUE (tooMany);
    ASSERT_EQ (items.size(), 501);
    EXPECT_EQ (items.getLast().value, 500);

    items = XselectorItems (0, 10, 2, tooMany);
    EXPECT_FALSE (tooMany);
    ASSERT_EQ (items.size(), 6);

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (items[i].value, 2 * i);
        EXPECT_EQ (items[i].id, 2 * i + 1);
    }

    EXPECT_TRUE (XselectorItems (10, 0, 1, tooMany).isEmpty());   // MAX below MIN
    items = XselectorItems (-2147483647, 2147483647, 1, tooMany);  // ids stay within int
    EXPECT_TRUE (tooMany);
    EXPECT_EQ (items.size(), 501);
    EXPECT_EQ (XselectorValueForId (0, -5, 5), -5);
    EXPECT_EQ (XselectorValueForId (1000, -5, 5), 5);
    EXPECT_EQ (XselectorValueForId (3, -5, 5), -3);
}

TEST (XControlWidgetMaths, MeterSegmentsAndLevels)
{
    // 50 x 100 with a 15 px text band: bar height 75.
    auto g = XmeterGeometry (1, 50, 100, 15, 16, {});
    EXPECT_EQ (g.count, 16);
    EXPECT_EQ (g.segmentHeight, (75 - 32 + 2) / 16);

    // A tiny bar: 2 px segments and H / 4 of them.
    g = XmeterGeometry (3, 50, 60, 15, 16, {});
    EXPECT_EQ (g.segmentHeight, 2);
    EXPECT_EQ (g.count, 35 / 4);

    EXPECT_EQ (XmeterGeometry (1, 50, 100, 15, 0, {}).count, 16);      // no count: 16
    EXPECT_EQ (XmeterGeometry (1, 50, 400, 15, 1000, {}).count, 32);   // at most 32
    EXPECT_EQ (XmeterGeometry (7, 50, 100, 15, 16, g).count, g.count); // unknown type keeps it
    EXPECT_GE (XmeterGeometry (2, 12, 12, 15, 16, {}).count, 0);       // no room: none, not fewer

    EXPECT_EQ (XmeterLitCount (150, 0, 100, 16), 16);
    EXPECT_EQ (XmeterLitCount (-5, 0, 100, 16), 0);
    EXPECT_EQ (XmeterLitCount (50, 0, 100, 16), 8);
    EXPECT_EQ (XmeterLitCount (7, 7, 7, 16), 16);   // empty range: nothing divides
    EXPECT_EQ (XmeterLitCount (2147483647, -2147483647, 2147483647, 32), 32);
}

namespace
{
    /** A press-and-hold schedule on a hand-moved clock; records "<ms> ON" / "<ms> OFF". */
    struct XHoldRig
    {
        XHoldRig (int hold, int repeat)
        {
            schedule.XsetTimes (hold, repeat);
            schedule.clock = [this] { return now; };
            schedule.write = [this] (bool on) { isOn = on; writes.add (juce::String (now) + (on ? " ON" : " OFF")); };
            schedule.held = [this] { return isOn ? XPressHoldSchedule::XHeld::on : XPressHoldSchedule::XHeld::off; };
            schedule.startTimer = [this] (int ms) { due = now + ms; };
            schedule.stopTimer = [this] { due = -1; };
        }

        /** Advances to t, firing the timer whenever it is due. */
        void xrunUntil (juce::int64 t)
        {
            while (due >= 0 && due <= t)
            {
                now = due;
                due = -1;
                schedule.XtimerFired();
            }

            now = t;
        }

        XPressHoldSchedule schedule;
        juce::int64 now = 0, due = -1;
        bool isOn = false;
        juce::StringArray writes;
    };
}

TEST (XControlWidgetMaths, PressAndHoldTimings)
{
    {
        XHoldRig rig (50, 0);
        rig.schedule.Xpress();
        rig.xrunUntil (10);
        rig.schedule.Xrelease();
        rig.xrunUntil (500);
        EXPECT_EQ (rig.writes.joinIntoString ("/"), "0 ON/50 OFF");
    }
    {
        XHoldRig rig (200, 300);
        rig.schedule.Xpress();
        rig.xrunUntil (650);
        EXPECT_EQ (rig.writes.joinIntoString ("/"), "0 ON/200 OFF/400 ON/600 OFF");
    }
    {
        XHoldRig rig (100, 1000);
        rig.schedule.Xpress();
        rig.xrunUntil (1950);
        EXPECT_EQ (rig.writes.joinIntoString ("/"), "0 ON/900 OFF/1000 ON/1900 OFF");
    }
    {
        // Released during an OFF phase: nothing more.
        XHoldRig rig (200, 300);
        rig.schedule.Xpress();
        rig.xrunUntil (250);
        rig.schedule.Xrelease();
        rig.xrunUntil (2000);
        EXPECT_EQ (rig.writes.joinIntoString ("/"), "0 ON/200 OFF");
    }
}

TEST (XControlWidgetMaths, ALostPressEndsTheHoldWithOff)
{
    XHoldRig rig (500, 0);
    rig.schedule.Xpress();
    rig.xrunUntil (20);
    rig.schedule.XcancelPress();
    rig.xrunUntil (2000);
    EXPECT_EQ (rig.writes.joinIntoString ("/"), "0 ON/20 OFF");
    EXPECT_FALSE (rig.schedule.XisActive());

    // Lost while OFF: nothing to write.
    XHoldRig idle (200, 300);
    idle.schedule.Xpress();
    idle.xrunUntil (250);
    idle.schedule.XcancelPress();
    EXPECT_EQ (idle.writes.joinIntoString ("/"), "0 ON/200 OFF");
}
