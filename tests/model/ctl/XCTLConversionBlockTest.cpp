#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/blocks/conversion/XCTLBTON___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLNTOB___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLNTOBS__CComponent.h"
#include "model/ctl/blocks/conversion/XCTLBSTON__CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBEXTRA_CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBEXVAR_CComponent.h"
#include "model/ctl/blocks/ui/XCTLUISLID_CComponent.h"
#include "model/ctl/runtime/XCTLByteQueue.h"

using namespace HVTest;

namespace
{
    constexpr int C_inputSelector = 800312;
    constexpr int C_outputSelector = 800313;
    constexpr int C_numberToLogic = 800503;
    constexpr int C_numberToBytes = 800504;
    constexpr int C_bytesToNumber = 800507;

    juce::String xhex (const juce::var& value)
    {
        return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary);
    }

    juce::var xbytes (std::initializer_list<int> list)
    {
        juce::MemoryBlock block;

        for (auto b : list)
            block.append (&b, 1);   // little-endian host: the low byte

        return juce::var (block);
    }
}

using CTLRoutingAndConversion = XCTLFixture;

TEST_F (CTLRoutingAndConversion, TheInputSelectorTruncatesAndCountsFromOne)
{
    auto* selector = xwired (C_inputSelector, 3);
    XCTLTestEngine engine ({ selector });
    engine.Xset (11, 10.0);
    engine.Xset (12, 20.0);
    engine.Xset (13, 30.0);
    engine.Xset (10, 2.7);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 20.0);
    EXPECT_TRUE (engine.reports.contains ("/CTL/NINSEL_C/" + juce::String ((int) selector->componentID) + "/9/255/0/0=2"));

    // Selecting none writes nothing and keeps the block asking to run; -1 reports unsigned.
    engine.Xset (10, -1.0);
    engine.Xset (11, 11.0);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 20.0);
    EXPECT_TRUE (engine.reports[engine.reports.size() - 2].endsWith ("/9/255/0/0=4294967295")) << engine.reports.joinIntoString ("\n");

    auto* idle = xwired (C_inputSelector, 1);
    XCTLTestEngine waiting ({ idle });
    waiting.Xset (10, 0.0);
    waiting.Xset (11, 1.0);
    waiting.Xrun();
    EXPECT_FALSE (waiting.XisPresent (100));
    EXPECT_TRUE (idle->XisUpdatePending());

    auto* router = xwired (C_outputSelector, 2);
    XCTLTestEngine routing ({ router });
    routing.Xset (10, 2.0);
    routing.Xset (11, 5.5);
    routing.Xrun();
    EXPECT_FALSE (routing.XisPresent (100));
    EXPECT_EQ ((double) routing.Xget (101), 5.5);
}

TEST_F (CTLRoutingAndConversion, NumbersBecomeLogicAtOneThousandth)
{
    struct Case { double in; bool out; };
    const Case cases[] = { { 1.0004, true }, { 1.002, false }, { 1.001, true }, { std::nan (""), false } };
    auto* block = xwired (C_numberToLogic);
    xsetting (block, 2, 0);
    xsetting (block, 3, 1.0);
    XCTLTestEngine engine ({ block });

    for (const auto& c : cases)
    {
        engine.Xset (10, c.in);
        engine.Xrun();
        EXPECT_EQ ((bool) engine.Xget (100), c.out) << c.in;
    }

    engine.Xset (10, 1.0);
    engine.Xrun();
    EXPECT_TRUE (engine.reports.joinIntoString (" ").contains ("/9/0/0/0=1.000"));
}

