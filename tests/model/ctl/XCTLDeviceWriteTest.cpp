#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/runtime/XCTLClock.h"

// What a device's report of a block parameter changes (XupdateModuleParamFromNetwork): each
// block takes only its own parameters, on channel 255 or a channel it has, and a write it takes
// raises the refresh flag; then the holders' trigger modes, and the state the queues and the
// flip-flop keep across a re-initialisation.

using namespace HVTest;

namespace
{
    constexpr int C_logicDelay = 800104;
    constexpr int C_logicTimer = 800105;
    constexpr int C_logicTriggerQueue = 800106;
    constexpr int C_logicFlickerFilter = 800107;
    constexpr int C_flipFlop = 800108;
    constexpr int C_numericDelay = 800303;
    constexpr int C_numericHolder = 800311;
    constexpr int C_numericQueue = 800314;
    constexpr int C_byteDelay = 800404;
    constexpr int C_byteHolder = 800405;
    constexpr int C_byteQueue = 800409;
    constexpr int C_logicFeedback = 800600;
    constexpr int C_numericFeedback = 800601;
    constexpr int C_byteFeedback = 800602;
    constexpr int C_logicStore = 800603;
    constexpr int C_numericStore = 800604;
    constexpr int C_byteStore = 800605;

    /** A buffer's value as the blocks report it: a number as text, bytes as hexadecimal. */
    juce::String xtext (const juce::var& value)
    {
        if (value.isBinaryData())
            return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary);

        return value.isVoid() ? "void" : value.toString();
    }

    /** The clock of the timed blocks, held still. */
    struct XStillClock
    {
        XStillClock()   { XCTLClock::XsetSource ([] { return (juce::int64) 1000000; }); }
        ~XStillClock()  { XCTLClock::XsetSource ({}); }
    };
}

using CTLDeviceWrites = XCTLFixture;

