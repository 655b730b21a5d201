#include "ParameterIDTestSupport.h"

#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

#include <cstring>

using namespace HVParamTest;

namespace
{
    struct Framing
    {
        int stringFormat = 0;
        int startType = 0;
        int startByte = 0;
        int endType = 0;
        int endByte = 0;
        int checkSumType = 0;
        int checkSumStart = -1;
        int checkSumLength = -1;
    };

    /** An identity with the given framing, derived members brought up to date as the loader does. */
    std::unique_ptr<XDSP3rdPartyParameterID> xmake (const Framing& f)
    {
        auto id = std::make_unique<XDSP3rdPartyParameterID>();
        id->stringFormat = f.stringFormat;
        id->startByteType = (Quelta3rdPartyStringStart) f.startType;
        id->customStartByte = (juce::uint8) f.startByte;
        id->endByteType = (Quelta3rdPartyStringEnd) f.endType;
        id->customEndByte = (juce::uint8) f.endByte;
        id->checkSumType = (Quelta3rdPartyCheckSumType) f.checkSumType;
        id->checkSumStart = f.checkSumStart;
        id->checkSumLength = f.checkSumLength;

        // Start and end byte types are stored, then a same-value setter call is a no-op; run the
        // loader's rebuild through an element instead so the derived counts are exact.
        juce::MemoryOutputStream text;
        id->XupdateDSPParamXML (&text);
        auto element = XparseElement (text.toUTF8());
        id->XloadDSPParamXML (element.get());
        id->valueFormat = Quelta3rdPartyValueFormatNone;
        return id;
    }

    juce::MemoryBlock xconvert (XDSP3rdPartyParameterID& id, const juce::String& text, bool* ok = nullptr)
    {
        juce::MemoryBlock command;
        juce::StringArray tokens;
        const bool result = id.xconvertStringToBinary (text, command, tokens, false);

        if (ok != nullptr)
            *ok = result;

        return command;
    }
}

//==============================================================================
// Conversion
//==============================================================================

TEST (ThirdPartyEncoding, ConversionTable)
{
    struct Case { Framing framing; const char* text; bool ok; const char* bytes; };
    const Case cases[] =
    {
        { { 1 }, "AA 01 0d", true, "aa 01 0d" },
        { { 1, 1, 0x02, 1 }, "AA 01 0d", true, "02 aa 01 0d 0d" },
        { { 1 }, "0x1F 1f", true, "1f 1f" },
        { { 1 }, "  01   02  ", true, "01 02" },
        { { 1 }, "000000001", true, "01" },
        { { 4 }, "12,,34", true, "0c 22" },
        { { 4 }, "12, ,34", true, "0c 00 22" },
        { { 4 }, " 12", true, "0c" },
        { { 3 }, "1 2 255", true, "01 02 ff" },
        { { 0, 0, 0, 2 }, "AB", true, "41 42 0a" },
        { { 0, 0, 0, 3 }, "AB", true, "41 42 0d 0a" },
        { { 0, 0, 0, 4, 0x7E }, "AB", true, "41 42 7e" },
        { { 0, 1, 0x02, 1, 0, 1, 2, 1 }, "", true, "" },
    };

    for (const auto& c : cases)
    {
        auto id = xmake (c.framing);
        bool ok = false;
        const auto command = xconvert (*id, c.text, &ok);
        EXPECT_EQ (ok, c.ok) << c.text;
        EXPECT_EQ (XhexOf (command), c.bytes) << c.text;
    }
}

