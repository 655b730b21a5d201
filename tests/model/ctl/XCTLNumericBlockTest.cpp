#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/runtime/XCTLClock.h"
#include "model/ctl/blocks/store/XCTLStoreComponent.h"

#include <cmath>
#include <limits>

using namespace HVTest;

namespace
{
    constexpr int C_constant = 800300;
    constexpr int C_rangeConvertor = 800301;
    constexpr int C_ifStatement = 800302;
    constexpr int C_add = 800304;
    constexpr int C_division = 800307;
    constexpr int C_incDec = 800309;
}

using CTLNumericBlocks = XCTLFixture;

TEST_F (CTLNumericBlocks, TheConstantWritesOnceAndAgainAfterANetworkWrite)
{
    auto* block = xwired (C_constant, 2);
    ASSERT_TRUE (block->XsetCurrentValue (9, 1, 0, 0, juce::var (2.5)));
    XCTLTestEngine engine ({ block });

    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 0.0);
    EXPECT_EQ ((double) engine.Xget (101), 2.5);
    EXPECT_EQ (engine.reports.size(), 2);

    // Nothing pending, outputs present: a further pass does nothing.
    EXPECT_EQ (engine.Xrun(), 0);

    juce::String text ("7");
    block->XupdateModuleParamFromNetwork (1, 0, 0, text);
    juce::String ignored ("9");
    block->XupdateModuleParamFromNetwork (255, 0, 0, ignored);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (101), 7.0);
    EXPECT_EQ (engine.reports.size(), 4);
    EXPECT_EQ (engine.reports[3], "/CTL/NCONST_C/" + juce::String ((int) block->componentID) + "/9/1/0/0=7");
}

TEST_F (CTLNumericBlocks, TheRangeConvertorMapsAndClamps)
{
    struct Case { double low, high, in, out; };
    const Case cases[] = { { 0, 10, -5, 0 }, { 0, 10, 5, 50 }, { 0, 10, 12, 100 },
                           { 10, 0, 10, 0 }, { 10, 0, 3, 0 }, { 10, 0, 11, 100 } };

    for (const auto& c : cases)
    {
        schematic->XclearContainer();
        auto* block = xwired (C_rangeConvertor);
        xsetting (block, 255, 2, c.low);
        xsetting (block, 255, 3, c.high);
        xsetting (block, 255, 4, 0.0);
        xsetting (block, 255, 5, 100.0);
        XCTLTestEngine engine ({ block });
        engine.Xset (10, c.in);
        engine.Xrun();
        EXPECT_EQ ((double) engine.Xget (100), c.out) << c.low << " " << c.high << " " << c.in;
    }
}

TEST_F (CTLNumericBlocks, TheIfStatementComparesThousandthsAndTheFirstMatchWins)
{
    auto* block = xwired (C_ifStatement, 3);
    xsetting (block, 0, 3, 0);  xsetting (block, 0, 4, 1.0009);     // equal
    xsetting (block, 1, 3, 3);  xsetting (block, 1, 4, 1.0);        // >=
    xsetting (block, 2, 3, 5);  xsetting (block, 2, 4, 2.0);        // <=
    XCTLTestEngine engine ({ block });

    engine.Xset (10, 1.0004);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 1.0);
    EXPECT_TRUE ((bool) engine.Xget (101));
    EXPECT_FALSE ((bool) engine.Xget (102));
    EXPECT_FALSE ((bool) engine.Xget (103));

    engine.Xset (10, 1.5);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 2.0);
    EXPECT_FALSE ((bool) engine.Xget (101));
    EXPECT_TRUE ((bool) engine.Xget (102));
    EXPECT_FALSE ((bool) engine.Xget (103));

    // Beyond the 64-bit range the scaled value saturates instead of overflowing.
    engine.Xset (10, 1.0e300);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 2.0);
}

TEST_F (CTLNumericBlocks, AddWaitsForEveryInput)
{
    auto* block = xwired (C_add, 2);
    XCTLTestEngine engine ({ block });
    engine.Xset (10, 3.0);
    engine.Xrun (3);
    EXPECT_FALSE (engine.XisPresent (100));

    engine.Xset (11, 4.0);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 7.0);
}

TEST_F (CTLNumericBlocks, DivisionByZeroWaitsAndTheRemainderTakesTheDividendsSign)
{
    auto* block = xwired (C_division, 2);
    XCTLTestEngine engine ({ block });
    engine.Xset (10, 25.0);
    engine.Xset (11, 5.0);
    engine.Xset (12, 0.0);
    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (100));
    EXPECT_TRUE (block->XisUpdatePending());

    engine.Xset (12, 2.0);
    engine.Xrun();
    EXPECT_EQ ((int) engine.Xget (100), 2);
    EXPECT_TRUE (engine.Xget (100).isInt());
    EXPECT_EQ ((double) engine.Xget (101), 5.0);

    struct Case { double a, d, r, m; };
    const Case cases[] = { { 7, -2, -3, 1 }, { -7, 2, -3, -1 }, { 7.5, 2, 3, 1.5 }, { -1, 2, 0, -1 } };

    for (const auto& c : cases)
    {
        engine.Xset (10, c.a);
        engine.Xset (11, c.d);
        engine.Xset (12, 1.0);
        engine.Xrun();
        EXPECT_EQ ((int) engine.Xget (100), (int) c.r) << c.a << "/" << c.d;
        EXPECT_EQ ((double) engine.Xget (101), c.m) << c.a << "/" << c.d;
    }
}

