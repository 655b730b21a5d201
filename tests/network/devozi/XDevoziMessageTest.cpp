#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes xbytes (std::initializer_list<int> values)
    {
        Bytes b;
        for (auto v : values)
            b.push_back ((juce::uint8) v);
        return b;
    }

    Bytes xframe (const XDevoziMessage& m)
    {
        return Bytes (m.XgetMessageBuffer(), m.XgetMessageBuffer() + m.XgetMessageLength());
    }

    Bytes xtext (const std::string& s)
    {
        return Bytes (s.begin(), s.end());
    }

    struct XSegment
    {
        std::string target;
        Bytes value;
    };

    std::vector<XSegment> xwalk (XDevoziMessage& m, const Bytes& frame)
    {
        std::vector<XSegment> segments;
        EXPECT_TRUE (m.XinterpretMessageBuffer (frame.data(), (juce::uint32) frame.size()));
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        while (m.XinterpretNextSegment (target, targetLength, value, valueLength))
        {
            XSegment s { std::string (reinterpret_cast<const char*> (target), targetLength), {} };
            if (value != nullptr)
                s.value.assign (value, value + valueLength);
            else
                EXPECT_EQ (valueLength, 0u);
            segments.push_back (s);
        }
        return segments;
    }

    Bytes xstuff (const Bytes& plain)
    {
        juce::MemoryBlock out;
        XDevoziBinaryMessage::XencodeBuffer (plain.data(), (juce::uint32) plain.size(), out);
        auto* p = static_cast<const juce::uint8*> (out.getData());
        return Bytes (p, p + out.getSize());
    }

    Bytes xunstuff (const Bytes& stuffed, bool* clean = nullptr)
    {
        juce::MemoryBlock out;
        auto ok = XDevoziBinaryMessage::XdecodeBuffer (stuffed.data(), (juce::uint32) stuffed.size(), out);
        if (clean != nullptr)
            *clean = ok;
        auto* p = static_cast<const juce::uint8*> (out.getData());
        return Bytes (p, p + out.getSize());
    }
}

//==============================================================================
TEST (XDevoziMessage, OkIsTheFiveByteFrameInEveryClass)
{
    XDevoziNumericMessage numeric;
    XDevoziStringMessage text;
    XDevoziBinaryMessage binary;
    for (XDevoziMessage* m : std::initializer_list<XDevoziMessage*> { &numeric, &text, &binary })
    {
        ASSERT_TRUE (m->XinitializeMessage (QueltaDevoziCommandOk, 0));
        EXPECT_EQ (xframe (*m), xbytes ({ 0x1B, 0x4F, 0x6B, 0x20, 0x0D }));
        EXPECT_EQ (m->requestUnhandled, 1);
    }
}

TEST (XDevoziMessage, EachClassCarriesOnlyItsOwnCommands)
{
    HVTest::XLogCapture log ("devozi-commands");
    XDevoziNumericMessage numeric;
    XDevoziStringMessage text;
    XDevoziBinaryMessage binary;

    EXPECT_TRUE (numeric.XinitializeMessage (QueltaDevoziCommandSet, 0));
    EXPECT_FALSE (text.XinitializeMessage (QueltaDevoziCommandSet, 0));
    EXPECT_FALSE (binary.XinitializeMessage (QueltaDevoziCommandSet, 0));
    EXPECT_TRUE (text.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0));
    EXPECT_TRUE (binary.XinitializeMessage (QueltaDevoziCommandUploadFile, 0));

    XDevoziNumericMessage star;
    EXPECT_FALSE (star.XinitializeMessage (QueltaDevoziCommandInvalid, 0));
    EXPECT_EQ (star.XgetMessageLength(), 0u);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziNumericMessage::XvalidateMessageCommandType: Invalid Command!"));
}