TEST (ThirdPartyEncoding, RefusedTextsKeepThePreviousCommand)
{
    struct Case { int format; juce::String text; };
    const Case cases[] =
    {
        { 1, "1FF" },                      // 511 is no byte
        { 2, "0A 0B" },                    // a blank inside a comma token: 0x0A0B
        { 1, "100000000" },                // a long token saturates instead of wrapping to 0
        { 3, "-1" },                       // negative
        { 3, "99999999999" },
        { 7, "01" },                       // unknown string format
        { 0, juce::String::repeatedString ("x", 1025) },
    };

    for (const auto& c : cases)
    {
        auto id = xmake ({ c.format });
        juce::MemoryBlock command (XblockOf ({ 9, 9 }));
        juce::StringArray tokens;
        EXPECT_FALSE (id->xconvertStringToBinary (c.text, command, tokens, false)) << c.text;
        EXPECT_EQ (XhexOf (command), "09 09") << c.text;
    }

    auto ascii = xmake ({ 0 });
    bool ok = false;
    EXPECT_EQ (xconvert (*ascii, juce::String::repeatedString ("x", 1024), &ok).getSize(), 1024u);
    EXPECT_TRUE (ok);
}

TEST (ThirdPartyEncoding, TokensAreCollectedOnlyWhenAsked)
{
    auto hex = xmake ({ 2 });
    juce::MemoryBlock command;
    juce::StringArray tokens { "stale" };
    EXPECT_TRUE (hex->xconvertStringToBinary ("0A,,1b", command, tokens, true));
    EXPECT_EQ (tokens, juce::StringArray ({ "0A", "1b" }));

    EXPECT_TRUE (hex->xconvertStringToBinary ("0A", command, tokens, false));
    EXPECT_TRUE (tokens.isEmpty());

    auto ascii = xmake ({ 0 });
    EXPECT_TRUE (ascii->xconvertStringToBinary ("Hi!", command, tokens, true));
    EXPECT_EQ (tokens, juce::StringArray ({ "H", "i", "!" }));
}

//==============================================================================
// Checksums
//==============================================================================

TEST (ThirdPartyEncoding, ChecksumGoldens)
{
    struct Case { Framing framing; const char* text; bool ok; const char* bytes; };
    const Case cases[] =
    {
        { { 1, 0, 0, 0, 0, 1, 3, 1 }, "01 02 00", true, "01 02 03" },
        { { 1, 0, 0, 0, 0, 1, 3, 2 }, "01 FF 00 00", true, "01 ff 00 00" },
        { { 0, 0, 0, 1, 0, 3 }, "ABC?", true, "41 42 43 26 0d" },            // 198 % 96 + 32 = '&'
        { { 1, 1, 0x02, 0, 0, 1, 3, 1 }, "05 00", true, "02 05 07" },        // start byte counted
        { { 1, 1, 0x02, 0, 0, 2, 3, 1 }, "05 00", true, "02 05 05" },        // start byte left out
        { { 1, 0, 0, 0, 0, 1, -1, 1 }, "01 02", false, "01 02" },            // no start: refused, bytes kept
        { { 1, 1, 0x02, 0, 0, 1, 1, 1 }, "05 00", false, "02 05 00" },       // overlaps the start byte
        { { 1, 1, 0x02, 0, 0, 1, 2, 1 }, "05 00", true, "02 02 00" },       // the field itself counts as zero
        { { 1, 0, 0, 1, 0, 1, 3, 1 }, "01 02", false, "01 02 0d" },          // would overlap the end byte
        { { 1, 0, 0, 0, 0, 3 }, "01 02", false, "01 02" },                   // two bytes are too short
    };

    for (const auto& c : cases)
    {
        auto id = xmake (c.framing);
        bool ok = false;
        EXPECT_EQ (XhexOf (xconvert (*id, c.text, &ok)), c.bytes) << c.text;
        EXPECT_EQ (ok, c.ok) << c.text;
    }
}