TEST_F (CTLNumericBlocks, IncrementCountsOnReleaseWithinItsLimits)
{
    auto* block = xwired (C_incDec);
    xsetting (block, 255, 4, 1.0);
    xsetting (block, 255, 5, 0.0);
    xsetting (block, 255, 6, 3.0);
    xsetting (block, 255, 7, 0.0);
    XCTLTestEngine engine ({ block });

    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 0.0);   // the start value before anything else

    juce::Array<double> counts;

    for (int press = 0; press < 4; ++press)
    {
        engine.Xset (11, true);
        engine.Xrun();
        EXPECT_EQ ((double) engine.Xget (100), press == 0 ? 0.0 : counts.getLast());   // not on the press
        engine.Xset (11, false);
        engine.Xrun();
        counts.add ((double) engine.Xget (100));
    }

    EXPECT_EQ (counts, juce::Array<double> ({ 1.0, 2.0, 3.0, 3.0 }));
}

TEST_F (CTLNumericBlocks, DelayHolderAndQueue)
{
    juce::int64 now = 5000;
    XCTLClock::XsetSource ([&now] { return now; });

    auto* delay = xwired (800303);
    xsetting (delay, 255, 2, 400);
    auto* holder = xwired (800311);
    XsetBuffers (holder, 30, 130);
    auto* queue = xwired (800314, 2);
    XsetBuffers (queue, 50, 150);
    XCTLTestEngine engine ({ delay, holder, queue });

    engine.Xset (10, 1.0);
    engine.Xset (31, 8.0);
    engine.Xset (50, 1.0);
    engine.Xset (51, 2.0);
    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (100));          // the delay holds the value for 400 ms
    EXPECT_FALSE (engine.XisPresent (130));          // the holder is not enabled
    EXPECT_EQ ((double) engine.Xget (150), 1.0);     // the queue lets one value out per step

    now += 400;
    engine.Xset (30, true);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 1.0);
    EXPECT_EQ ((double) engine.Xget (130), 8.0);
    EXPECT_EQ ((double) engine.Xget (150), 2.0);

    XCTLClock::XsetSource ({});
}

TEST_F (CTLNumericBlocks, AFloodOfValuesIsCappedOldestFirst)
{
    // 64 inputs each step against one value out: the queue grows by 63 a step until its cap.
    auto* queue = xwired (800314, 64);
    XCTLTestEngine engine ({ queue });
    XLogCapture log;

    for (int stepIndex = 0; stepIndex < 70; ++stepIndex)
    {
        for (int i = 0; i < 64; ++i)
            engine.Xset (10 + i, (double) (stepIndex * 64 + i));

        engine.Xrun();
    }

    EXPECT_TRUE (log.XcontainsLine ("full; the oldest value is dropped"));

    // What leaves next is no longer the oldest value the block was given.
    engine.Xrun();
    EXPECT_GT ((double) engine.Xget (100), 100.0);
}

TEST_F (CTLNumericBlocks, StoreBlocksKeepChangedValues)
{
    auto* store = xwired (800604);
    ASSERT_TRUE (store->XsetCurrentValue (5, 0, 0, 2, juce::var (3.5)));
    XCTLTestEngine engine ({ store });

    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (100));     // the stored value is not written by itself

    engine.Xset (10, 4.25);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 4.25);
    const auto id = juce::String ((int) store->componentID);
    EXPECT_TRUE (engine.reports.contains ("/CTL/NSTORE_C/" + id + "/5/0/0/2=4.25"));

    const auto count = engine.reports.size();
    engine.Xset (10, 4.25);
    engine.Xrun();
    EXPECT_EQ (engine.reports.size(), count);    // unchanged: nothing stored or reported
}

TEST_F (CTLNumericBlocks, TheDelayReleasesOneDueValuePerChannelPerStepOldestFirst)
{
    juce::int64 now = 5000;
    XCTLClock::XsetSource ([&now] { return now; });

    auto* delay = xwired (800303, 2);
    xsetting (delay, 255, 2, 1000);
    XCTLTestEngine engine ({ delay });
    const auto outputs = [&engine]
    {
        const auto text = [&engine] (int buffer) { return engine.XisPresent (buffer) ? XvalueText (engine.Xget (buffer)) : juce::String ("-"); };
        return text (100) + " " + text (101);
    };

    engine.Xset (10, 1.0);
    engine.Xset (11, 5.0);
    engine.Xrun();
    now += 100;
    engine.Xset (10, 2.0);
    engine.Xrun();
    EXPECT_EQ (outputs(), "- -");

    // Both of channel 0's values are due by now: the older one leaves, channel 1's too.
    now = 5000 + 1200;
    engine.Xrun();
    EXPECT_EQ (outputs(), "1 5");
    now += 1;
    engine.Xrun();
    EXPECT_EQ (outputs(), "2 5");
    XCTLClock::XsetSource ({});
}