TEST_F (CTLRoutingAndConversion, NumbersBecomeBytesInEachFormat)
{
    struct Case { double in; int type; bool swap; const char* hex; };
    const Case cases[] = { { 258.9, 1, false, "0201" }, { 258.9, 1, true, "0102" }, { -1.0, 2, false, "ffffffff" },
                           { 300.0, 0, false, "2c" }, { 1.5, 3, false, "0000c03f" }, { 1.0, 5, false, "" },
                           { std::nan (""), 2, false, "00000000" }, { 1.0e12, 2, false, "ffffff7f" } };

    for (const auto& c : cases)
        EXPECT_EQ (xhex (juce::var (XCTLNTOB___CComponent::XencodeNumber (c.in, c.type, c.swap))), c.hex) << c.in << " " << c.type;

    auto* block = xwired (C_numberToBytes);
    xsetting (block, 2, 1);
    XCTLTestEngine engine ({ block });
    engine.Xset (10, 258.9);
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (100)), "0201");
}

TEST_F (CTLRoutingAndConversion, BytesBecomeNumbersFromTheBytesPresentOnly)
{
    struct Case { std::initializer_list<int> bytes; int type; bool swap; double out; };
    const Case cases[] = { { { 1, 2 }, 1, false, 513 }, { { 1, 2 }, 1, true, 258 }, { { 0xff }, 0, false, -1 },
                           { { 0, 0, 0xc0, 0x3f }, 3, false, 1.5 }, { { 1 }, 1, false, 0 }, { {}, 4, false, 0 },
                           { { 1, 2 }, 9, false, 0 } };

    for (const auto& c : cases)
    {
        const auto value = xbytes (c.bytes);
        EXPECT_EQ (XCTLBTON___CComponent::XdecodeNumber (*value.getBinaryData(), c.type, c.swap), c.out) << c.type;
    }

    // An empty input affects its own channel only; a number instead of bytes is skipped.
    auto* block = xwired (C_bytesToNumber, 3);
    xsetting (block, 3, 1);
    XCTLTestEngine engine ({ block });
    engine.Xset (10, xbytes ({}));
    engine.Xset (11, xbytes ({ 1, 2 }));
    engine.Xset (12, 7.0);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 0.0);
    EXPECT_EQ ((double) engine.Xget (101), 513.0);
    EXPECT_FALSE (engine.XisPresent (102));
}

TEST_F (CTLRoutingAndConversion, TheVariableExtractorCutsConsecutiveFields)
{
    using Field = XCTLBEXVAR_CComponent::Field;
    const std::vector<Field> fields { { true, 1, ',' }, { false, 1, 0 }, { true, 1, ',' }, { false, 1, 0 },
                                      { true, 1, ',' }, { true, 1, ',' }, { false, -5, 0 } };
    juce::MemoryBlock input ("ab,cd,e", 7);
    juce::StringArray texts;

    for (const auto& field : XCTLBEXVAR_CComponent::XsplitFields (input, fields))
        texts.add (field.toString());

    EXPECT_EQ (texts.joinIntoString ("|"), "ab|,|cd|,|e||");

    // From Byte below 0 counts as 0; a To Byte past the end cuts at the end.
    EXPECT_EQ (XCTLBEXTRA_CComponent::XextractRange (input, -3, 1).toString(), "ab");
    EXPECT_EQ (XCTLBEXTRA_CComponent::XextractRange (input, 3, 100).toString(), "cd,e");
    EXPECT_EQ (XCTLBEXTRA_CComponent::XextractRange (input, 4, 2).getSize(), 0u);
}

TEST_F (CTLRoutingAndConversion, TheSliderKeepsThePositionOfItsValue)
{
    EXPECT_EQ (XCTLUISLID_CComponent::XpositionOf (25.0, 0.0, 100.0), 250);
    EXPECT_EQ (XCTLUISLID_CComponent::XpositionOf (150.0, 0.0, 100.0), 1000);
    EXPECT_EQ (XCTLUISLID_CComponent::XpositionOf (-1.0, 0.0, 100.0), 0);

    auto* slider = xwired (800701);
    xsetting (slider, 2, 0.0);
    xsetting (slider, 3, 100.0);
    XCTLTestEngine engine ({ slider });
    engine.Xset (10, 25.0);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 25.0);
    EXPECT_TRUE (engine.reports.joinIntoString (" ").contains ("/9/255/0/4=250"));

    juce::String position ("500");
    slider->XupdateModuleParamFromNetwork (255, 0, 4, position);
    juce::String wrongChannel ("900");
    slider->XupdateModuleParamFromNetwork (0, 0, 4, wrongChannel);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 50.0);
}