TEST (ThirdPartyEncoding, WideChecksumFieldIsLowByteFirstInCommandsAndHighByteFirstInReplies)
{
    // A body whose signed byte sum is 0x1234: 36 bytes of 0x7F and one of 0x58.
    auto id = xmake ({ 1, 0, 0, 0, 0, 1, 1, 2 });
    juce::String body ("00 00");
    int sum = 0;

    while (sum + 0x7F <= 0x1234)
    {
        body << " 7F";
        sum += 0x7F;
    }

    body << " " << juce::String::toHexString (0x1234 - sum);
    const auto command = xconvert (*id, body);
    EXPECT_EQ (XhexOf (command).substr (0, 5), "34 12");

    // A reply is checked the other way round: field 12 34 passes, 34 12 does not.
    id->expectedReadResult = command;
    juce::MemoryBlock reply (command);
    static_cast<juce::uint8*> (reply.getData())[0] = 0x12;
    static_cast<juce::uint8*> (reply.getData())[1] = 0x34;
    int value = 5;
    id->valueFormat = Quelta3rdPartyValueFormatInt8;
    id->readResultValueStart = 3;
    id->readResultValueLength = 1;
    EXPECT_TRUE (id->XinterpretReadResultString (reply, value));
    EXPECT_FALSE (id->XinterpretReadResultString (command, value));
}

TEST (ThirdPartyEncoding, Mod96CharacterOfCommandsAndReplies)
{
    // 300 = 0x64 + 0x64 + 0x64; 300 % 256 = 44; 44 % 96 + 32 = 76, "L".
    auto id = xmake ({ 1, 0, 0, 1, 0, 3 });
    const auto command = xconvert (*id, "64 64 64 00");
    EXPECT_EQ (XhexOf (command), "64 64 64 4c 0d");

    id->expectedReadResult = command;
    id->valueFormat = Quelta3rdPartyValueFormatInt8;
    id->readResultValueStart = 3;
    id->readResultValueLength = 1;
    int value = 0;
    EXPECT_TRUE (id->XinterpretReadResultString (command, value));
    EXPECT_EQ (value, 0x64);

    auto wrong = XblockOf ({ 0x64, 0x64, 0x64, 0x4D, 0x0D });
    EXPECT_FALSE (id->XinterpretReadResultString (wrong, value));
}

//==============================================================================
// Values in write commands
//==============================================================================

TEST (ThirdPartyEncoding, WriteValueInsertionTable)
{
    struct Case { int format; int decimals; int start; int length; int raw; bool sent; const char* bytes; };
    const Case cases[] =
    {
        { 1, 0, 2, 4, 75, true, "53 30 30 37 35 3f 0d" },       // "0075"
        { 1, 2, 2, 5, 1250, true, "53 31 32 2e 35 30 0d" },     // "12.50"
        { 1, 2, 2, 4, 1250, true, "53 31 32 2e 35 3f 0d" },     // "12.50" cut to "12.5": only a fraction digit goes
        { 1, 2, 2, 3, 12500, true, "53 31 32 35 3f 3f 0d" },    // "125.00" cut to "125"
        { 1, 1, 2, 2, -15, true, "53 2d 31 3f 3f 3f 0d" },      // "-1.5" cut to "-1"
        { 1, 0, 2, 4, -5, true, "53 2d 30 30 35 3f 0d" },       // "-005"
        { 2, 0, 2, 4, -2, true, "53 ff ff ff fe 3f 0d" },
        { 3, 0, 2, 2, 70000, true, "53 11 70 3f 3f 3f 0d" },    // low 16 bits, as the format says
        { 4, 0, 2, 1, 300, true, "53 2c 3f 3f 3f 3f 0d" },
        { 2, 0, 2, 2, 5, true, "53 3f 3f 3f 3f 3f 0d" },        // field does not suit: sent unchanged
        { 5, 0, 2, 2, 98, true, "53 21 22 3f 3f 3f 0d" },
        { 0, 0, 2, 4, 5, true, "53 3f 3f 3f 3f 3f 0d" },        // no value format
        { 1, 0, 5, 4, 5, true, "53 3f 3f 3f 3f 3f 0d" },        // field runs into the end byte
    };

    for (const auto& c : cases)
    {
        auto id = xmake ({ 0, 0, 0, 1 });
        id->binaryWriteCommand = xconvert (*id, "S?????");
        id->valueFormat = (Quelta3rdPartyValueFormat) c.format;
        id->numOfDecimals = c.decimals;
        id->writeValueStart = c.start;
        id->writeValueLength = c.length;

        juce::MemoryBlock command;
        EXPECT_EQ (id->XprepareWriteCommand (c.raw, command), c.sent) << c.format << " " << c.raw;
        EXPECT_EQ (XhexOf (command), c.bytes) << c.format << " " << c.raw;
    }
}

