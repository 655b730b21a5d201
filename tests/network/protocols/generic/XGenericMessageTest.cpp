#include "model/identities/parameter/ParameterIDTestSupport.h"

#include "network/protocols/generic/XGenericMessage.h"
#include "network/protocols/generic/XGenericMessageProcessingList.h"
#include "network/protocols/generic/XGenericStringToValueTable.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

using namespace HVParamTest;

namespace
{
    std::unique_ptr<XGenericMessageDescription> xmessage (const juce::String& fields)
    {
        auto element = XparseElement ("<MSG ID=\"7\">" + fields + "</MSG>");
        EXPECT_NE (element, nullptr) << fields;
        auto message = std::make_unique<XGenericMessageDescription>();
        message->XloadXML (element.get());
        return message;
    }

    std::string xhex (const juce::uint8* bytes, unsigned length)
    {
        juce::StringArray parts;

        for (unsigned i = 0; i < length; ++i)
            parts.add (juce::String::toHexString ((int) bytes[i]).paddedLeft ('0', 2).toUpperCase());

        return parts.joinIntoString (" ").toStdString();
    }

    juce::MemoryBlock xbytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;

        for (auto v : values)
        {
            const auto b = (juce::uint8) v;
            block.append (&b, 1);
        }

        return block;
    }

    /** Gathers and generates a message of the given fields for one value; the frame in hex. */
    std::string xgenerate (const juce::String& fields, const juce::var& value, int decimals = 0,
                           XDSPGenericParameterID* parameter = nullptr)
    {
        auto description = xmessage (fields);
        XDSPGenericParameterID own;
        own.displayDecimals = decimals;
        XGenericMessage message (description.get());
        juce::var v = value, port = 0;
        int sequence = 0;
        EXPECT_TRUE (message.XloadMessageParamID (parameter != nullptr ? parameter : &own, nullptr, v, port, sequence));
        unsigned length = 99;
        const auto* frame = message.XgenerateMessageBuffer (length);
        return frame != nullptr ? xhex (frame, length) : "null";
    }

    /** Matches bytes against a message; on a match the value its first process proxy reads. */
    bool xinterpret (const juce::String& fields, const juce::MemoryBlock& bytes, juce::var* value = nullptr)
    {
        auto description = xmessage (fields);
        XGenericMessage message (description.get());

        if (! message.XinterpretMessageBuffer (bytes.getData(), (int) bytes.getSize()))
            return false;

        if (value != nullptr && description->processProxies.size() > 0)
        {
            XDSPGenericParameterID parameter;
            message.XreadMessageProxyParam (description->processProxies[0], &parameter, *value);
        }

        return true;
    }

    const juce::String C_valueProxy = "<PROCESS_PROXY KEY_FIELDS=\"\" VALUE_FIELD=\"0\"/>";
}

//==============================================================================
// Generation: one row per wire form