TEST_F (CTLRoutingAndConversion, NumberTextIsFormattedByFixedCodeWithinItsRanges)
{
    struct Case { double in; int decimals, width; bool left; const char* text; };
    const Case cases[] = { { 1.5, 2, 8, false, "    1.50" }, { 1.5, 2, 8, true, "1.50    " }, { -2.0, 3, 0, true, "-2.000" },
                           { 1.0, 50, 0, false, "1.0000000000" }, { 7.0, -3, -9, false, "7" },
                           { 123.0, 0, 100, false, "                 123" }, { 1.0e300, 0, 2, false, nullptr } };

    for (const auto& c : cases)
    {
        const auto text = XCTLNTOBS__CComponent::XformatNumber (c.in, c.decimals, c.width, c.left).toString();

        if (c.text != nullptr)
            EXPECT_EQ (text, c.text) << c.in << " " << c.decimals << " " << c.width;
        else
            EXPECT_EQ (text.length(), 301);
    }

    EXPECT_EQ (XCTLBSTON__CComponent::XparseNumber (juce::MemoryBlock (" 300x", 5), 0), 300.0);
    EXPECT_EQ (XCTLBSTON__CComponent::XparseNumber (juce::MemoryBlock ("1.25\0" "9", 6), 4), 1.25);
    EXPECT_EQ (XCTLBSTON__CComponent::XparseNumber (juce::MemoryBlock(), 4), 0.0);
}

TEST_F (CTLRoutingAndConversion, LogicAndBytesConvertBothWays)
{
    auto* toNumber = xwired (800501);
    xsetting (toNumber, 2, 5.0);
    xsetting (toNumber, 3, -1.0);
    auto* toBytes = xwired (800502);
    toBytes->inputBuffers[0] = 20;
    toBytes->outputBuffers[0] = 120;
    xsetting (toBytes, 2, xbytes ({ 0xab }));
    auto* back = xwired (800506);
    back->inputBuffers[0] = 120;
    back->outputBuffers[0] = 130;
    xsetting (back, 2, xbytes ({ 0xab }));

    XCTLTestEngine engine ({ toNumber, toBytes, back });
    engine.Xset (10, true);
    engine.Xset (20, true);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 5.0);
    EXPECT_EQ (xhex (engine.Xget (120)), "ab");
    EXPECT_TRUE ((bool) engine.Xget (130));

    engine.Xset (20, false);
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (120)), "");
    EXPECT_FALSE ((bool) engine.Xget (130));
}

TEST_F (CTLRoutingAndConversion, ButtonsFollowTheirInputOrThePanel)
{
    auto* toggle = xwired (800700);
    auto* momentary = xwired (800702);
    momentary->outputBuffers[0] = 110;
    auto* radio = xwired (800703);
    radio->inputBuffers[0] = 30;
    radio->outputBuffers[0] = 130;
    xsetting (radio, 2, 0.0);
    xsetting (radio, 3, 10.0);

    XCTLTestEngine engine ({ toggle, momentary, radio });
    engine.Xset (10, true);
    engine.Xrun();
    EXPECT_TRUE ((bool) engine.Xget (100));
    EXPECT_FALSE (engine.XisPresent (110));     // current and output state agree: nothing stored

    juce::String on ("1");
    momentary->XupdateModuleParamFromNetwork (255, 0, 1, on);
    juce::String ignored ("1");
    toggle->XupdateModuleParamFromNetwork (0, 0, 3, ignored);
    engine.Xrun();
    EXPECT_TRUE ((bool) engine.Xget (110));

    // The radio button follows a set position only after a refresh.
    juce::String position ("500");
    radio->XupdateModuleParamFromNetwork (255, 0, 4, position);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (130), 5.0);
}

