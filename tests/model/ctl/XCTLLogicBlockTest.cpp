#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/runtime/XCTLClock.h"

#include <limits>

using namespace HVTest;

namespace
{
    constexpr int C_and = 800100;
    constexpr int C_or = 800101;
    constexpr int C_not = 800102;
    constexpr int C_xor = 800103;
    constexpr int C_delay = 800104;
    constexpr int C_timer = 800105;
    constexpr int C_trigger = 800106;
}

class CTLLogicBlocks : public XCTLFixture
{
protected:
    void SetUp() override
    {
        XCTLFixture::SetUp();
        XCTLClock::XsetSource ([this] { return now; });
    }

    void TearDown() override
    {
        XCTLClock::XsetSource ({});
        XCTLFixture::TearDown();
    }

    /** Runs one step every 'interval' ms from 'from' to 'to' and lists the times at which
        output buffer 100 changed, as "<time>:<0 or 1>". */
    juce::StringArray xtimeline (XCTLTestEngine& engine, juce::int64 from, juce::int64 to, juce::int64 interval,
                                 std::function<void (juce::int64)> inputs = {})
    {
        juce::StringArray changes;
        juce::var last;

        // The clock starts well after 0, as a monotonic counter does; times are listed from it.
        for (juce::int64 t = from; t <= to; t += interval)
        {
            now = C_clockStart + t;

            if (inputs)
                inputs (t);

            engine.Xrun();

            if (engine.XisPresent (100) && (last.isVoid() || (bool) last != (bool) engine.Xget (100)))
            {
                last = engine.Xget (100);
                changes.add (juce::String (t) + ":" + ((bool) last ? "1" : "0"));
            }
        }

        return changes;
    }

    static constexpr juce::int64 C_clockStart = 1000000;
    juce::int64 now = C_clockStart;
};

TEST_F (CTLLogicBlocks, GatesWaitForEveryInputThenCombine)
{
    struct Case { int objectID; bool a, b, out; };
    const Case cases[] = { { C_and, true, true, true }, { C_and, true, false, false },
                           { C_or, false, false, false }, { C_or, true, false, true },
                           { C_xor, true, true, false }, { C_xor, false, true, true } };

    for (const auto& c : cases)
    {
        schematic->XclearContainer();
        auto* gate = xwired (c.objectID, 2);
        XCTLTestEngine engine ({ gate });
        engine.Xset (10, c.a);
        engine.Xrun();
        EXPECT_FALSE (engine.XisPresent (100)) << c.objectID;

        engine.Xset (11, c.b);
        engine.Xrun();
        EXPECT_EQ ((bool) engine.Xget (100), c.out) << c.objectID << " " << c.a << " " << c.b;
    }

    schematic->XclearContainer();
    auto* inverter = xwired (C_not);
    XCTLTestEngine engine ({ inverter });
    engine.Xset (10, false);
    engine.Xrun();
    EXPECT_TRUE ((bool) engine.Xget (100));
}

TEST_F (CTLLogicBlocks, TheDelayFallsAfterTheOffTimeAndRisesAfterTheOnTime)
{
    auto* delay = xwired (C_delay);
    xsetting (delay, 2, 1000);
    xsetting (delay, 3, 200);
    XCTLTestEngine engine ({ delay });

    const auto changes = xtimeline (engine, 0, 1500, 100, [&engine] (juce::int64 t)
    {
        if (t == 0)   engine.Xset (10, true);
        if (t == 300) engine.Xset (10, false);
    });

    EXPECT_EQ (changes.joinIntoString (" "), juce::String ("500:0 1000:1"));
}

TEST_F (CTLLogicBlocks, TheTimerPulsesAfterEachTriggerTime)
{
    auto* timer = xwired (C_timer);
    xsetting (timer, 1, 1);
    xsetting (timer, 2, 1000);
    XCTLTestEngine engine ({ timer });

    const auto changes = xtimeline (engine, 0, 3600, 100);
    EXPECT_EQ (changes.joinIntoString (" "), juce::String ("1100:1 1200:0 2300:1 2400:0 3500:1 3600:0"));
}

TEST_F (CTLLogicBlocks, TheTriggerQueueSpacesPulsesOneWidthApart)
{
    auto* trigger = xwired (C_trigger);
    xsetting (trigger, 2, 200);
    XCTLTestEngine engine ({ trigger });

    const auto changes = xtimeline (engine, 0, 1200, 50, [&engine] (juce::int64 t)
    {
        if (t <= 200)
            engine.Xset (10, (t / 50) % 2 == 0);   // rising edges at 0, 100 and 200
    });

    EXPECT_EQ (changes.joinIntoString (" "), juce::String ("0:1 200:0 400:1 600:0 800:1 1000:0"));
}