TEST_F (CTLDeviceWrites, EachBlockTakesItsOwnParametersOnTheChannelsItHas)
{
    XStillClock clock;

    // Every block here has one channel (the holders two inputs: the enable and channel 0).
    struct Case { int objectID; int channel; int parameter; const char* text; bool taken; };
    const Case cases[] {
        // Logic delay: per-channel states on a channel below N, the times on 255 or below N.
        { C_logicDelay, 255, 2, "400", true },   { C_logicDelay, 0, 3, "400", true },
        { C_logicDelay, 1, 2, "400", false },    { C_logicDelay, 7, 3, "400", false },
        { C_logicDelay, 0, 0, "1", true },       { C_logicDelay, 255, 0, "1", false },
        { C_logicDelay, 1, 1, "1", false },      { C_logicDelay, 255, 4, "1", false },
        // Timer: output state, start flag and trigger time, on channel 255 only.
        { C_logicTimer, 255, 0, "1", true },     { C_logicTimer, 255, 1, "1", true },
        { C_logicTimer, 255, 2, "400", true },   { C_logicTimer, 0, 2, "400", false },
        { C_logicTimer, 0, 1, "1", false },      { C_logicTimer, 255, 3, "1", false },
        // Trigger queue and flickering filter: parameter 2 only, on 255 or below N.
        { C_logicTriggerQueue, 255, 2, "400", true },  { C_logicTriggerQueue, 0, 2, "400", true },
        { C_logicTriggerQueue, 1, 2, "400", false },   { C_logicTriggerQueue, 255, 1, "1", false },
        { C_logicFlickerFilter, 255, 2, "400", true }, { C_logicFlickerFilter, 0, 2, "400", true },
        { C_logicFlickerFilter, 1, 2, "400", false },  { C_logicFlickerFilter, 255, 0, "1", false },
        // Numeric and byte delays: the delay only, on 255 or below N.
        { C_numericDelay, 255, 2, "200", true }, { C_numericDelay, 0, 2, "200", true },
        { C_numericDelay, 1, 2, "200", false },  { C_numericDelay, 0, 0, "1", false },
        { C_byteDelay, 255, 2, "200", true },    { C_byteDelay, 1, 2, "200", false },
        { C_byteDelay, 255, 1, "ff", false },
        // Holders: the trigger mode only, on 255 or below the input count N + 1.
        { C_numericHolder, 255, 3, "1", true },  { C_numericHolder, 1, 3, "1", true },
        { C_numericHolder, 2, 3, "1", false },   { C_numericHolder, 255, 0, "1", false },
        { C_byteHolder, 255, 3, "1", true },     { C_byteHolder, 1, 3, "0", true },
        { C_byteHolder, 2, 3, "1", false },      { C_byteHolder, 255, 2, "ff", false },
        // Feedback and store blocks: the per-channel parameter 2 only, never on 255.
        { C_logicFeedback, 0, 2, "1", true },    { C_logicFeedback, 255, 2, "1", false },
        { C_logicFeedback, 0, 0, "1", false },   { C_numericFeedback, 0, 2, "2.5", true },
        { C_numericFeedback, 1, 2, "2.5", false }, { C_byteFeedback, 0, 2, "0a", true },
        { C_byteFeedback, 255, 2, "0a", false }, { C_logicStore, 0, 2, "1", true },
        { C_logicStore, 255, 2, "1", false },    { C_numericStore, 0, 2, "3", true },
        { C_numericStore, 1, 2, "3", false },    { C_numericStore, 0, 0, "3", false },
        { C_byteStore, 0, 2, "0b", true },       { C_byteStore, 255, 2, "0b", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.objectID) + " channel " + juce::String (c.channel) + " parameter "
                      + juce::String (c.parameter) + " \"" + c.text + "\"");
        schematic->XclearContainer();
        auto* block = xwired (c.objectID);
        ASSERT_NE (block, nullptr);

        // A first pass takes the refresh flag of the initialisation away.
        XCTLTestEngine engine ({ block });
        engine.Xrun();
        ASSERT_FALSE (block->XisUpdatePending());

        juce::String text (c.text);
        block->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, (juce::uint8) c.parameter, text);
        EXPECT_EQ (block->XisUpdatePending(), c.taken);
    }
}

TEST_F (CTLDeviceWrites, TheLogicDelayTakesItsTimesOnlyOnAChannelItHas)
{
    juce::int64 now = 1000000;
    XCTLClock::XsetSource ([&now] { return now; });

    auto* delay = xwired (C_logicDelay);
    xsetting (delay, 2, 1000);
    XCTLTestEngine engine ({ delay });

    // A write of the on time for a channel the block does not have leaves the 1000 ms.
    juce::String shortTime ("200");
    delay->XupdateModuleParamFromNetwork (3, 0, 2, shortTime);
    engine.Xset (10, true);
    engine.Xrun();
    now += 200;
    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (100));

    now += 800;
    engine.Xrun();
    EXPECT_TRUE ((bool) engine.Xget (100));
    XCTLClock::XsetSource ({});
}

TEST_F (CTLDeviceWrites, AHolderPassesItsInputsOnAStoredEnableOrWhileEnabledInLevelMode)
{
    // Step 1 writes the enable (on) and the input; step 2 only a new input, the enable still on.
    struct Case { int objectID; const char* modeText; juce::var stored; bool level; };
    const Case cases[] {
        { C_numericHolder, nullptr, juce::var(), false },
        { C_numericHolder, "1", juce::var(), true },
        { C_numericHolder, "01", juce::var(), false },     // level mode takes exactly the text 1
        { C_numericHolder, nullptr, juce::var (1), true },
        { C_byteHolder, nullptr, juce::var(), false },
        { C_byteHolder, "1", juce::var(), true },
        { C_byteHolder, "01", juce::var(), false },
        { C_byteHolder, nullptr, juce::var (1), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.objectID) + " " + (c.modeText != nullptr ? c.modeText : "-") + " stored "
                      + c.stored.toString());
        schematic->XclearContainer();
        auto* holder = xwired (c.objectID);
        const bool bytes = c.objectID == C_byteHolder;
        auto value = [bytes] (int n) { return bytes ? XbytesValue ("0" + juce::String (n)) : juce::var ((double) n); };

        if (! c.stored.isVoid())
            xsetting (holder, 3, c.stored);

        XCTLTestEngine engine ({ holder });

        if (c.modeText != nullptr)
        {
            juce::String text (c.modeText);
            holder->XupdateModuleParamFromNetwork (255, 0, 3, text);
        }

        engine.Xset (10, true);
        engine.Xset (11, value (1));
        engine.Xrun();
        EXPECT_EQ (xtext (engine.Xget (100)), xtext (value (1)));

        engine.Xset (11, value (2));
        engine.Xrun();
        EXPECT_EQ (xtext (engine.Xget (100)), xtext (value (c.level ? 2 : 1)));
        EXPECT_EQ (engine.XwasUpdated (100), c.level);
    }
}