TEST_F (CTLRoutingAndConversion, ByteStreamsAreJoinedQueuedAndCapped)
{
    auto* combiner = xwired (800402, 2);
    XCTLTestEngine engine ({ combiner });
    engine.Xset (10, xbytes ({ 1, 2 }));
    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (100));
    engine.Xset (11, xbytes ({ 3 }));
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (100)), "010203");

    XCTLByteQueue queue;
    XLogCapture log;
    const juce::MemoryBlock big (XCTLByteQueue::C_maxBytes / 2 + 1);
    queue.XpushBack (0, big, "q");
    queue.XpushBack (0, big, "q");
    EXPECT_EQ (queue.XgetSize(), 1u);
    EXPECT_TRUE (log.XcontainsLine ("queue of block q full"));
    queue.XpushBack (0, juce::MemoryBlock (XCTLByteQueue::C_maxBytes + 1), "q");
    EXPECT_EQ (queue.XgetSize(), 1u);

    for (size_t i = 0; i < XCTLByteQueue::C_maxEntries + 10; ++i)
        queue.XpushBack ((juce::int64) i, juce::MemoryBlock (1), "q");

    EXPECT_EQ (queue.XgetSize(), XCTLByteQueue::C_maxEntries);
    juce::MemoryBlock first;
    ASSERT_TRUE (queue.XtakeFirstDue (1000000, first));
}

TEST_F (CTLRoutingAndConversion, ByteStreamsAreMatchedHeldAndRouted)
{
    auto* condition = xwired (800403, 2);
    ASSERT_TRUE (condition->XsetCurrentValue (0, 1, 0, 3, xbytes ({ 7 })));
    auto* holder = xwired (800405);
    XsetBuffers (holder, 30, 130);
    auto* selector = xwired (800406, 2);
    XsetBuffers (selector, 50, 150);
    auto* router = xwired (800407, 2);
    XsetBuffers (router, 70, 170);

    XCTLTestEngine engine ({ condition, holder, selector, router });
    engine.Xset (10, xbytes ({ 7 }));
    engine.Xset (31, xbytes ({ 9 }));
    engine.Xset (50, 2.9);
    engine.Xset (51, xbytes ({ 1 }));
    engine.Xset (52, xbytes ({ 2 }));
    engine.Xset (70, 2.0);
    engine.Xset (71, xbytes ({ 5 }));
    engine.Xrun();

    EXPECT_EQ ((double) engine.Xget (100), 2.0);
    EXPECT_FALSE ((bool) engine.Xget (101));
    EXPECT_TRUE ((bool) engine.Xget (102));
    EXPECT_FALSE (engine.XisPresent (130));          // not enabled
    EXPECT_EQ (xhex (engine.Xget (150)), "02");
    EXPECT_FALSE (engine.XisPresent (170));
    EXPECT_EQ (xhex (engine.Xget (171)), "05");

    engine.Xset (30, true);
    engine.Xrun();
    EXPECT_EQ (xhex (engine.Xget (130)), "09");
}