TEST_F (CTLLogicBlocks, AFeedbackBlockCarriesTheValueOfTheStepBefore)
{
    // feedback -> NOT -> back into the feedback: an oscillator that flips once per pass.
    auto* feedback = xwired (800600);
    auto* inverter = xwired (C_not);
    feedback->outputBuffers[0] = 10;
    inverter->inputBuffers[0] = 10;
    inverter->outputBuffers[0] = 20;
    feedback->inputBuffers[0] = 20;
    ASSERT_TRUE (feedback->XsetCurrentValue (0, 0, 0, 2, juce::var (1)));   // initial state true

    XCTLTestEngine engine ({ feedback, inverter });
    juce::String states;

    for (int pass = 0; pass < 4; ++pass)
    {
        engine.Xrun();
        states << ((bool) engine.Xget (20) ? "1" : "0");
    }

    EXPECT_EQ (states, "0101");
}

TEST_F (CTLLogicBlocks, AFeedbackBlockPassesOnOnlyWhatWasWritten)
{
    auto* feedback = xwired (800600);
    feedback->inputBuffers[0] = 10;
    feedback->outputBuffers[0] = 20;
    XCTLTestEngine engine ({ feedback });

    engine.Xset (10, true);
    engine.Xrun();                                  // captured after the step
    engine.Xrun();                                  // passed on in the next one
    EXPECT_TRUE ((bool) engine.Xget (20));
    EXPECT_TRUE (engine.XwasUpdated (20));

    // The input stays present but nobody wrote it again: nothing new is passed on.
    engine.Xrun();
    engine.Xrun();
    EXPECT_TRUE ((bool) engine.Xget (20));
    EXPECT_FALSE (engine.XwasUpdated (20));
}

TEST_F (CTLLogicBlocks, TheFlickeringFilterWaitsForAStableInput)
{
    auto* filter = xwired (800107);
    xsetting (filter, 2, 300);
    XCTLTestEngine engine ({ filter });

    const auto changes = xtimeline (engine, 0, 1000, 100, [&engine] (juce::int64 t)
    {
        if (t == 0)   engine.Xset (10, true);
        if (t == 100) engine.Xset (10, false);    // flickers back: the wait starts again
        if (t == 200) engine.Xset (10, true);
    });

    EXPECT_EQ (changes.joinIntoString (" "), juce::String ("500:1"));
}

TEST_F (CTLLogicBlocks, TheFlipFlopSetsResetsAndToggles)
{
    auto* flipFlop = xwired (800108);
    XCTLTestEngine engine ({ flipFlop });
    juce::String states;

    const std::tuple<int, bool> presses[] = { { 10, true }, { 10, false }, { 12, true }, { 12, false }, { 12, true },
                                              { 11, true } };

    for (const auto& [buffer, level] : presses)
    {
        engine.Xset (buffer, level);
        engine.Xrun();
        states << ((bool) engine.Xget (100) ? "1" : "0");
    }

    EXPECT_EQ (states, "110010");
    EXPECT_TRUE (engine.reports.joinIntoString (" ").contains ("/CTL/LFLIPF_C/" + juce::String ((int) flipFlop->componentID) + "/5/255/0/4=1"));
}

TEST_F (CTLLogicBlocks, NetworkWritesStartStopAndTimeTheTimerOnChannel255Only)
{
    // The timer is stored stopped with no trigger time; a device report starts it.
    struct Case { int channel; juce::int64 stopAt; const char* changes; };
    const Case cases[] = { { 255, -1, "600:1 700:0 1300:1 1400:0" },
                           { 255, 800, "600:1 700:0" },
                           { 0, -1, "" } };

    for (const auto& c : cases)
    {
        schematic->XclearContainer();
        auto* timer = xwired (C_timer);
        XCTLTestEngine engine ({ timer });

        const auto changes = xtimeline (engine, 0, 1500, 100, [&c, timer] (juce::int64 t)
        {
            juce::String time ("500"), on ("1"), off ("0");

            if (t == 0)
            {
                timer->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, 2, time);
                timer->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, 1, on);
            }

            if (t == c.stopAt)
                timer->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, 1, off);
        });

        EXPECT_EQ (changes.joinIntoString (" "), juce::String (c.changes)) << "channel " << c.channel << " stop " << c.stopAt;
    }
}

TEST_F (CTLLogicBlocks, NetworkWritesSetThePulseWidthAndTheFilterDelayOnChannel255OrAChannelTheBlockHas)
{
    // Stored: width 200 and delay 300; each write asks for twice as long.
    struct Case { int objectID; int channel; const char* changes; };
    const Case cases[] = {
        { C_trigger, 255, "0:1 400:0 800:1 1200:0" }, { C_trigger, 0, "0:1 400:0 800:1 1200:0" },
        { C_trigger, 1, "0:1 200:0 400:1 600:0" },
        { 800107, 255, "600:1" }, { 800107, 0, "600:1" }, { 800107, 1, "300:1" },
    };

    for (const auto& c : cases)
    {
        schematic->XclearContainer();
        auto* block = xwired (c.objectID);
        const bool queue = c.objectID == C_trigger;
        xsetting (block, 2, queue ? 200 : 300);
        XCTLTestEngine engine ({ block });

        const auto changes = xtimeline (engine, 0, 1300, 50, [&engine, &c, block, queue] (juce::int64 t)
        {
            if (t == 0)
            {
                juce::String longer (queue ? "400" : "600");
                block->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, 2, longer);
            }

            // The queue sees rising edges at 0 and 100; the filter an input that rises and stays.
            if (t <= 100)
                engine.Xset (10, ! queue || t != 50);
        });

        EXPECT_EQ (changes.joinIntoString (" "), juce::String (c.changes)) << c.objectID << " channel " << c.channel;
    }
}