TEST (GenericMessage, FieldsGoOutInTheirWireForm)
{
    struct Row { const char* name; const char* fields; juce::var value; int decimals; const char* frame; };

    const Row rows[] =
    {
        { "16-bit big-endian", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\"/>", 0x1234, 0, "12 34" },
        { "16-bit little-endian", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\" BYTE_ORDER_LE=\"TRUE\"/>", 0x1234, 0, "34 12" },
        { "32-bit", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"12\"/>", 258, 0, "00 00 01 02" },
        { "hex byte", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"33\"/>", 0x36, 0, "33 36" },
        { "formatted double", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"34\" WIDTH=\"6\" STR_FORMAT=\"%06.2f\"/>", 1234, 2, "30 31 32 2E 33 34" },
        { "negative decimal", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\"/>", -3, 0, "2D 33" },
        { "decimal with terminator", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0D\"/>", 7, 0, "37 0D" },
        { "fixed decimal, no terminator", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WIDTH=\"1\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0D\"/>", 7, 0, "37" },
        { "KV integer 100", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"40\"/>", 100, 0, "12 20 21 24" },
        { "KV device ID 1", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"42\"/>", 1, 0, "20" },
        { "fixed quoted", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"31\" WIDTH=\"6\"/>", "AB", 0, "27 41 42 00 00 27" },
        { "text with terminator", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0D\"/>", "ABC", 0, "41 42 43 0D" },
        { "fixed text cut", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\" WIDTH=\"2\"/>", "ABC", 0, "41 42" },
        { "number as text", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\"/>", 125, 1, "31 32 2E 35" },
        { "bool on", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"22\"/>", 5, 0, "4F 4E" },
        { "bool off", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"21\"/>", 0, 0, "4E 4F" },
        { "binary padded", "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"4\" DEFINED_V=\"AA BB\"/>", 0, 0, "AA BB 00 00" },
        { "defined beats value", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\" DEFINED_V=\"9\"/>", 3, 0, "09" },
        { "missing value is 0", "<FIELD FIELD_D_TYPE=\"12\"/>", 3, 0, "00 00 00 00" },
        { "unknown type writes nothing", "<FIELD IS_VALUE=\"TRUE\"/><FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\"/>", 3, 0, "01" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (xgenerate (row.fields, row.value, row.decimals), row.frame) << row.name;
}

TEST (GenericMessage, ChecksumsOfEveryKind)
{
    struct Row { const char* name; const char* fields; const char* frame; };

    const juce::String twoBytes = "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\" CS_REQ=\"TRUE\" CS_TYPE=\"%\"/>"
                                  "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\" CS_REQ=\"TRUE\" CS_TYPE=\"%\"/>";
    auto with = [&] (int kind, const juce::String& checksum)
    {
        return twoBytes.replace ("%", juce::String (kind)) + checksum;
    };

    EXPECT_EQ (xgenerate (with (2, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"2\"/>"), 0), "01 02 51 80");
    EXPECT_EQ (xgenerate (with (2, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"2\" BYTE_ORDER_LE=\"TRUE\"/>"), 0), "01 02 80 51");
    // A wider CRC field keeps the value in its last two bytes; little-endian swaps only those two.
    EXPECT_EQ (xgenerate (with (2, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"4\" CS_TYPE=\"2\"/>"), 0), "01 02 00 00 51 80");
    EXPECT_EQ (xgenerate (with (2, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"4\" CS_TYPE=\"2\" BYTE_ORDER_LE=\"TRUE\"/>"), 0), "01 02 00 00 80 51");
    EXPECT_EQ (xgenerate (with (0, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"0\"/>"), 0), "01 02 00 03");
    EXPECT_EQ (xgenerate (with (3, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"3\"/>"), 0), "01 02 03");
    EXPECT_EQ (xgenerate (with (7, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"7\"/>"), 0), "01 02 00 00");

    EXPECT_EQ (XGenericMessage::XcomputeCRC16 (reinterpret_cast<const juce::uint8*> ("abc"), 3), 0x9738);

    // Bytes summing to 0x1FF: (255 mod 96) + 32 = 95.
    EXPECT_EQ (xgenerate ("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"255\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"/>"
                          "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"255\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"/>"
                          "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"/>"
                          "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"1\"/>", 0), "FF FF 01 5F");
}

TEST (GenericMessage, ValuesComeFromAttributesProxiesPortAndSequence)
{
    auto description = xmessage ("<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"11\"/>"
                                 "<FIELD IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"42\"/>"
                                 "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"5\" FIELD_D_TYPE=\"10\"/>"
                                 "<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                                 "<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                                 "<FIELD IS_DYNAMIC_UDP_PORT=\"TRUE\" FIELD_D_TYPE=\"11\"/>"
                                 "<FIELD IS_SEQUENCE_NUMBER=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                                 "<FIELD IS_SEQUENCE_NUMBER=\"TRUE\" FIELD_D_TYPE=\"10\"/>");
    XDSPGenericParameterID parameter;
    parameter.XaddKeyAttr ((juce::uint8) 9);
    parameter.XaddKeyAttr ((juce::uint16) 0x0A0B);
    parameter.XaddDeviceAttr ((juce::uint8) 3);

    juce::var first = 0x44, second = 0x55;
    juce::Array<juce::var*> proxies { &first, nullptr, &second };
    juce::var value = 0, port = 0x1F90;
    int sequence = 5;

    XGenericMessage message (description.get());
    ASSERT_TRUE (message.XloadMessageParamID (&parameter, &proxies, value, port, sequence));
    unsigned length = 0;
    const auto* frame = message.XgenerateMessageBuffer (length);

    // Missing key attribute 5 gives 0; the null proxy entry is not passed over.
    EXPECT_EQ (xhex (frame, length), "0A 0B 22 00 44 00 1F 90 05 06");
    EXPECT_EQ (sequence, 7);

    juce::var none, noPort;
    EXPECT_FALSE (XGenericMessage (nullptr).XloadMessageParamID (&parameter, nullptr, none, noPort, sequence));
    EXPECT_FALSE (message.XloadMessageParamID (nullptr, nullptr, none, noPort, sequence));
    EXPECT_EQ (XGenericMessage (nullptr).XgenerateMessageBuffer (length), nullptr);
    EXPECT_EQ (length, 0u);
}

TEST (GenericMessage, StringLookupTableTurnsTextsAndNumbers)
{
    auto tableElement = XparseElement ("<STRING_TO_INT_TABLE TABLE_ID=\"1\"><ENTRY DSP_STR=\"MUTE\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>");
    XGenericStringToValueTable table;
    table.XloadXML (tableElement.get());
    ASSERT_EQ (table.XgetTextFromValue (1), "MUTE");

    auto description = xmessage ("<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\"/>" + C_valueProxy);
    description->fields[0]->stringLookupTable = &table;

    XDSPGenericParameterID parameter;
    juce::var value = 1, port;
    int sequence = 0;
    XGenericMessage message (description.get());
    message.XloadMessageParamID (&parameter, nullptr, value, port, sequence);
    unsigned length = 0;
    const auto* frame = message.XgenerateMessageBuffer (length);
    EXPECT_EQ (xhex (frame, length), "4D 55 54 45");

    value = 2;   // no entry: empty text
    message.XloadMessageParamID (&parameter, nullptr, value, port, sequence);
    message.XgenerateMessageBuffer (length);
    EXPECT_EQ (length, 0u);

    for (auto [text, expected] : { std::pair<const char*, int> { "MUTE", 1 }, { "LOUD", 0 } })
    {
        ASSERT_TRUE (message.XinterpretMessageBuffer (text, 4));
        juce::var read = -1;
        message.XreadMessageProxyParam (description->processProxies[0], &parameter, read);
        EXPECT_EQ ((int) read, expected) << text;
    }
}

TEST (GenericMessage, NothingIsWrittenPastTheFrameArea)
{
    // A defined binary value of 1,000 bytes twice: the second does not fit.
    juce::String hex;

    for (int i = 0; i < 1000; ++i)
        hex << "AB ";

    const juce::String field = "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1000\" DEFINED_V=\"" + hex + "\"/>";
    EXPECT_EQ (xgenerate (field, 0).size(), 1000u * 3 - 1);
    EXPECT_EQ (xgenerate (field + field, 0), "null");
    EXPECT_EQ (xgenerate ("<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2000\"/>", 0), "null");

    // Values beyond the store: the field gets none and goes out empty.
    XDSPGenericParameterID parameter;
    auto description = xmessage ("<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\"/>");
    juce::var value = juce::String::repeatedString ("x", 700), port;
    int sequence = 0;
    XGenericMessage message (description.get());
    message.XloadMessageParamID (&parameter, nullptr, value, port, sequence);
    EXPECT_EQ (message.XgetFieldValueLength (0), 700u);
    EXPECT_EQ (message.XgetFieldValue (1), nullptr);
}

//==============================================================================
// Interpretation

TEST (GenericMessage, ReceivedFieldsReadBack)
{
    struct Row { const char* name; const char* fields; juce::MemoryBlock bytes; bool matches; int value; };

    const Row rows[] =
    {
        { "16-bit", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\"/>", xbytes ({ 0x12, 0x34 }), true, 0x1234 },
        { "signed byte", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"14\"/>", xbytes ({ 0xFE }), true, -2 },
        { "KV integer", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"40\"/>", xbytes ({ 0x12, 0x20, 0x21, 0x24 }), true, 100 },
        { "KV device ID", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"42\"/>", xbytes ({ 0x20 }), true, 1 },
        { "ASCII double with decimals", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"34\" VALUE_NUM_DEC=\"2\"/>", xbytes ({ '1', '2', '.', '3', '4' }), true, 1234 },
        { "hex byte", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"33\" WIDTH=\"2\"/>", xbytes ({ '3', '6' }), true, 0x36 },
        { "bool", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"21\"/>", xbytes ({ 'y', 'e', 's' }), true, 1 },
        { "float with decimals", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"19\" VALUE_NUM_DEC=\"1\"/>", xbytes ({ 0x3F, 0xC0, 0, 0 }), true, 15 },
        { "validated header", "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\" VALIDATE=\"TRUE\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>", xbytes ({ 2, 9 }), true, 9 },
        { "wrong header", "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\" VALIDATE=\"TRUE\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>", xbytes ({ 3, 9 }), false, 0 },
        { "unvalidated header", "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>", xbytes ({ 3, 9 }), true, 9 },
        { "KV byte check", "<FIELD FIELD_D_TYPE=\"41\" DEFINED_V=\"1\" VALIDATE=\"TRUE\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>", xbytes ({ 0x21, 4 }), true, 4 },
        { "binary shorter defined", "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"AA\" VALIDATE=\"TRUE\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>", xbytes ({ 0xAA, 0, 0, 5 }), true, 5 },
        { "binary shorter defined, wrong pad", "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"AA\" VALIDATE=\"TRUE\"/><FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>", xbytes ({ 0xAA, 0, 1, 5 }), false, 0 },
        { "quoted text check", "<FIELD FIELD_D_TYPE=\"31\" DEFINED_V=\"OK\" VALIDATE=\"TRUE\"/>", xbytes ({ 0x27, 'O', 'K', 0x27 }), true, 0 },
    };

    for (const auto& row : rows)
    {
        // The value field is the one marked IS_VALUE: the first or the second.
        const juce::String fields (row.fields);
        const int valueField = fields.startsWith ("<FIELD IS_VALUE") ? 0 : 1;
        juce::var value = 0;
        const bool matched = xinterpret (fields + "<PROCESS_PROXY KEY_FIELDS=\"\" VALUE_FIELD=\""
                                              + juce::String (valueField) + "\"/>", row.bytes, &value);
        EXPECT_EQ (matched, row.matches) << row.name;

        if (matched && fields.contains ("IS_VALUE"))
        {
            EXPECT_EQ ((int) value, row.value) << row.name;
        }
    }
}

TEST (GenericMessage, TerminatedTextIsConsumedOnlyWithReadTerm)
{
    const auto frame = xbytes ({ 'A', 'B', 'C', 0x0D, 7 });
    const juce::String text = "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\" TERM_BYTE=\"0D\" %/>";

    auto description = xmessage (text.replace ("%", "READ_TERM=\"TRUE\"") + "<FIELD FIELD_D_TYPE=\"10\"/>");
    XGenericMessage consumed (description.get());
    ASSERT_TRUE (consumed.XinterpretMessageBuffer (frame.getData(), 5));
    EXPECT_EQ (consumed.XgetFieldFrameLength (0), 4);
    EXPECT_EQ (consumed.XgetFieldValueLength (0), 3u);
    EXPECT_EQ (consumed.XgetFieldValue (1)[0], 7);

    auto kept = xmessage (text.replace ("%", "") + "<FIELD FIELD_D_TYPE=\"10\"/>");
    XGenericMessage next (kept.get());
    ASSERT_TRUE (next.XinterpretMessageBuffer (frame.getData(), 5));
    EXPECT_EQ (next.XgetFieldFrameLength (0), 3);
    EXPECT_EQ (next.XgetFieldValue (1)[0], 0x0D);
}

TEST (GenericMessage, EachFieldFeedsOnlyTheChecksumOfItsKind)
{
    // Three covered bytes 01 02 04 whose fields carry the kinds given; the checksum field's kind last.
    auto fields = [] (int a, int b, int c, const char* checksum)
    {
        return juce::String ("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\" CS_REQ=\"TRUE\" CS_TYPE=\"") + juce::String (a) + "\"/>"
             + "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\" CS_REQ=\"TRUE\" CS_TYPE=\"" + juce::String (b) + "\"/>"
             + "<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"4\" CS_REQ=\"TRUE\" CS_TYPE=\"" + juce::String (c) + "\"/>"
             + checksum;
    };

    const juce::uint8 firstAndLast[] = { 1, 4 };
    const auto crc = XGenericMessage::XcomputeCRC16 (firstAndLast, 2);
    const auto crcHex = juce::String::toHexString ((int) (crc >> 8)).paddedLeft ('0', 2).toUpperCase() + " "
                      + juce::String::toHexString ((int) (crc & 0xFF)).paddedLeft ('0', 2).toUpperCase();

    struct Row { const char* name; juce::String fields; juce::String frame; int otherKindByte; };

    const Row rows[] =
    {
        { "CRC skips the XOR field", fields (2, 3, 2, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"2\"/>"), "01 02 04 " + crcHex, 1 },
        { "XOR skips the sum field", fields (0, 3, 3, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"3\"/>"), "01 02 04 06", 0 },
        { "sum takes kinds 0 and 1, not 2", fields (0, 1, 2, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"0\"/>"), "01 02 04 03", 2 },
        { "unknown kinds feed nothing", fields (9, 0, 9, "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"0\"/>"), "01 02 04 02", 0 },
    };

    for (const auto& row : rows)
    {
        EXPECT_EQ (xgenerate (row.fields, 0), row.frame.toStdString()) << row.name;

        // The receiving side computes the same: the frame it would build matches, a changed
        // byte of a field of another kind still matches, a changed checksum does not.
        juce::MemoryBlock frame;
        frame.loadFromHexString (row.frame);
        EXPECT_TRUE (xinterpret (row.fields, frame)) << row.name;

        auto otherKind = frame;
        otherKind[row.otherKindByte] = (char) 0x55;
        EXPECT_TRUE (xinterpret (row.fields, otherKind)) << row.name;

        auto wrong = frame;
        wrong[(int) wrong.getSize() - 1] = (char) (wrong[(int) wrong.getSize() - 1] ^ 0x10);
        EXPECT_FALSE (xinterpret (row.fields, wrong)) << row.name;
    }
}

TEST (GenericMessage, ChecksumIsCheckedOnReceipt)
{
    const juce::String crcMessage = "<FIELD FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
                                    "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
                                    "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"2\"/>";
    EXPECT_TRUE (xinterpret (crcMessage, xbytes ({ 1, 2, 0x51, 0x80 })));
    EXPECT_FALSE (xinterpret (crcMessage, xbytes ({ 1, 2, 0x51, 0x81 })));
    EXPECT_FALSE (xinterpret (crcMessage, xbytes ({ 1, 3, 0x51, 0x80 })));

    const juce::String wideLittleEndian = crcMessage.replace ("WIDTH=\"2\" CS_TYPE=\"2\"", "WIDTH=\"4\" CS_TYPE=\"2\" BYTE_ORDER_LE=\"TRUE\"");
    EXPECT_TRUE (xinterpret (wideLittleEndian, xbytes ({ 1, 2, 0, 0, 0x80, 0x51 })));
    EXPECT_FALSE (xinterpret (wideLittleEndian, xbytes ({ 1, 2, 0x80, 0x51, 0, 0 })));

    const juce::String kvMessage = "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"/>"
                                   "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"1\"/>";
    EXPECT_TRUE (xinterpret (kvMessage, xbytes ({ 0xFF, 95 })));
    EXPECT_FALSE (xinterpret (kvMessage, xbytes ({ 0xFF, 96 })));
}

TEST (GenericMessage, EmptyOrCutFramesMatchOnlyWhenTheyHoldEveryNeededField)
{
    struct Row { const char* name; const char* fields; juce::MemoryBlock bytes; bool matches; };

    const juce::String keyValue = "<FIELD FIELD_D_TYPE=\"10\"/><FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\"/>"
                                  "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\"/><FIELD FIELD_D_TYPE=\"10\"/>";
    const Row rows[] =
    {
        { "empty frame, fields needed", keyValue.toRawUTF8(), {}, false },
        { "empty frame, nothing needed", "<FIELD FIELD_D_TYPE=\"10\"/>", {}, true },
        { "empty frame, no fields", "", {}, true },
        { "cut before the key", keyValue.toRawUTF8(), xbytes ({ 1 }), false },
        { "cut inside the value", keyValue.toRawUTF8(), xbytes ({ 1, 2, 3 }), false },
        { "cut after the value", keyValue.toRawUTF8(), xbytes ({ 1, 2, 3, 4 }), true },
        { "whole", keyValue.toRawUTF8(), xbytes ({ 1, 2, 3, 4, 5 }), true },
        { "bytes after the last field", keyValue.toRawUTF8(), xbytes ({ 1, 2, 3, 4, 5, 6 }), true },
        { "cut before the checksum", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"3\"/><FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"3\"/>", xbytes ({ 7 }), false },
        { "fixed text past the end", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\" WIDTH=\"8\"/>", xbytes ({ 'A', 'B' }), false },
        { "binary past the end", "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"0\" WIDTH=\"4\"/>", xbytes ({ 1, 2, 3 }), false },
        { "KV integer past the end", "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"40\"/>", xbytes ({ 0x12, 0x20 }), false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (xinterpret (row.fields, row.bytes), row.matches) << row.name;
}

TEST (GenericMessage, ProcessProxyRebuildsTheIdentity)
{
    auto description = xmessage ("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\" VALIDATE=\"TRUE\"/>"
                                 "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\"/>"
                                 "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"30\" WIDTH=\"3\"/>"
                                 "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"2\" FIELD_D_TYPE=\"42\"/>"
                                 "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                                 "<PROCESS_PROXY KEY_FIELDS=\"1 2 3 -1 9\" VALUE_FIELD=\"4\" VALUE_BIT_MASK=\"F0\" VALUE_BIT_SHIFT=\"4\">"
                                 "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" VALUE_WIDTH=\"1\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"2A\"/>"
                                 "</PROCESS_PROXY>");
    ASSERT_EQ (description->processProxies.size(), 1);
    ASSERT_EQ (description->processProxies[0]->keyFields.size(), 5);

    XDSPGenericParameterID parameter;
    parameter.XaddKeyAttr ((juce::uint8) 0);
    parameter.XaddKeyAttr ("");
    parameter.XaddKeyAttr ((juce::int32) 0);
    parameter.XaddKeyAttr ((juce::uint8) 0);
    parameter.XaddKeyAttr ((juce::uint16) 0xBEEF);   // a field of another type leaves it

    XGenericMessage message (description.get());
    const auto frame = xbytes ({ 1, 5, 'a', 'b', 'c', 0x21, 0xA7 });
    ASSERT_TRUE (message.XinterpretMessageBuffer (frame.getData(), (int) frame.getSize()));

    juce::var value;
    ASSERT_TRUE (message.XreadMessageProxyParam (description->processProxies[0], &parameter, value));
    EXPECT_EQ ((int) value, 0x0A);
    EXPECT_EQ (parameter.XgetKeyAttrData (0)[0], 5);
    EXPECT_EQ (parameter.XgetKeyAttrValueText (1), "abc");
    EXPECT_EQ (*reinterpret_cast<const juce::int32*> (parameter.XgetKeyAttrData (2)), 2);
    EXPECT_EQ (parameter.XgetKeyAttrData (3)[0], 0x2A);

    EXPECT_FALSE (message.XreadMessageProxyParam (nullptr, &parameter, value));
    EXPECT_FALSE (message.XreadMessageProxyParam (description->processProxies[0], nullptr, value));

    // A fixed type meets an attribute of another type: nothing changes.
    const juce::uint8 two[2] = { 1, 2 };
    EXPECT_FALSE (XGenericMessage::XreplaceParamIDKeyAttribute (&parameter, X_FIELD_UINT8, 4, two, 1));
    EXPECT_TRUE (XGenericMessage::XreplaceParamIDKeyAttribute (&parameter, X_FIELD_UINT16, 4, two, 2));
    EXPECT_FALSE (XGenericMessage::XreplaceParamIDKeyAttribute (&parameter, X_FIELD_UINT16, 4, two, 1));
    EXPECT_FALSE (XGenericMessage::XreplaceParamIDKeyAttribute (&parameter, X_FIELD_UINT16, 40, two, 2));
}

TEST (GenericMessage, GeneratedFramesMatchTheirOwnMessage)
{
    const juce::String fields = "<FIELD FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"7E 01\" VALIDATE=\"TRUE\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
                                "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" READ_TERM=\"TRUE\" TERM_BYTE=\"2C\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
                                "<FIELD FIELD_D_TYPE=\"32\" WIDTH=\"4\" DEFINED_V=\"ok\" VALIDATE=\"TRUE\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
                                "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"2\" BYTE_ORDER_LE=\"TRUE\"/>"
                                "<PROCESS_PROXY KEY_FIELDS=\"\" VALUE_FIELD=\"1\"/>";

    for (int sent : { 0, -45, 12345, 2147483647 })
    {
        auto description = xmessage (fields);
        XGenericMessage out (description.get());
        XDSPGenericParameterID parameter;
        juce::var value = sent, port;
        int sequence = 0;
        out.XloadMessageParamID (&parameter, nullptr, value, port, sequence);
        unsigned length = 0;
        const auto* frame = out.XgenerateMessageBuffer (length);
        ASSERT_NE (frame, nullptr);

        juce::var received;
        EXPECT_TRUE (xinterpret (fields, juce::MemoryBlock (frame, length), &received)) << sent;
        EXPECT_EQ ((int) received, sent);
    }
}

//==============================================================================
// Pending lists

TEST (GenericMessageProcessingList, StepsDueByPeriodAndOffset)
{
    struct Row { const char* name; int period; int offset; std::vector<int> dueSteps; };

    const Row rows[] =
    {
        { "period 1000, no offset", 1000, 0, { 1, 6, 11 } },
        { "period 1000, offset 400", 1000, 400, { 2, 7, 12 } },
        { "once after 500", -1, 500, { 3 } },
        { "once after 100", 0, 100, { 1 } },
        { "never", -1, -1, {} },
    };

    auto description = xmessage ("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\"/>");

    for (const auto& row : rows)
    {
        XGenericMessageProcessingList list (nullptr, "10.77.0.30", 5000, 0);
        auto* message = new XGenericMessage (description.get());
        unsigned length = 0;
        message->XgenerateMessageBuffer (length);
        ASSERT_TRUE (list.XaddProcessingMessage (message, row.period, row.offset, -1));
        EXPECT_EQ (list.XgetFrameLength (0), 1);

        std::vector<int> due;

        for (int step = 1; step <= 12; ++step)
            if (list.XisTimeout (0))
                due.push_back (step);

        EXPECT_EQ (due, row.dueSteps) << row.name;
    }
}

TEST (GenericMessageProcessingList, RefusesDuplicatesAndAnswersFalseBeyondTheList)
{
    auto description = xmessage ("<FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"1\"/>");
    XGenericMessageProcessingList list (nullptr, "10.77.0.30", 5000, 0);
    EXPECT_TRUE (list.XaddProcessingMessage (new XGenericMessage (description.get()), -1, -1, -1));

    std::unique_ptr<XGenericMessage> duplicate (new XGenericMessage (description.get()));
    EXPECT_FALSE (list.XaddProcessingMessage (duplicate.get(), -1, -1, -1));   // still ours to delete
    EXPECT_FALSE (list.XaddProcessingMessage (nullptr, 1000, 0, 0));
    EXPECT_EQ (list.XgetNumMessages(), 1);
    EXPECT_FALSE (list.XisTimeout (1));
    EXPECT_FALSE (list.XisTimeout (-1));
}