TEST_F (CTLRoutingAndConversion, DeviceUpdatesOfAChannelsInputAndOutputAreKeptAndRefresh)
{
    // After a quiet pass, the device reports parameter 0 (the last input) or 1 (the last output)
    // of a channel; the next pass re-emits the present input's channel and reports the input
    // only when it differs from what the device said.
    struct Case { int objectID; juce::var input; int channel, parameter; const char* text; bool taken, inputReported; };
    const Case cases[] {
        { 800501, juce::var (true), 0, 0, "1", true, false },
        { 800501, juce::var (true), 0, 0, "true", true, true },      // a state is on only for "1"
        { 800501, juce::var (true), 0, 1, "7", true, false },
        { 800501, juce::var (true), 255, 0, "1", false, false },     // per channel: never 255
        { 800501, juce::var (true), 1, 1, "7", false, false },       // a channel the block lacks
        { 800503, juce::var (2.5), 0, 0, "2.5", true, false },
        { 800503, juce::var (2.5), 0, 0, "2", true, true },
        { 800503, juce::var (2.5), 0, 1, "1", true, false },
        { 800502, juce::var (false), 0, 1, "ff", true, false },
        { 800507, xbytes ({ 1, 2 }), 0, 0, "0102", true, false },
        { 800507, xbytes ({ 1, 2 }), 0, 0, "0103", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.objectID) + " channel " + juce::String (c.channel) + " parameter "
                      + juce::String (c.parameter) + " \"" + c.text + "\"");
        schematic->XclearContainer();
        auto* block = xwired (c.objectID);
        XCTLTestEngine engine ({ block });
        engine.Xset (10, c.input);
        engine.Xrun();
        ASSERT_FALSE (block->XisUpdatePending());
        engine.reports.clear();

        juce::String text (c.text);
        block->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, (juce::uint8) c.parameter, text);
        EXPECT_EQ (block->XisUpdatePending(), c.taken);

        engine.Xrun();
        const auto id = juce::String ((int) block->componentID);
        const auto input = "/CTL/" + block->XgetModuleDefinitionName() + "/" + id + "/9/0/0/0=";
        const auto output = "/CTL/" + block->XgetModuleDefinitionName() + "/" + id + "/9/0/0/1=";
        EXPECT_EQ (engine.XwasUpdated (100), c.taken);
        EXPECT_EQ (engine.reports.size(), c.taken ? (c.inputReported ? 2 : 1) : 0) << xlines (engine.reports);

        if (c.taken)
        {
            EXPECT_EQ (engine.reports[0].startsWith (input), c.inputReported) << xlines (engine.reports);
            EXPECT_TRUE (engine.reports[engine.reports.size() - 1].startsWith (output)) << xlines (engine.reports);
        }
    }
}

TEST_F (CTLRoutingAndConversion, TheLeftJustificationOfNumberTextTakesTheIntegerOfItsText)
{
    struct Case { const char* text; const char* bytes; };
    const Case cases[] { { "1", "3.14    " }, { "01", "3.14    " }, { "0", "    3.14" }, { "true", "    3.14" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        schematic->XclearContainer();
        auto* block = xwired (800505);
        xsetting (block, 2, 2);
        xsetting (block, 3, 8);
        XCTLTestEngine engine ({ block });

        juce::String text (c.text);
        block->XupdateModuleParamFromNetwork (255, 0, 4, text);
        engine.Xset (10, 3.14159);
        engine.Xrun();
        const auto output = engine.Xget (100);
        const auto* bytes = output.getBinaryData();
        ASSERT_NE (bytes, nullptr);
        EXPECT_EQ (bytes->toString(), c.bytes);
    }
}

TEST_F (CTLRoutingAndConversion, TheUIOnlyFlagOfADeviceReportIsOnOnlyForTheText1)
{
    // With the flag on, a new input only shows on the block; off, it passes to the output.
    struct Case { int objectID; int parameter; juce::var input; const char* text; bool uiOnly; };
    const Case cases[] {
        { 800700, 4, juce::var (true), "1", true },   { 800700, 4, juce::var (true), "01", false },
        { 800700, 4, juce::var (true), "0", false },  { 800701, 5, juce::var (5.0), "1", true },
        { 800701, 5, juce::var (5.0), "01", false },  { 800703, 5, juce::var (5.0), "1", true },
        { 800703, 5, juce::var (5.0), "+1", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.objectID) + " \"" + c.text + "\"");
        schematic->XclearContainer();
        auto* block = xwired (c.objectID);
        XCTLTestEngine engine ({ block });
        engine.Xrun();
        ASSERT_FALSE (engine.XisPresent (100));

        juce::String text (c.text);
        block->XupdateModuleParamFromNetwork (255, 0, (juce::uint8) c.parameter, text);
        engine.Xset (10, c.input);
        engine.Xrun();
        EXPECT_EQ (engine.XisPresent (100), ! c.uiOnly);

        if (! c.uiOnly)
            EXPECT_EQ (engine.Xget (100).toString(), c.input.toString());
    }
}