TEST (XDevoziMessage, NumericSegmentsReadBackWithEmptyValuesAsNull)
{
    XDevoziNumericMessage m;
    ASSERT_TRUE (m.XinitializeMessage (QueltaDevoziCommandGet, 0));
    EXPECT_EQ (m.XaddSegment (QueltaDevoziCommandGet, "/Dev/Mute", "1"), 1);
    EXPECT_EQ (m.XaddSegment (QueltaDevoziCommandGet, "/Dev/Name", ""), 2);

    auto frame = xframe (m);
    auto expected = xtext ("\x1bGet /Dev/Mute:1;/Dev/Name:\r");
    EXPECT_EQ (frame, expected);

    XDevoziNumericMessage reader;
    auto segments = xwalk (reader, frame);
    ASSERT_EQ (segments.size(), 2u);
    EXPECT_EQ (segments[0].target, "/Dev/Mute");
    EXPECT_EQ (segments[0].value, xtext ("1"));
    EXPECT_EQ (segments[1].target, "/Dev/Name");
    EXPECT_TRUE (segments[1].value.empty());
    EXPECT_EQ (reader.XgetCommand(), QueltaDevoziCommandGet);
}

TEST (XDevoziMessage, StringValueHoldingSemicolonReadsBackWhole)
{
    XDevoziStringMessage m;
    ASSERT_TRUE (m.XinitializeMessage (QueltaDevoziCommandSetStr, 0));
    ASSERT_EQ (m.XaddSegment (QueltaDevoziCommandSetStr, "/Dev/Name", "a;b:c"), 1);
    ASSERT_EQ (m.XaddSegment (QueltaDevoziCommandSetStr, "/Dev/Model", ""), 2);
    EXPECT_EQ (xframe (m), xtext (std::string ("\x1bSetStr /Dev/Name:a;b:c\0;/Dev/Model:\0\r", 38)));

    XDevoziStringMessage reader;
    auto segments = xwalk (reader, xframe (m));
    ASSERT_EQ (segments.size(), 2u);
    EXPECT_EQ (segments[0].value, xtext ("a;b:c"));
    EXPECT_TRUE (segments[1].value.empty());
}

TEST (XDevoziMessage, CommandRecognition)
{
    struct Case { std::string frame; QueltaDevoziCommandID expected; };
    const Case cases[] =
    {
        { "\x1bOk \r", QueltaDevoziCommandOk },
        { "\x1bOkay \r", QueltaDevoziCommandInvalid },
        { "\x1bOk \n", QueltaDevoziCommandInvalid },
        { "Ok \r", QueltaDevoziCommandInvalid },
        { "\x1b\r", QueltaDevoziCommandInvalid },
        { "\x1b* \r", QueltaDevoziCommandInvalid },
        { "\x1bSetEthernet /Sys/Ip:1\r", QueltaDevoziCommandSetEthernet },
        { "\x1bUnsubscribe /a:\r", QueltaDevoziCommandUnsubscribe },
        { "\x1bHeartBeat\r", QueltaDevoziCommandInvalid },
    };
    for (const auto& c : cases)
        EXPECT_EQ (XDevoziMessage::XobtainValidateCommandID (reinterpret_cast<const juce::uint8*> (c.frame.data()),
                                                             (juce::uint32) c.frame.size()), c.expected) << c.frame;
}

TEST (XDevoziMessage, MessageIDIsWrittenAndRead)
{
    XDevoziNumericMessage m;
    ASSERT_TRUE (m.XinitializeMessage (QueltaDevoziCommandSet, 12));
    m.XaddSegment (QueltaDevoziCommandSet, "/Dev/Mute", "0");
    EXPECT_EQ (xframe (m), xtext ("\x1bSet <12>/Dev/Mute:0\r"));

    XDevoziNumericMessage reader;
    auto segments = xwalk (reader, xframe (m));
    EXPECT_EQ (reader.XgetMessageID(), 12u);
    ASSERT_EQ (segments.size(), 1u);
    EXPECT_EQ (segments[0].target, "/Dev/Mute");

    HVTest::XLogCapture log ("devozi-id");
    auto broken = xtext ("\x1bSet <12/Dev/Mute:0\r");
    EXPECT_FALSE (reader.XinterpretMessageBuffer (broken.data(), (juce::uint32) broken.size()));
    EXPECT_TRUE (log.XcontainsLine ("cannot find message ID termination char"));
}