TEST_F (CTLDeviceWrites, TheNumericQueueKeepsWaitingValuesAcrossAReinitialisationTheByteQueueDropsThem)
{
    struct Case { int objectID; juce::var first, second; bool kept; };
    const Case cases[] {
        { C_numericQueue, juce::var (1.5), juce::var (2.5), true },
        { C_byteQueue, XbytesValue ("01"), XbytesValue ("02"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.objectID);
        schematic->XclearContainer();
        auto* queue = xwired (c.objectID, 2);
        XCTLTestEngine engine ({ queue });

        // Two values arrive together: the first leaves at once, the second waits.
        engine.Xset (10, c.first);
        engine.Xset (11, c.second);
        engine.Xrun();
        ASSERT_EQ (xtext (engine.Xget (100)), xtext (c.first));

        // Inputs that hold nothing from now on, so that only a kept value can come out.
        XsetBuffers (queue, 60, 100);
        queue->XinitializeProcessControl();
        engine.Xrun();
        EXPECT_EQ (engine.XwasUpdated (100), c.kept);
        EXPECT_EQ (xtext (engine.Xget (100)), xtext (c.kept ? c.second : c.first));
    }
}

TEST_F (CTLDeviceWrites, TheFlipFlopReadsItsStateBackAtEveryInitialisation)
{
    auto* flipFlop = xwired (C_flipFlop);
    ASSERT_TRUE (flipFlop->XsetCurrentValue (5, 255, 0, 4, juce::var (1)));
    XCTLTestEngine engine ({ flipFlop });
    const auto state = "/CTL/LFLIPF_C/" + juce::String ((int) flipFlop->componentID) + "/5/255/0/4=";

    // The stored state is on: a trigger turns it off.
    engine.Xset (12, true);
    engine.Xrun();
    EXPECT_FALSE ((bool) engine.Xget (100));
    EXPECT_TRUE (engine.reports.contains (state + "0")) << xlines (engine.reports);

    // Initialised again, the block is on again, as its stored state says: the next trigger
    // turns it off once more.
    flipFlop->XinitializeProcessControl();
    engine.Xset (12, false);
    engine.Xrun();
    engine.reports.clear();
    engine.Xset (12, true);
    engine.Xrun();
    EXPECT_FALSE ((bool) engine.Xget (100));
    EXPECT_TRUE (engine.reports.contains (state + "0")) << xlines (engine.reports);

    // A device write of "2" to the state turns it off (only the integer 1 is on): a trigger
    // turns it on.
    juce::String two ("2");
    flipFlop->XinitializeProcessControl();
    flipFlop->XupdateModuleParamFromNetwork (255, 0, 4, two);
    engine.Xset (12, false);
    engine.Xrun();
    engine.reports.clear();
    engine.Xset (12, true);
    engine.Xrun();
    EXPECT_TRUE ((bool) engine.Xget (100));
    EXPECT_TRUE (engine.reports.contains (state + "1")) << xlines (engine.reports);
}
