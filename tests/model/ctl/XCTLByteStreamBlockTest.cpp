#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/runtime/XCTLClock.h"

using namespace HVTest;

namespace HVCTLByteStreamBlocks
{
    constexpr int C_constant = 800400;
    constexpr int C_fixedExtractor = 800401;
    constexpr int C_delay = 800404;
    constexpr int C_inputSelector = 800406;
    constexpr int C_outputSelector = 800407;
    constexpr int C_variableExtractor = 800408;
    constexpr int C_queue = 800409;

    juce::var xbytes (const juce::String& hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return juce::var (block);
    }

    std::string xhex (const juce::var& value)
    {
        return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary).toStdString();
    }

    juce::String xtarget (XCTLCompilableComponent* block, int channel, int parameter)
    {
        return "/CTL/" + block->XgetModuleDefinitionName() + "/" + juce::String ((int) block->componentID) + "/9/"
               + juce::String (channel) + "/0/" + juce::String (parameter);
    }

    int xcount (const juce::StringArray& reports, const juce::String& report)
    {
        int n = 0;
        for (const auto& r : reports)
            n += r == report ? 1 : 0;
        return n;
    }

    /** One processing step of a block on a small table of its own: the engine runs a block only
        when it asks to, this asks it nothing. */
    struct XDirectStep
    {
        static constexpr int C_size = 256;

        XDirectStep() : values ((size_t) C_size), pointers ((size_t) C_size)
        {
            for (size_t i = 0; i < values.size(); ++i)
                pointers[i] = &values[i];
        }

        void Xset (int buffer, const juce::var& value, bool isUpdated)
        {
            values[(size_t) buffer] = value;
            present[buffer] = true;
            updated[buffer] = isUpdated;
        }

        void Xprocess (XCTLCompilableComponent& block)
        {
            juce::Array<juce::String*> targets;
            juce::StringArray texts;
            block.XprocessControlModule (pointers.data(), present, updated, C_size, targets, texts);

            for (int i = 0; i < targets.size(); ++i)
                reports.add (*targets[i] + "=" + texts[i]);
        }

        void XclearUpdated()   { std::fill (std::begin (updated), std::end (updated), false); }

        std::vector<juce::var> values;
        std::vector<juce::var*> pointers;
        bool present[C_size] = {};
        bool updated[C_size] = {};
        juce::StringArray reports;
    };

    /** Puts a fixed clock in for the blocks and takes it out again. */
    struct XFixedClock
    {
        XFixedClock()   { XCTLClock::XsetSource ([this] { return now; }); }
        ~XFixedClock()  { XCTLClock::XsetSource ({}); }
        juce::int64 now = 1000;
    };

using CTLByteStreamBlocks = XCTLFixture;

TEST_F (CTLByteStreamBlocks, TheConstantGoesOutOnceAndAgainForEveryChannelAfterADeviceUpdate)
{
    auto* block = xwired (C_constant, 2);
    ASSERT_TRUE (block->XsetCurrentValue (9, 0, 0, 0, xbytes ("0102")));
    XCTLTestEngine engine ({ block });

    EXPECT_EQ (engine.Xrun(), 1);
    EXPECT_EQ (xhex (engine.Xget (100)), "0102");
    EXPECT_TRUE (engine.XisPresent (101));
    EXPECT_EQ (xhex (engine.Xget (101)), "");
    EXPECT_EQ (xlines (engine.reports), xlines ({ xtarget (block, 0, 0) + "=0102", xtarget (block, 1, 0) + "=" }));

    // Outputs present, nothing pending: the block does not ask to run.
    EXPECT_EQ (engine.Xrun(), 0);

    // Writes the block does not take change nothing.
    for (auto [channel, parameter] : { std::pair<int, int> { 2, 0 }, { 255, 0 }, { 0, 1 } })
    {
        juce::String text ("ff");
        block->XupdateModuleParamFromNetwork ((juce::uint8) channel, 0, (juce::uint8) parameter, text);
        EXPECT_EQ (engine.Xrun(), 0) << channel << "/" << parameter;
    }

    // A new constant for channel 1 (other characters skipped) sends both channels again.
    juce::String text ("0A:b-C");
    block->XupdateModuleParamFromNetwork (1, 0, 0, text);
    engine.reports.clear();
    EXPECT_EQ (engine.Xrun(), 1);
    EXPECT_EQ (xhex (engine.Xget (101)), "0abc");
    EXPECT_TRUE (engine.XwasUpdated (100));
    EXPECT_EQ (xlines (engine.reports), xlines ({ xtarget (block, 0, 0) + "=0102", xtarget (block, 1, 0) + "=0abc" }));
}