TEST (XDevoziMessage, SegmentWithoutColonEndsTheWalk)
{
    XDevoziNumericMessage reader;
    auto frame = xtext ("\x1bOk /Dev/Name;/Dev/Mute:1\r");
    ASSERT_TRUE (reader.XinterpretMessageBuffer (frame.data(), (juce::uint32) frame.size()));
    const juce::uint8* t = nullptr;
    const juce::uint8* v = nullptr;
    juce::uint32 tl = 0, vl = 0;
    EXPECT_FALSE (reader.XinterpretNextSegment (t, tl, v, vl));
    // The ";" was stepped over: the next walk finds the following segment.
    EXPECT_TRUE (reader.XinterpretNextSegment (t, tl, v, vl));
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (t), tl), "/Dev/Mute");
}

TEST (XDevoziMessage, RefusesTargetsAndValuesThatWouldBreakTheFrame)
{
    HVTest::XLogCapture log ("devozi-refuse");
    XDevoziNumericMessage numeric;
    ASSERT_TRUE (numeric.XinitializeMessage (QueltaDevoziCommandSet, 0));
    const auto before = xframe (numeric);

    const std::string badTargets[] = { "/Dev:Mute", "/Dev;Mute", "/Dev\rMute", "/Dev\x1bMute", std::string ("/Dev\0Mute", 9) };
    for (const auto& t : badTargets)
        EXPECT_EQ (numeric.XaddSegment (QueltaDevoziCommandSet, reinterpret_cast<const juce::uint8*> (t.data()),
                                        (juce::uint32) t.size(), reinterpret_cast<const juce::uint8*> ("1"), 1), 0) << t;

    const std::string badNumbers[] = { "1.5", "abc", "-", "+", "1;2", "1\r", "0x10", " 1", "1e3" };
    for (const auto& v : badNumbers)
        EXPECT_EQ (numeric.XaddSegment (QueltaDevoziCommandSet, "/Dev/Mute", juce::String (v)), 0) << v;
    EXPECT_EQ (xframe (numeric), before);

    const std::string goodNumbers[] = { "", "0", "-12", "+5", "2147483647" };
    int count = 0;
    for (const auto& v : goodNumbers)
        EXPECT_EQ (numeric.XaddSegment (QueltaDevoziCommandSet, "/Dev/Mute", juce::String (v)), ++count) << v;

    XDevoziStringMessage text;
    ASSERT_TRUE (text.XinitializeMessage (QueltaDevoziCommandSetStr, 0));
    const std::string badTexts[] = { "a\rb", "a\x1b" "b", std::string ("a\0b", 3) };
    for (const auto& v : badTexts)
        EXPECT_EQ (text.XaddSegment (QueltaDevoziCommandSetStr, reinterpret_cast<const juce::uint8*> ("/Dev/Name"), 9,
                                     reinterpret_cast<const juce::uint8*> (v.data()), (juce::uint32) v.size()), 0);
    EXPECT_EQ (text.XgetSegmentCount(), 0);
    EXPECT_GE (log.Xcount ("Segment refused"), 5 + 9 + 3);
}

TEST (XDevoziMessage, NumericSystemSegmentWritesDecimalText)
{
    XDevoziNumericMessage m;
    ASSERT_TRUE (m.XinitializeMessage (QueltaDevoziCommandError, 0));
    EXPECT_EQ (m.XaddNumericSystemSegment (QueltaDevoziCommandError, "/Int/Error", std::numeric_limits<juce::int32>::min()), 1);
    EXPECT_EQ (xframe (m), xtext ("\x1b" "Error /Int/Error:-2147483648\r"));
}