TEST_F (CTLNumericBlocks, AChangedDelayAppliesOnlyToValuesThatArriveAfterIt)
{
    juce::int64 now = 5000;
    XCTLClock::XsetSource ([&now] { return now; });

    auto* delay = xwired (800303);
    xsetting (delay, 255, 2, 5000);
    XCTLTestEngine engine ({ delay });
    juce::StringArray seen;

    // 3 arrives at 0 under 5000 ms; at 100 the delay becomes 200 and 4 arrives.
    for (const juce::int64 t : { 0, 100, 300, 4900, 5000 })
    {
        now = 5000 + t;

        if (t == 0)
            engine.Xset (10, 3.0);

        if (t == 100)
        {
            juce::String shorter ("200");
            delay->XupdateModuleParamFromNetwork (255, 0, 2, shorter);
            engine.Xset (10, 4.0);
        }

        engine.Xrun();
        seen.add (engine.XisPresent (100) ? XvalueText (engine.Xget (100)) : juce::String ("-"));
    }

    EXPECT_EQ (seen.joinIntoString (" "), "- - 4 4 3");
    XCTLClock::XsetSource ({});
}


TEST_F (CTLNumericBlocks, EveryStoreBlockStoresAndPassesOnAChangeAndADeviceUpdateChangesOnlyTheStore)
{
    struct Case { int objectID; const char* name; juce::var input; const char* inputText; const char* deviceText; juce::var device; };
    const Case cases[] = {
        { 800603, "LSTORE_C", true, "1", "0", false },
        { 800604, "NSTORE_C", 1234567.0, "1.23457e+06", "0.5", 0.5 },
        { 800605, "BSTORE_C", XbytesValue ("0A1B"), "0a1b", "ff", XbytesValue ("FF") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        schematic->XclearContainer();
        auto* block = xwired (c.objectID);
        auto* store = dynamic_cast<XCTLStoreComponent*> (block);
        ASSERT_NE (store, nullptr);
        XCTLTestEngine engine ({ block });
        const auto id = juce::String ((int) block->componentID);
        const auto prefix = "/CTL/" + juce::String (c.name) + "/" + id;

        engine.Xset (10, c.input);
        engine.Xrun();
        EXPECT_EQ (XvalueText (engine.Xget (100)), c.inputText);
        EXPECT_EQ (XvalueText (store->XgetStoredValue (0)), c.inputText);
        EXPECT_EQ (xlines (engine.reports), xlines ({ prefix + "/9/0/0/0=" + c.inputText, prefix + "/5/0/0/2=" + c.inputText }));

        // The device's value goes into the store; the output and the input copy stay.
        juce::String text (c.deviceText);
        block->XupdateModuleParamFromNetwork (0, 0, 2, text);
        engine.Xrun();
        EXPECT_EQ (XvalueText (store->XgetStoredValue (0)), XvalueText (c.device));
        EXPECT_EQ (XvalueText (engine.Xget (100)), c.inputText);
        EXPECT_EQ (engine.reports.size(), 2);

        // The device's value arriving at the input is a change (compared with the input copy).
        engine.Xset (10, c.device);
        engine.Xrun();
        EXPECT_EQ (XvalueText (engine.Xget (100)), XvalueText (c.device));
        EXPECT_EQ (engine.reports.size(), 4);
    }
}

TEST_F (CTLNumericBlocks, TheNumericStoreTakesEveryNotANumberAndTheByteStoreSkipsANumber)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    auto* numeric = xwired (800604);
    auto* bytes = xwired (800605);
    XsetBuffers (bytes, 20, 200);
    XCTLTestEngine engine ({ numeric, bytes });

    engine.Xset (10, nan);
    engine.Xrun();
    engine.Xset (10, nan);
    engine.Xrun();
    EXPECT_EQ (engine.reports.size(), 4) << xlines (engine.reports);
    EXPECT_TRUE (std::isnan ((double) engine.Xget (100)));

    engine.Xset (20, XbytesValue ("0A"));
    engine.Xrun();
    ASSERT_EQ (XvalueText (engine.Xget (200)), "0a");
    engine.reports.clear();
    engine.Xset (20, 5);
    engine.Xrun();
    EXPECT_TRUE (engine.reports.isEmpty());
    EXPECT_EQ (XvalueText (engine.Xget (200)), "0a");
}