namespace
{
    /** An output buffer as text, "-" while never written. */
    juce::String xoutput (const XCTLTestEngine& engine, int buffer)
    {
        return engine.XisPresent (buffer) ? XvalueText (engine.Xget (buffer)) : juce::String ("-");
    }
}

TEST_F (CTLLogicBlocks, FeedbackBlocksReportEachCapturedChangeInTheirOwnTextAndEmitItNextPass)
{
    struct Case { int objectID; const char* name; juce::var first, second; const char* firstText; const char* secondText; };
    const Case cases[] = {
        { 800600, "LFB____C", true, false, "1", "0" },
        { 800601, "NFB____C", 2.5, 1234567.0, "2.5", "1.23457e+06" },
        { 800602, "BFB____C", XbytesValue ("0A1B"), XbytesValue ("FF"), "0a1b", "ff" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        schematic->XclearContainer();
        auto* feedback = xwired (c.objectID);
        XCTLTestEngine engine ({ feedback });
        const auto target = "/CTL/" + juce::String (c.name) + "/" + juce::String ((int) feedback->componentID) + "/9/0/0/0=";

        engine.Xset (10, c.first);
        engine.Xrun();
        engine.Xset (10, c.second);
        engine.Xrun();
        EXPECT_EQ (xoutput (engine, 100), c.firstText) << "one pass behind";
        engine.Xset (10, c.second);      // written again, unchanged: emitted again, not reported
        engine.Xrun();
        EXPECT_EQ (xoutput (engine, 100), c.secondText);
        EXPECT_EQ (xlines (engine.reports), xlines ({ target + c.firstText, target + c.secondText }));
    }
}

TEST_F (CTLLogicBlocks, NumericFeedbackReportsEveryNotANumberAndByteFeedbackSkipsAnInputWithoutBytes)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    auto* numeric = xwired (800601);
    auto* bytes = xwired (800602);
    XsetBuffers (bytes, 20, 200);
    XCTLTestEngine engine ({ numeric, bytes });

    for (const auto& value : { juce::var (nan), juce::var (nan), juce::var (1.0), juce::var (1.0) })
    {
        engine.Xset (10, value);
        engine.Xrun();
    }

    const auto numericTarget = "/CTL/NFB____C/" + juce::String ((int) numeric->componentID) + "/9/0/0/0=";
    EXPECT_EQ (xlines (engine.reports), xlines ({ numericTarget + "nan", numericTarget + "nan", numericTarget + "1" }));

    // A number on the byte block's input is neither captured nor emitted: the output keeps the
    // bytes captured before.
    engine.Xset (20, XbytesValue ("0A"));
    engine.Xrun();
    engine.Xrun();
    ASSERT_EQ (xoutput (engine, 200), "0a");
    engine.reports.clear();
    engine.Xset (20, 5);
    engine.Xrun();
    engine.Xrun();
    EXPECT_TRUE (engine.reports.isEmpty());
    EXPECT_EQ (xoutput (engine, 200), "0a");
    EXPECT_FALSE (engine.XwasUpdated (200));
}

TEST_F (CTLLogicBlocks, AFeedbackBlocksInitialValueFromTheDeviceIsEmittedWhileTheOutputIsUnwritten)
{
    // The stored initial value is the opposite of what the device sends.
    struct Case { int objectID; juce::var stored; const char* text; const char* emitted; };
    const Case cases[] = {
        { 800600, 0, "1", "1" }, { 800600, 0, "01", "1" }, { 800600, 1, "true", "0" }, { 800600, 1, "2", "0" },
        { 800601, 0.0, "2.5", "2.5" }, { 800602, XbytesValue ("01"), "0a1b", "0a1b" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.objectID) + " \"" + c.text + "\"");
        schematic->XclearContainer();
        auto* feedback = xwired (c.objectID);
        ASSERT_TRUE (feedback->XsetCurrentValue (0, 0, 0, 2, c.stored));
        XCTLTestEngine engine ({ feedback });

        juce::String text (c.text);
        feedback->XupdateModuleParamFromNetwork (0, 0, 2, text);
        engine.Xrun();
        EXPECT_EQ (xoutput (engine, 100), c.emitted);
        EXPECT_TRUE (engine.reports.isEmpty());
    }
}