TEST (XDevoziMessage, ResetKeepsTheCommandAndRefusesAnother)
{
    HVTest::XLogCapture log ("devozi-reset");
    XDevoziStringMessage m;
    ASSERT_TRUE (m.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0));
    m.XaddSegment (QueltaDevoziCommandHeartBeat, "/Dev/Name", "x");
    auto withSegment = xframe (m);
    m.XresetMessage (QueltaDevoziCommandKeepAlive);
    EXPECT_EQ (xframe (m), withSegment);
    EXPECT_TRUE (log.XcontainsLine ("reset a message to a different command is invalid"));

    for (int i = 0; i < 3700; ++i)
    {
        m.XresetMessage (QueltaDevoziCommandHeartBeat);
        ASSERT_EQ (m.XaddSegment (QueltaDevoziCommandHeartBeat, "/Dev/Name", "y"), 1);
    }
    EXPECT_EQ (xframe (m), xtext (std::string ("\x1bHeartBeat /Dev/Name:y\0\r", 24)));
}

//==============================================================================
TEST (XDevoziBinaryStuffing, KnownExamples)
{
    EXPECT_EQ (xstuff (xbytes ({ 0x41, 0x00, 0x42 })), xbytes ({ 0x0F, 0x4C, 0x0F, 0x4F }));
    EXPECT_EQ (xstuff (xtext ("abc")), xbytes ({ 0x09, 0x6C, 0x6F, 0x6E }));
    EXPECT_TRUE (xstuff ({}).empty());

    auto run = xstuff (Bytes (254, 0x01));
    ASSERT_EQ (run.size(), 256u);
    EXPECT_EQ (run.front(), 0xF2);
    EXPECT_EQ (run[254], 0x0C);
    EXPECT_EQ (run[255], 0x0C);
}

TEST (XDevoziBinaryStuffing, EverySequenceSurvivesAndNoneHoldsCR)
{
    std::mt19937 random (20261212);
    for (int round = 0; round < 2000; ++round)
    {
        // Lengths around the block boundaries and long runs of zeros are where stuffing breaks.
        static const int interesting[] = { 1, 2, 253, 254, 255, 256, 508, 509, 510, 1000 };
        auto length = (round < 10) ? interesting[round] : (int) (random() % 1200);
        Bytes plain ((size_t) length);
        auto zeroBias = random() % 4;
        for (auto& b : plain)
            b = (random() % 4 < zeroBias) ? 0 : (juce::uint8) random();

        auto stuffed = xstuff (plain);
        ASSERT_EQ (std::count (stuffed.begin(), stuffed.end(), 0x0D), 0);
        ASSERT_LE (stuffed.size(), plain.size() + plain.size() / 254 + 1);
        if (plain.empty())
            continue;
        bool clean = false;
        ASSERT_EQ (xunstuff (stuffed, &clean), plain) << "length " << length;
        ASSERT_TRUE (clean);
    }
}

TEST (XDevoziBinaryStuffing, CodeClaimingMoreThanThereIsIsChopped)
{
    HVTest::XLogCapture log ("devozi-chopped");
    bool clean = true;
    xunstuff (xbytes ({ 0x10 ^ 0x0D, 0x4C, 0x4C }), &clean);
    EXPECT_FALSE (clean);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziBinaryMessage::xdecodeBuffer: Got unexpected encoded message! message chopped"));

    // Stuffed CR (code 0) and long chains of full blocks end in the input, never past it.
    xunstuff (xbytes ({ 0x0D, 0x01 }), &clean);
    EXPECT_FALSE (clean);
    Bytes fullBlocks;
    for (int b = 0; b < 3; ++b)
    {
        fullBlocks.push_back (0xF2);
        fullBlocks.insert (fullBlocks.end(), b < 2 ? 254 : 200, 0x0C);
    }
    xunstuff (fullBlocks, &clean);
    EXPECT_FALSE (clean);
}