TEST (ThirdPartyEncoding, ValuesThatDoNotFitTheirFieldAreNeverSent)
{
    XLogCapture log ("thirdparty-write");

    struct Case { int format; int decimals; int length; int raw; };
    const Case cases[] =
    {
        { 1, 0, 3, 1000 },     // would go out as 100
        { 1, 2, 3, 123456 },   // "1234.56" would go out as 123
        { 5, 0, 1, 96 },       // needs two base-96 characters
        { 5, 0, 2, -1 },       // no base-96 form
    };

    for (const auto& c : cases)
    {
        auto id = xmake ({ 0 });
        id->binaryWriteCommand = xconvert (*id, "S????");
        id->valueFormat = (Quelta3rdPartyValueFormat) c.format;
        id->numOfDecimals = c.decimals;
        id->writeValueStart = 2;
        id->writeValueLength = c.length;

        juce::MemoryBlock command (XblockOf ({ 1 }));
        EXPECT_FALSE (id->XprepareWriteCommand (c.raw, command)) << c.raw;
        EXPECT_EQ (command.getSize(), 0u) << c.raw;
    }

    EXPECT_TRUE (log.XgetLog().contains ("XDSP3rdPartyParameterID::XprepareWriteCommand: Value 1000 does not fit a field of 3 characters. Nothing sent."));
}

TEST (ThirdPartyEncoding, WriteCommandGetsAFreshChecksumAfterInsertion)
{
    auto id = xmake ({ 1, 0, 0, 0, 0, 1, 3, 1 });
    id->binaryWriteCommand = xconvert (*id, "01 00 00");
    id->valueFormat = Quelta3rdPartyValueFormatInt8;
    id->writeValueStart = 2;
    id->writeValueLength = 1;

    juce::MemoryBlock command;
    ASSERT_TRUE (id->XprepareWriteCommand (5, command));
    EXPECT_EQ (XhexOf (command), "01 05 06");
    EXPECT_EQ (XhexOf (id->binaryWriteCommand), "01 00 01");   // the identity's own command is untouched
}

//==============================================================================
// Replies
//==============================================================================

TEST (ThirdPartyEncoding, ReplyCheckAndExtraction)
{
    auto id = xmake ({ 0, 0, 0, 1 });
    id->expectedReadResult = xconvert (*id, "V=0000");
    id->valueFormat = Quelta3rdPartyValueFormatStringDecimal;
    id->readResultValueStart = 3;
    id->readResultValueLength = 4;

    struct Case { juce::MemoryBlock reply; bool ok; int value; };
    auto text = [] (const char* t) { juce::MemoryBlock b (t, strlen (t)); b.append ("\r", 1); return b; };
    const Case cases[] =
    {
        { text ("V=0042"), true, 42 },
        { text ("V=12"), true, 12 },                 // shorter reply: the value runs to the end byte
        { text ("X=0042"), false, -9 },             // differs outside the value field
        { text ("V=00420"), false, -9 },             // longer than the expected result
        { juce::MemoryBlock(), false, -9 },
    };

    for (const auto& c : cases)
    {
        int value = -9;
        EXPECT_EQ (id->XinterpretReadResultString (c.reply, value), c.ok);
        EXPECT_EQ (value, c.value);
    }

    id->valueFormat = Quelta3rdPartyValueFormatNone;
    int value = -9;
    EXPECT_FALSE (id->XinterpretReadResultString (text ("V=0000"), value));
    EXPECT_EQ (value, 0);
}