TEST_F (CTLByteStreamBlocks, AnExtractorGivenTheSameBytesAgainEmitsNothingUnlessRefreshed)
{
    // Each extractor cuts its one channel to the first two bytes; the device update widens it to three.
    struct Case { int objectID; int parameter; const char* settingText; };
    const Case cases[] = { { C_fixedExtractor, 3, "2" }, { C_variableExtractor, 3, "3" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.objectID);
        schematic->XclearContainer();
        auto* block = xwired (c.objectID, 1);

        if (c.objectID == C_fixedExtractor)
        {
            xsetting (block, 0, 2, 0);
            xsetting (block, 0, 3, 1);
        }
        else
        {
            xsetting (block, 0, 2, false);
            xsetting (block, 0, 3, 2);
        }

        block->XinitializeProcessControl();
        XDirectStep step;
        const auto input = xtarget (block, 255, 0);
        const auto output = xtarget (block, 0, 1);

        step.Xset (10, xbytes ("01020304"), true);
        step.Xprocess (*block);
        EXPECT_EQ (xlines (step.reports), xlines ({ input + "=01020304", output + "=0102" }));

        // The same bytes, not written this cycle, refresh clear: nothing.
        step.XclearUpdated();
        step.reports.clear();
        step.Xprocess (*block);
        EXPECT_TRUE (step.reports.isEmpty()) << step.reports.joinIntoString ("\n");
        EXPECT_FALSE (step.updated[100]);

        // A device update refreshes: the output again, with the new setting, the input not reported.
        juce::String text (c.settingText);
        block->XupdateModuleParamFromNetwork (0, 0, (juce::uint8) c.parameter, text);
        ASSERT_TRUE (block->XisUpdatePending());
        step.Xprocess (*block);
        EXPECT_EQ (xlines (step.reports), xlines ({ output + "=010203" }));
        EXPECT_TRUE (step.updated[100]);

        // Other bytes count as new even without the written flag of this cycle.
        step.XclearUpdated();
        step.reports.clear();
        step.Xset (10, xbytes ("0a0b0c0d"), false);
        step.Xprocess (*block);
        EXPECT_EQ (xlines (step.reports), xlines ({ input + "=0a0b0c0d", output + "=0a0b0c" }));

        // The same bytes written again in this cycle are taken, and the input reported, again.
        step.reports.clear();
        step.Xset (10, xbytes ("0a0b0c0d"), true);
        step.Xprocess (*block);
        EXPECT_EQ (xlines (step.reports), xlines ({ input + "=0a0b0c0d", output + "=0a0b0c" }));
    }
}

TEST_F (CTLByteStreamBlocks, TheDelayLetsAStreamGoAtItsDueTimeOnePerPassOldestFirst)
{
    XFixedClock clock;
    auto* block = xwired (C_delay, 1);
    xsetting (block, 2, 200);
    XCTLTestEngine engine ({ block });
    const auto input = xtarget (block, 0, 0);
    const auto output = xtarget (block, 0, 1);

    clock.now = 1000;
    engine.Xset (10, xbytes ("aa"));
    engine.Xrun();
    clock.now = 1199;
    EXPECT_EQ (engine.Xrun(), 1);       // it waits, asking to run
    EXPECT_FALSE (engine.XisPresent (100));

    clock.now = 1200;
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (100)), "aa");
    EXPECT_EQ (engine.Xrun(), 0);       // nothing left

    // Two streams due in the same pass leave in two passes, oldest first.
    clock.now = 2000;
    engine.Xset (10, xbytes ("01"));
    engine.Xrun();
    clock.now = 2050;
    engine.Xset (10, xbytes ("02"));
    engine.Xrun();
    clock.now = 2300;
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (100)), "01");
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (100)), "02");
    EXPECT_TRUE (engine.XwasUpdated (100));
    EXPECT_EQ (engine.Xrun(), 0);

    // The same bytes written again are delayed and sent again; the input is reported once.
    clock.now = 3000;
    engine.Xset (10, xbytes ("02"));
    engine.Xrun();
    clock.now = 3200;
    engine.Xrun();
    EXPECT_TRUE (engine.XwasUpdated (100));
    EXPECT_EQ (xcount (engine.reports, input + "=02"), 1);
    EXPECT_EQ (xcount (engine.reports, output + "=02"), 2);
    EXPECT_EQ (xcount (engine.reports, output + "=aa"), 1);
}