TEST (XDevoziBinaryMessage, OneSegmentRoundTripsThroughAFrame)
{
    Bytes plain;
    for (int i = 0; i < 3000; ++i)
        plain.push_back ((juce::uint8) (i * 7));

    XDevoziBinaryMessage m;
    ASSERT_TRUE (m.XinitializeMessage (QueltaDevoziCommandUploadFile, 0));
    ASSERT_EQ (m.XaddSegment (QueltaDevoziCommandUploadFile, reinterpret_cast<const juce::uint8*> ("/CPU/File/Upload[0 3000 3000]"), 29,
                              plain.data(), (juce::uint32) plain.size()), 1);
    auto frame = xframe (m);
    EXPECT_EQ (std::count (frame.begin(), frame.end(), 0x0D), 1);

    XDevoziBinaryMessage reader;
    auto segments = xwalk (reader, frame);
    ASSERT_EQ (segments.size(), 1u);
    EXPECT_EQ (segments[0].target, "/CPU/File/Upload[0 3000 3000]");
    EXPECT_EQ (segments[0].value, plain);

    XDevoziBinaryMessage empty;
    ASSERT_TRUE (empty.XinitializeMessage (QueltaDevoziCommandDownload, 0));
    empty.XaddSegment (QueltaDevoziCommandDownload, reinterpret_cast<const juce::uint8*> ("/Dev/Netlist"), 12, nullptr, 0);
    EXPECT_EQ (xframe (empty), xtext ("\x1b" "Download /Dev/Netlist:\r"));
    auto emptySegments = xwalk (reader, xframe (empty));
    ASSERT_EQ (emptySegments.size(), 1u);
    EXPECT_TRUE (emptySegments[0].value.empty());
}

//==============================================================================
TEST (XDevoziMessage, RandomFramesRoundTrip)
{
    std::mt19937 random (151);
    const std::string targetChars = "/ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-[] .";
    for (int round = 0; round < 500; ++round)
    {
        const bool numeric = round % 2 == 0;
        XDevoziNumericMessage numericMessage;
        XDevoziStringMessage stringMessage;
        XDevoziMessage& m = numeric ? static_cast<XDevoziMessage&> (numericMessage) : stringMessage;
        auto command = numeric ? QueltaDevoziCommandSet : QueltaDevoziCommandSetStr;
        ASSERT_TRUE (m.XinitializeMessage (command, random() % 3 == 0 ? (juce::uint32) random() : 0));

        std::vector<XSegment> written;
        auto count = random() % 20;
        for (size_t s = 0; s < count; ++s)
        {
            XSegment seg;
            seg.target = "/";
            for (auto n = random() % 30; n > 0; --n)
                seg.target += targetChars[random() % targetChars.size()];
            if (numeric)
            {
                auto text = (random() % 5 == 0) ? std::string() : std::to_string ((juce::int32) random());
                seg.value = xtext (text);
            }
            else
            {
                for (auto n = random() % 40; n > 0; --n)
                {
                    juce::uint8 c = 0;
                    do c = (juce::uint8) random(); while (c == 0 || c == 0x0D || c == 0x1B);
                    seg.value.push_back (c);
                }
            }
            ASSERT_EQ (m.XaddSegment (command, reinterpret_cast<const juce::uint8*> (seg.target.data()), (juce::uint32) seg.target.size(),
                                      seg.value.data(), (juce::uint32) seg.value.size()), (int) s + 1);
            written.push_back (seg);
        }

        XDevoziNumericMessage numericReader;
        XDevoziStringMessage stringReader;
        XDevoziMessage& reader = numeric ? static_cast<XDevoziMessage&> (numericReader) : stringReader;
        auto read = xwalk (reader, xframe (m));
        ASSERT_EQ (read.size(), written.size()) << round;
        for (size_t s = 0; s < read.size(); ++s)
        {
            EXPECT_EQ (read[s].target, written[s].target);
            EXPECT_EQ (read[s].value, written[s].value);
        }
        EXPECT_EQ (reader.XgetMessageID(), m.XgetMessageID());
    }
}