TEST (ThirdPartyEncoding, ValueDecodingTable)
{
    struct Case { int format; int decimals; std::vector<juce::uint8> bytes; bool ok; int value; };
    const Case cases[] =
    {
        { 1, 2, { '1', '2', '.', '5' }, true, 1250 },
        { 1, 0, { '-', '7' }, true, -7 },
        { 1, 2, { '3', '.', '9', '9', '9' }, true, 399 },
        { 1, 0, { '4', 0, '9' }, true, 4 },
        { 1, 0, {}, true, 0 },
        { 1, 2, { '1', 'e', '3', '0', '0' }, false, -9 },   // out of the 32-bit range
        { 1, 1, { 'n', 'a', 'n' }, true, 0 },
        { 3, 0, { 0x01, 0x2C }, true, 300 },
        { 3, 0, { 0xFF, 0xFF }, true, 65535 },
        { 4, 0, { 0xFF }, true, -1 },
        { 2, 0, { 0x80, 0, 0, 0 }, true, std::numeric_limits<int>::min() },
        { 2, 0, { 1, 2, 3 }, false, -9 },
        { 5, 0, { 0x21, 0x22 }, true, 98 },
        { 5, 0, { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F }, false, -9 },    // beyond 32 bits
        { 5, 0, std::vector<juce::uint8> (10, 0x20), false, -9 },       // longer than any value
        { 0, 0, { 1 }, false, -9 },
    };

    for (const auto& c : cases)
    {
        XDSP3rdPartyParameterID id;
        id.numOfDecimals = c.decimals;
        int value = -9;
        EXPECT_EQ (id.xobtainValue ((Quelta3rdPartyValueFormat) c.format, c.bytes.data(), (int) c.bytes.size(), value), c.ok)
            << c.format << " " << c.bytes.size();
        EXPECT_EQ (value, c.value) << c.format << " " << c.bytes.size();
    }
}

TEST (ThirdPartyEncoding, DisplayTexts)
{
    struct Case { int decimals; int valueFormat; int raw; const char* ui; const char* dsp; };
    const Case cases[] =
    {
        { 1, 1, -5, "-0.5", "-0.5" },
        { 0, 1, 7, "7", "7" },
        { 2, 1, 1234, "12.34", "12.34" },
        { 3, 1, 1234, "1.234", "1.234" },
        { 4, 1, 1234, "1234", "1234" },
        { 2, 2, 1234, "12.34", "1234" },
    };

    for (const auto& c : cases)
    {
        XDSP3rdPartyParameterID id;
        id.numOfDecimals = c.decimals;
        id.valueFormat = (Quelta3rdPartyValueFormat) c.valueFormat;
        EXPECT_EQ (id.XconvertUIRawToUIString (c.raw), c.ui);
        EXPECT_EQ (id.XconvertDSPRawToDSPString (c.raw), c.dsp);
    }
}

//==============================================================================
// Virentol configuration image
//==============================================================================

TEST (Virentol3rdPartyControlConfig, StartsWithAnEmptyErasedImage)
{
    XDSPVirentol3rdPartyControlConfig::Ptr image (new XDSPVirentol3rdPartyControlConfig());
    EXPECT_EQ (image->getReferenceCount(), 1);
    EXPECT_EQ (image->XgetMaxNumOfConfig(), 100);
    EXPECT_EQ (image->XgetImageSize(), 8192);
    EXPECT_EQ (image->XgetWritePosition(), 0);
    EXPECT_EQ (image->XgetNumOfConfig(), 0);

    const auto* buffer = image->XgetBuffer();
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (buffer[0], 0);
    EXPECT_EQ (std::count (buffer + 1, buffer + 8192, (juce::uint8) 0xFF), 8191);

    image->XinitializeBuffer();
    EXPECT_EQ (image->XgetBuffer()[0], 0);
    EXPECT_EQ (image->XgetBuffer()[8191], 0xFF);
}