TEST_F (CTLByteStreamBlocks, TheQueueTakesNewStreamsInChannelOrderAndLetsOneGoPerPass)
{
    auto* block = xwired (C_queue, 3);
    XCTLTestEngine engine ({ block });

    engine.Xset (12, xbytes ("22"));
    engine.Xset (10, xbytes ("00"));
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (100)), "00");
    EXPECT_EQ (xlines (engine.reports), xlines ({ xtarget (block, 0, 0) + "=00", xtarget (block, 2, 0) + "=22",
                                                    xtarget (block, 255, 1) + "=00" }));

    // The next pass needs no input: the queued stream leaves.
    EXPECT_EQ (engine.Xrun(), 1);
    EXPECT_EQ (xhex (engine.Xget (100)), "22");
    EXPECT_EQ (engine.Xrun(), 0);

    // The same bytes written again are queued again.
    engine.Xset (12, xbytes ("22"));
    engine.Xset (11, xbytes ("11"));
    engine.Xrun (5);
    ASSERT_EQ (engine.reports.size(), 8);
    engine.reports.removeRange (0, 4);
    EXPECT_EQ (xlines (engine.reports), xlines ({ xtarget (block, 1, 0) + "=11", xtarget (block, 2, 0) + "=22",
                                                    xtarget (block, 255, 1) + "=11", xtarget (block, 255, 1) + "=22" }));
}

// The selection starts at 0 and outlives a re-initialisation: a selector that has not moved is no
// change, so neither the selector nor the selected stream goes out again.
TEST_F (CTLByteStreamBlocks, TheSelectorsStartAtZeroAndKeepTheirSelectionAcrossReinitialisation)
{
    struct Case { int objectID; int channels; int dataBuffer; int outputBuffer; int outputChannel; };
    const Case cases[] = { { C_inputSelector, 2, 12, 100, 255 },  // input 2 (buffer 12) to the output
                           { C_outputSelector, 2, 11, 101, 1 } };  // the input (buffer 11) to output 2

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.objectID);
        auto* block = xwired (c.objectID, c.channels);
        const auto selectorReport = xtarget (block, 255, 0);
        const auto outputReport = xtarget (block, c.outputChannel, 2);
        XCTLTestEngine engine ({ block });

        // Selector 0 from the start is no change: nothing reported, nothing routed.
        engine.Xset (10, 0.0);
        engine.Xrun();
        EXPECT_EQ (xcount (engine.reports, selectorReport + "=0"), 0) << xlines (engine.reports);

        engine.Xset (10, 2.0);
        engine.Xset (c.dataBuffer, xbytes ("a1b2"));
        engine.Xrun();
        EXPECT_EQ (xhex (engine.Xget (c.outputBuffer)), "a1b2");
        EXPECT_EQ (xcount (engine.reports, selectorReport + "=2"), 1);
        EXPECT_EQ (xcount (engine.reports, outputReport + "=a1b2"), 1);

        // The engine initialises again (going online once more); the selector's buffer still
        // holds 2, the data input is not new.
        block->XinitializeProcessControl();
        engine.reports.clear();
        engine.Xset (10, 2.0);
        engine.Xrun();
        EXPECT_EQ (xcount (engine.reports, selectorReport + "=2"), 0) << xlines (engine.reports);
        EXPECT_EQ (xcount (engine.reports, outputReport + "=a1b2"), 0) << "nothing changed, nothing goes out";
        EXPECT_FALSE (engine.XwasUpdated (c.outputBuffer));

        // A new stream on the selected input still goes at once.
        engine.Xset (c.dataBuffer, xbytes ("c3"));
        engine.Xrun();
        EXPECT_EQ (xhex (engine.Xget (c.outputBuffer)), "c3");
        EXPECT_TRUE (engine.XwasUpdated (c.outputBuffer));
    }
}

} // namespace HVCTLByteStreamBlocks
