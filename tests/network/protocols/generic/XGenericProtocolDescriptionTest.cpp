#include "model/identities/parameter/ParameterIDTestSupport.h"
#include "model/support/XLogCapture.h"

#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"

#include <cstring>

using namespace HVParamTest;

namespace
{
    std::unique_ptr<XGenericProtocolDescription> xreadProtocol (const juce::String& xml, bool* result = nullptr)
    {
        auto element = XparseElement (xml);
        EXPECT_NE (element, nullptr) << xml;
        auto protocol = std::make_unique<XGenericProtocolDescription>();
        const bool ok = protocol->XloadXML (element.get());

        if (result != nullptr)
            *result = ok;

        return protocol;
    }

    juce::String xwrite (const XGenericProtocolDescription& protocol)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return protocol.XupdateXML (s); });
    }

    /** The written protocol as a whole element that reads back. */
    juce::String xelementOf (const XGenericProtocolDescription& protocol)
    {
        return "<DEFINITION" + xwrite (protocol) + "\n</DEFINITION>";
    }

    std::string xidsOf (const juce::Array<XGenericMessageDescription*>& messages)
    {
        juce::StringArray ids;

        for (auto* m : messages)
            ids.add (m == nullptr ? juce::String ("null") : juce::String (m->messageID));

        return ids.joinIntoString (" ").toStdString();
    }

    /** A protocol that uses every kind of child, in an order that makes the reader's passes matter. */
    const char* const C_fullProtocol =
        "<DEFINITION ID=\"2000500\" REMOTE_PORT=\"4352\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"1\""
        " START_BYTES=\"25\" STOP_BYTES=\"0d\" PROCESS_MESSAGE_ID_LIST=\"3\">"
        "<MSG ID=\"3\" NAME=\"Power reply\" DESC=\"Power state\" IN_OUT=\"1\" LOOKUP_TABLE=\"0\">"
        "  <FIELD ID=\"0\" FIELD_D_TYPE=\"30\" READ_TERM=\"TRUE\" TERM_BYTE=\"3d\" STRING_LOOKUP_TABLE=\"1\"/>"
        "  <FIELD ID=\"1\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\"/>"
        "  <PROCESS_PROXY KEY_FIELDS=\"0\" VALUE_FIELD=\"1\" CREATE_PROXY_IF_NEEDED=\"TRUE\"/>"
        "</MSG>"
        "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\" MSG_SEND_GAP=\"200\"/></TCP_START_MESSAGE>"
        "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\" PERIODIC_TIME=\"1000\"/></TCP_PERIODIC_MESSAGE>"
        "<STRING_TO_INT_TABLE TABLE_ID=\"1\"><ENTRY DSP_STR=\"POWR\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>"
        "<MSG ID=\"1\" NAME=\"Power\" DESC=\"Set power\">"
        "  <FIELD ID=\"0\" WIDTH=\"6\" FIELD_D_TYPE=\"30\" DEFINED_V=\"1POWR \"/>"
        "  <FIELD ID=\"1\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/>"
        "</MSG>"
        "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Command\" DEFAULT=\"POWR\"/>"
        "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"Projector\" DEFAULT=\"1\"/>"
        "<VALUE_TABLE TABLE_ID=\"0\"><ENTRY DSP=\"0\" UI=\"0\" DS=\"Off\"/><ENTRY DSP=\"1\" UI=\"1\" DS=\"On\"/></VALUE_TABLE>"
        "</DEFINITION>";
}

//==============================================================================
// Protocol attributes

TEST (GenericProtocolDescription, ConstructionAndReadingDefaults)
{
    XGenericProtocolDescription fresh;
    EXPECT_TRUE (fresh.tcpKeep);
    EXPECT_EQ (fresh.frameType, X_USE_IP_FRAME);
    EXPECT_EQ (fresh.lengthStart, -1);

    auto read = xreadProtocol ("<DEFINITION/>");
    EXPECT_FALSE (read->tcpKeep);
    EXPECT_EQ (read->frameType, 0);
    EXPECT_EQ (read->lengthStart, 0);
    EXPECT_EQ (read->transport, 0);

    // An empty protocol writes its attributes and the end of the start tag, nothing else.
    EXPECT_EQ (xwrite (*read), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"0\">");
}

TEST (GenericProtocolDescription, ByteLists)
{
    struct Case { const char* attribute; const char* bytes; };
    const Case cases[] = {
        { " START_BYTES=\"7e\"", "7e" }, { " START_BYTES=\"7E\"", "7e" }, { " START_BYTES=\"0x02\"", "02" },
        { " START_BYTES=\"0d 0a\"", "0d 0a" }, { " START_BYTES=\" 0d  0a \"", "0d 0a" }, { " START_BYTES=\"GG\"", "00" },
        { " START_BYTES=\"\"", "" }, { "", "" },
    };

    for (const auto& c : cases)
    {
        auto protocol = xreadProtocol (juce::String ("<DEFINITION") + c.attribute + "/>");
        EXPECT_EQ (XhexOf (protocol->startBytes), c.bytes) << c.attribute;
    }
}

TEST (GenericProtocolDescription, ByteAboveFFStopsTheReading)
{
    HVTest::XLogCapture log ("protocol-0d0a");
    bool ok = true;
    auto protocol = xreadProtocol ("<DEFINITION REMOTE_PORT=\"23\" TRANSPORT=\"1\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\""
                                   " QV_SPECIAL_HANDLE=\"TRUE\" START_BYTES=\"0d0a\" STOP_BYTES=\"0d\" FIXED_LENGTH=\"8\""
                                   " PROCESS_MESSAGE_ID_LIST=\"1\">"
                                   "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\"/><VALUE_TABLE TABLE_ID=\"0\"/>"
                                   "<MSG ID=\"1\" IN_OUT=\"1\"/><TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\"/></TCP_START_MESSAGE>"
                                   "</DEFINITION>", &ok);
    EXPECT_FALSE (ok);
    EXPECT_EQ (protocol->remotePort, 23);
    EXPECT_EQ (protocol->transport, 1);
    EXPECT_TRUE (protocol->tcpKeep);
    EXPECT_EQ (protocol->frameType, 2);
    EXPECT_TRUE (protocol->qvSpecialHandling);
    EXPECT_EQ (protocol->startBytes.getSize(), 0u);
    EXPECT_EQ (protocol->stopBytes.getSize(), 0u);
    EXPECT_EQ (protocol->fixedLength, 0);
    EXPECT_EQ (protocol->lengthStart, -1);
    EXPECT_TRUE (protocol->keyParamIDs.isEmpty());
    EXPECT_EQ (protocol->valueTables.size(), 0);
    EXPECT_EQ (protocol->messageTable.size(), 0);
    EXPECT_TRUE (protocol->processedMessages.isEmpty());
    EXPECT_TRUE (protocol->tcpStartMessages.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("START_BYTES holds a value above 0xFF (0d0a)"));

    // Failing on the stop bytes keeps the start bytes.
    auto late = xreadProtocol ("<DEFINITION START_BYTES=\"02\" STOP_BYTES=\"100\" LENGTH_SIZE=\"2\"><MSG ID=\"1\"/></DEFINITION>", &ok);
    EXPECT_FALSE (ok);
    EXPECT_EQ (XhexOf (late->startBytes), "02");
    EXPECT_EQ (late->lengthSize, 0);
    EXPECT_EQ (late->messageTable.size(), 0);
}

TEST (GenericProtocolDescription, OverlongByteListIsIgnored)
{
    HVTest::XLogCapture log ("protocol-long-bytes");
    const juce::String stop = "01 02 03 04 05 06 07 08 09 0a 0"; // 31 characters
    ASSERT_EQ (stop.length(), 31);
    auto protocol = xreadProtocol ("<DEFINITION FRAME_TYPE=\"2\" STOP_BYTES=\"" + stop + "\" START_BYTES=\"01 02 03 04 05 06 07 08 09 0a\">"
                                   "<MSG ID=\"1\"/></DEFINITION>");
    EXPECT_EQ (protocol->stopBytes.getSize(), 0u);
    EXPECT_EQ (protocol->startBytes.getSize(), 10u);
    EXPECT_EQ (protocol->messageTable.size(), 1);
    EXPECT_TRUE (log.XcontainsLine ("STOP_BYTES longer than 30 characters, ignored"));
}

TEST (GenericProtocolDescription, TransportDecidesWhichAttributesAreWritten)
{
    auto tcp = xreadProtocol ("<DEFINITION TRANSPORT=\"0\" LOCAL_UDP_PORT=\"5000\" UDP_SERVER_PORT=\"6000\" TCP_KEEP=\"true\"/>");
    EXPECT_FALSE (tcp->tcpKeep);
    EXPECT_EQ (tcp->localUDPPort, 5000);
    EXPECT_EQ (xwrite (*tcp), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"0\">");
    EXPECT_EQ (xreadProtocol (xelementOf (*tcp))->localUDPPort, 0);

    // A TCP protocol whose device reports to a UDP server of ours keeps that server.
    auto tcpWithServer = xreadProtocol ("<DEFINITION TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" LOCAL_UDP_PORT=\"5000\""
                                        " UDP_SERVER_PORT=\"10008\" NEED_UDP_SERVER=\"TRUE\"/>");
    EXPECT_EQ (xwrite (*tcpWithServer), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" UDP_SERVER_PORT=\"10008\""
                                        " NEED_UDP_SERVER=\"TRUE\" FRAME_TYPE=\"0\">");
    auto reread = xreadProtocol (xelementOf (*tcpWithServer));
    EXPECT_TRUE (reread->needUDPServer);
    EXPECT_EQ (reread->udpServerPort, 10008);
    EXPECT_EQ (reread->localUDPPort, 0);

    auto udp = xreadProtocol ("<DEFINITION REMOTE_PORT=\"52381\" TRANSPORT=\"7\" LOCAL_UDP_PORT=\"5000\" UDP_SERVER_PORT=\"0\""
                              " NEED_UDP_SERVER=\"TRUE\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"4\"/>");
    EXPECT_EQ (xwrite (*udp), " REMOTE_PORT=\"52381\" TRANSPORT=\"7\" LOCAL_UDP_PORT=\"5000\" UDP_SERVER_PORT=\"0\""
                              " NEED_UDP_SERVER=\"TRUE\" FRAME_TYPE=\"4\">");
}

TEST (GenericProtocolDescription, FrameSettingsSurviveASave)
{
    auto stopOnly = xreadProtocol ("<DEFINITION FRAME_TYPE=\"2\" START_BYTES=\"02\" STOP_BYTES=\"0d 0a\"/>");
    EXPECT_EQ (xwrite (*stopOnly), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d 0a\">");

    auto startStop = xreadProtocol ("<DEFINITION FRAME_TYPE=\"1\" STOP_BYTES=\"0d\"/>");
    EXPECT_EQ (xwrite (*startStop), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"1\" START_BYTES=\"\" STOP_BYTES=\"0d\">");

    // Length framing keeps its settings and, for type 6, its start and stop bytes.
    auto length = xreadProtocol ("<DEFINITION FRAME_TYPE=\"6\" START_BYTES=\"fe\" STOP_BYTES=\"ff\" FIXED_LENGTH=\"12\""
                                 " LENGTH_SIZE=\"2\" LENGTH_START=\"-1\"/>");
    const auto written = xwrite (*length);
    EXPECT_EQ (written, " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"6\" START_BYTES=\"fe\" STOP_BYTES=\"ff\""
                        " FIXED_LENGTH=\"12\" LENGTH_SIZE=\"2\" LENGTH_START=\"-1\">");
    auto reread = xreadProtocol (xelementOf (*length));
    EXPECT_EQ (reread->fixedLength, 12);
    EXPECT_EQ (reread->lengthSize, 2);
    EXPECT_EQ (reread->lengthStart, -1);
    EXPECT_EQ (XhexOf (reread->startBytes), "fe");
    EXPECT_EQ (XhexOf (reread->stopBytes), "ff");

    auto fixed = xreadProtocol ("<DEFINITION FRAME_TYPE=\"3\" FIXED_LENGTH=\"7\" START_BYTES=\"01\"/>");
    EXPECT_EQ (xwrite (*fixed), " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"3\" FIXED_LENGTH=\"7\">");
}

//==============================================================================
// Children

TEST (GenericProtocolDescription, DuplicateAndMissingIDsAreLoggedAndTheFirstWins)
{
    HVTest::XLogCapture log ("protocol-duplicates");
    auto protocol = xreadProtocol ("<DEFINITION>"
                                   "<VALUE_TABLE TABLE_ID=\"0\"><ENTRY DSP=\"1\" UI=\"1\" DS=\"first\"/></VALUE_TABLE>"
                                   "<VALUE_TABLE TABLE_ID=\"0\"><ENTRY DSP=\"1\" UI=\"1\" DS=\"second\"/></VALUE_TABLE>"
                                   "<VALUE_TABLE/><VALUE_TABLE TABLE_ID=\"-3\"/>"
                                   "<STRING_TO_INT_TABLE TABLE_ID=\"2\"><ENTRY DSP_STR=\"A\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>"
                                   "<STRING_TO_INT_TABLE TABLE_ID=\"2\"/><STRING_TO_INT_TABLE/>"
                                   "<MSG ID=\"5\" NAME=\"first\"/><MSG ID=\"5\" NAME=\"second\"/><MSG ID=\"0\"/><MSG/><MSG ID=\"-2\"/>"
                                   "</DEFINITION>");
    ASSERT_EQ (protocol->valueTables.size(), 1);
    EXPECT_EQ (protocol->XgetValueTable (0)->XgetDisplayTextFromUIValue (1), "first");
    ASSERT_EQ (protocol->stringTables.size(), 1);
    EXPECT_EQ (protocol->XgetStringTable (2)->XgetNumOfEntries(), 1);
    ASSERT_EQ (protocol->messageTable.size(), 1);
    EXPECT_EQ (protocol->XgetMessage (5)->name, "first");

    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate value lookup table ID :0"), 1);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate value lookup table ID :-1"), 1);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate value lookup table ID :-3"), 1);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate string lookup table ID :2"), 1);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate string lookup table ID :-1"), 1);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate message ID :5"), 1);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate message ID :0"), 2);
    EXPECT_EQ (log.Xcount ("XGenericProtocolDescription->XloadXML: Duplicate message ID :-2"), 1);
}

TEST (GenericProtocolDescription, ReferencesResolveWhereverTheTargetsStand)
{
    auto protocol = xreadProtocol (C_fullProtocol);
    auto* reply = protocol->XgetMessage (3);
    ASSERT_NE (reply, nullptr);
    EXPECT_EQ (reply->fields[0]->stringLookupTable, protocol->XgetStringTable (1));

    auto missing = xreadProtocol ("<DEFINITION><MSG ID=\"1\"><FIELD FIELD_D_TYPE=\"30\" STRING_LOOKUP_TABLE=\"4\"/></MSG></DEFINITION>");
    EXPECT_EQ (missing->XgetMessage (1)->fields[0]->stringLookupTable, nullptr);
    EXPECT_TRUE (xwrite (*missing).contains ("STRING_LOOKUP_TABLE=\"4\""));

    ASSERT_EQ (protocol->tcpStartMessages.size(), 1);
    EXPECT_EQ (protocol->tcpStartMessages[0]->message, protocol->XgetMessage (1));
}

TEST (GenericProtocolDescription, ProcessedMessagesKeepTheListedOrder)
{
    const juce::String messages = "<MSG ID=\"8\" IN_OUT=\"1\"/><MSG ID=\"12\" IN_OUT=\"1\"/></DEFINITION>";
    EXPECT_EQ (xidsOf (xreadProtocol ("<DEFINITION PROCESS_MESSAGE_ID_LIST=\"12 8 10\">" + messages)->processedMessages), "12 8");
    EXPECT_EQ (xidsOf (xreadProtocol ("<DEFINITION PROCESS_MESSAGE_ID_LIST=\"12 8 12\">" + messages)->processedMessages), "12 8 12");
    EXPECT_EQ (xidsOf (xreadProtocol ("<DEFINITION PROCESS_MESSAGE_ID_LIST=\"12\t\t8\">" + messages)->processedMessages), "12 8");
    EXPECT_EQ (xidsOf (xreadProtocol ("<DEFINITION PROCESS_MESSAGE_ID_LIST=\"8\"/>")->processedMessages), "");
}

TEST (GenericProtocolDescription, ProcessedListIsWrittenFromTheIncomingMessages)
{
    auto protocol = xreadProtocol ("<DEFINITION PROCESS_MESSAGE_ID_LIST=\"3\"><MSG ID=\"7\" IN_OUT=\"1\"/><MSG ID=\"4\"/>"
                                   "<MSG ID=\"5\" IN_OUT=\"1\"/><MSG ID=\"3\" IN_OUT=\"1\"/></DEFINITION>");
    EXPECT_TRUE (xwrite (*protocol).contains (" PROCESS_MESSAGE_ID_LIST=\"3 5 7\">"));

    auto outgoingOnly = xreadProtocol ("<DEFINITION PROCESS_MESSAGE_ID_LIST=\"4\"><MSG ID=\"4\"/></DEFINITION>");
    EXPECT_FALSE (xwrite (*outgoingOnly).contains ("PROCESS_MESSAGE_ID_LIST"));
}

TEST (GenericProtocolDescription, OutgoingListsTakeEveryChild)
{
    auto protocol = xreadProtocol ("<DEFINITION><MSG ID=\"1\"/>"
                                   "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\" MSG_SEND_GAP=\"50\"/><LOGIN MESSAGE_ID=\"9\"/></TCP_START_MESSAGE>"
                                   "<tcp_start_message><X MESSAGE_ID=\"1\"/></tcp_start_message>"
                                   "<UDP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\" PERIODIC_TIME=\"300\"/></UDP_PERIODIC_MESSAGE>"
                                   "</DEFINITION>");
    ASSERT_EQ (protocol->tcpStartMessages.size(), 3);
    EXPECT_EQ (protocol->tcpStartMessages[1]->message, nullptr);
    EXPECT_EQ (protocol->tcpPeriodicMessages.size(), 0);
    EXPECT_EQ (protocol->udpPeriodicMessages.size(), 1);

    EXPECT_EQ (xwrite (*protocol),
               " REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"0\">"
               "\n<TCP_START_MESSAGE>"
               "\n<OUT_MESSAGE MESSAGE_ID=\"1\" MSG_SEND_GAP=\"50\"></OUT_MESSAGE>"
               "\n<OUT_MESSAGE MESSAGE_ID=\"9\"></OUT_MESSAGE>"
               "\n<OUT_MESSAGE MESSAGE_ID=\"1\"></OUT_MESSAGE>"
               "\n</TCP_START_MESSAGE>"
               "\n<UDP_PERIODIC_MESSAGE>"
               "\n<OUT_MESSAGE MESSAGE_ID=\"1\" PERIODIC_TIME=\"300\"></OUT_MESSAGE>"
               "\n</UDP_PERIODIC_MESSAGE>"
               "\n<MSG ID=\"1\" NAME=\"\" DESC=\"\" IN_OUT=\"0\">"
               "\n</MSG>");
}

TEST (GenericProtocolDescription, MessagesAreWrittenInTableOrder)
{
    juce::String xml = "<DEFINITION>";

    for (int id = 100; id <= 111; ++id)
        xml << "<MSG ID=\"" << id << "\"/>";

    auto protocol = xreadProtocol (xml + "</DEFINITION>");
    const auto written = xwrite (*protocol);

    // 101 slots: 101 to 111 land in slots 0 to 10, 100 in the last slot.
    juce::StringArray order;

    for (int i = written.indexOf ("<MSG ID=\""); i >= 0; i = written.indexOf (i + 1, "<MSG ID=\""))
        order.add (written.substring (i + 9, written.indexOfChar (i + 9, '"')));

    EXPECT_EQ (order.joinIntoString (" "), "101 102 103 104 105 106 107 108 109 110 111 100");
}

TEST (GenericProtocolDescription, FullProtocolRoundTrip)
{
    auto protocol = xreadProtocol (C_fullProtocol);
    const auto written = xwrite (*protocol);
    EXPECT_EQ (written,
               " REMOTE_PORT=\"4352\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"1\" START_BYTES=\"25\" STOP_BYTES=\"0d\""
               " PROCESS_MESSAGE_ID_LIST=\"3\">"
               "\n<TCP_START_MESSAGE>\n<OUT_MESSAGE MESSAGE_ID=\"1\" MSG_SEND_GAP=\"200\"></OUT_MESSAGE>\n</TCP_START_MESSAGE>"
               "\n<TCP_PERIODIC_MESSAGE>\n<OUT_MESSAGE MESSAGE_ID=\"1\" PERIODIC_TIME=\"1000\"></OUT_MESSAGE>\n</TCP_PERIODIC_MESSAGE>"
               "\n<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Command\" DEFAULT=\"POWR\"></KEY_PARAM_ID>"
               "\n<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"Projector\" DEFAULT=\"1\"></DEVICE_PARAM_ID>"
               "\n<VALUE_TABLE TABLE_ID=\"0\">\n<ENTRY DSP=\"0\" UI=\"0\" DS=\"Off\"></ENTRY>\n<ENTRY DSP=\"1\" UI=\"1\" DS=\"On\"></ENTRY>\n</VALUE_TABLE>"
               "\n<STRING_TO_INT_TABLE TABLE_ID=\"1\">\n<ENTRY DSP_STR=\"POWR\" DSP_INT=\"1\"></ENTRY>\n</STRING_TO_INT_TABLE>"
               "\n<MSG ID=\"1\" NAME=\"Power\" DESC=\"Set power\" IN_OUT=\"0\">"
               "\n<FIELD ID=\"0\" WIDTH=\"6\" FIELD_D_TYPE=\"30\" DEFINED_V=\"1POWR \"></FIELD>"
               "\n<FIELD ID=\"1\" IS_VALUE=\"TRUE\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\" FIELD_D_TYPE=\"35\"></FIELD>"
               "\n</MSG>"
               "\n<MSG ID=\"3\" NAME=\"Power reply\" DESC=\"Power state\" LOOKUP_TABLE=\"0\" IN_OUT=\"1\">"
               "\n<FIELD ID=\"0\" READ_TERM=\"TRUE\" TERM_BYTE=\"3d\" FIELD_D_TYPE=\"30\" STRING_LOOKUP_TABLE=\"1\"></FIELD>"
               "\n<FIELD ID=\"1\" IS_VALUE=\"TRUE\" TERM_BYTE=\"00\" FIELD_D_TYPE=\"35\"></FIELD>"
               "\n<PROCESS_PROXY ID=\"2\" KEY_FIELDS=\"0\" VALUE_FIELD=\"1\" CREATE_PROXY_IF_NEEDED=\"TRUE\"></PROCESS_PROXY>"
               "\n</MSG>");

    EXPECT_EQ (xwrite (*xreadProtocol (xelementOf (*protocol))), written);
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return protocol->XupdateXML (s); });
}

TEST (GenericProtocolDescription, CopyOwnsEverythingAndWritesTheSame)
{
    auto original = xreadProtocol (juce::String (C_fullProtocol).replace ("<DEFINITION ", "<DEFINITION QV_SPECIAL_HANDLE=\"TRUE\" "));
    XGenericProtocolDescription copy;
    copy.XcopyFrom (*original);

    EXPECT_EQ (xwrite (copy), xwrite (*original));
    EXPECT_TRUE (copy.qvSpecialHandling);
    ASSERT_NE (copy.XgetValueTable (0), nullptr);
    EXPECT_NE (copy.XgetValueTable (0), original->XgetValueTable (0));
    EXPECT_EQ (copy.XgetValueTable (0)->XgetDisplayTextFromUIValue (1), "On");
    EXPECT_EQ (xidsOf (copy.processedMessages), "3");
    EXPECT_EQ (copy.processedMessages[0], copy.XgetMessage (3));
    EXPECT_EQ (copy.tcpStartMessages[0]->message, copy.XgetMessage (1));
    EXPECT_EQ (copy.XgetMessage (3)->fields[0]->stringLookupTable, copy.XgetStringTable (1));

    // Copying again replaces, and the original can go first.
    copy.XcopyFrom (*original);
    original.reset();
    EXPECT_EQ (copy.messageTable.size(), 2);
    EXPECT_EQ (copy.processedMessages[0], copy.XgetMessage (3));

    copy.xcleanup();
    EXPECT_TRUE (copy.processedMessages.isEmpty());
    EXPECT_EQ (copy.messageTable.size(), 0);
    EXPECT_EQ (copy.remotePort, 4352);
}

//==============================================================================
// Parameter-ID descriptions and identities

TEST (GenericParameterIDDescription, ListsKeepDocumentOrderAndDropMissingIDs)
{
    HVTest::XLogCapture log ("param-id");
    auto protocol = xreadProtocol ("<DEFINITION>"
                                   "<KEY_PARAM_ID ID=\"3\" PARAM_ID_D_TYPE=\"2\" NAME=\"Input/Output\" DEFAULT=\"1\"/>"
                                   "<KEY_PARAM_ID PARAM_ID_D_TYPE=\"2\" NAME=\"dropped\"/>"
                                   "<key_param_id ID=\"3\" NAME=\"A &quot;B&quot; &amp; C\"/>"
                                   "<KEY_PARAM_ID ID=\"-1\"/>"
                                   "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" DEFAULT=\"x\"/>"
                                   "</DEFINITION>");
    ASSERT_EQ (protocol->keyParamIDs.size(), 2);
    EXPECT_EQ (protocol->keyParamIDs[0]->name, "Input/Output");
    EXPECT_EQ (protocol->keyParamIDs[1]->dataType, 0);
    EXPECT_EQ (protocol->deviceParamIDs.size(), 1);
    EXPECT_TRUE (log.XgetText().isEmpty());

    const auto written = xwrite (*protocol);
    EXPECT_TRUE (written.contains ("\n<KEY_PARAM_ID ID=\"3\" PARAM_ID_D_TYPE=\"2\" NAME=\"Input/Output\" DEFAULT=\"1\"></KEY_PARAM_ID>"
                                   "\n<KEY_PARAM_ID ID=\"3\" PARAM_ID_D_TYPE=\"0\" NAME=\"A &quot;B&quot; &amp; C\" DEFAULT=\"\"></KEY_PARAM_ID>"
                                   "\n<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"\" DEFAULT=\"x\"></DEVICE_PARAM_ID>"));
    EXPECT_EQ (xreadProtocol (xelementOf (*protocol))->keyParamIDs[1]->name, "A \"B\" & C");

    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return protocol->keyParamIDs[0]->XupdateXML (s, "KEY_PARAM_ID"); });
}

TEST (GenericParameterIDDescription, DefaultsBecomeTypedKeyAttributes)
{
    struct Case { int type; const char* text; int code; const char* bytes; };

    // Values in the host's (little-endian) byte order.
    const Case cases[] = {
        { 1, "20 20 20 20", 1, "20 20 20 20" }, { 1, "20  20 20 20", 1, "20 00 20 20 20" }, { 1, "", 1, "00" },
        { 1, "1ff", 1, "ff" }, { 2, "300", 2, "2c" }, { 6, "-1", 6, "ff" }, { 3, "70000", 3, "70 11" },
        { 4, "4294967295", 4, "ff ff ff ff" }, { 7, "-2", 7, "fe ff" }, { 8, "12x", 8, "0c 00 00 00" },
        { 9, "-1", 9, "ff ff ff ff ff ff ff ff" }, { 5, "1", 5, "01 00 00 00 00 00 00 00" },
        { 11, "1", 11, "01" }, { 11, "2", 11, "00" }, { 11, "TRUE", 11, "00" }, { 11, "", 11, "00" },
        { 12, "Ch 1", 12, "43 68 20 31" }, { 13, "1.5", 13, "00 00 c0 3f" }, { 10, "", 10, "00 00 00 00 00 00 00 00" },
    };

    for (const auto& c : cases)
    {
        XGenericParameterIDDescription description;
        description.parameterID = 0;
        description.dataType = c.type;
        description.defaultValue = c.text;

        XDSPGenericParameterID identity;
        description.XappendKeyAttribute (identity);
        ASSERT_EQ (identity.XgetNumOfKeyAttr(), 1) << c.type << " " << c.text;
        EXPECT_EQ (identity.XgetKeyAttrType (0), c.code);
        const juce::MemoryBlock bytes (identity.XgetKeyAttrData (0), identity.XgetKeyAttrLength (0));
        EXPECT_EQ (XhexOf (bytes), c.bytes) << c.type << " " << c.text;

        XDSPGenericParameterID device;
        description.XappendDeviceAttribute (device);
        ASSERT_EQ (device.XgetNumOfDeviceAttr(), 1);
        EXPECT_EQ (device.XgetDeviceAttrType (0), c.code);
        EXPECT_EQ (XhexOf (juce::MemoryBlock (device.XgetDeviceAttrData (0), device.XgetDeviceAttrLength (0))), c.bytes);
    }
}

TEST (GenericParameterIDDescription, ProtocolRebuildsBothAttributeLists)
{
    auto protocol = xreadProtocol ("<DEFINITION>"
                                   "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"5\"/>"
                                   "<KEY_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"0\" DEFAULT=\"9\"/>"
                                   "<KEY_PARAM_ID ID=\"2\" PARAM_ID_D_TYPE=\"3\" DEFAULT=\"7\"/>"
                                   "<KEY_PARAM_ID ID=\"3\" PARAM_ID_D_TYPE=\"14\" DEFAULT=\"7\"/>"
                                   "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"1\" DEFAULT=\"81\"/>"
                                   "</DEFINITION>");
    XDSPGenericParameterID identity;
    identity.XaddKeyAttr ("stale");
    identity.XaddDeviceAttr ((juce::uint8) 1);
    identity.XaddDeviceAttr ((juce::uint8) 2);

    for (int run = 0; run < 2; ++run)
    {
        protocol->XinitializeParameterIDData (&identity);
        ASSERT_EQ (identity.XgetNumOfKeyAttr(), 2);
        EXPECT_EQ (identity.XgetKeyAttrType (0), X_UINT8);
        EXPECT_EQ (identity.XgetKeyAttrType (1), X_UINT16);
        ASSERT_EQ (identity.XgetNumOfDeviceAttr(), 1);
        EXPECT_EQ (identity.XgetDeviceAttrType (0), X_BINARY);
        EXPECT_EQ (*identity.XgetDeviceAttrData (0), 0x81);
    }

    auto withoutKeys = xreadProtocol ("<DEFINITION><DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" DEFAULT=\"-4\"/></DEFINITION>");
    withoutKeys->XinitializeParameterIDData (&identity);
    EXPECT_EQ (identity.XgetNumOfKeyAttr(), 0);
    EXPECT_EQ (identity.XgetNumOfDeviceAttr(), 1);

    XDeviceGenericParameterID deviceOnly;
    protocol->XinitializeDeviceParameterIDData (&deviceOnly);
    EXPECT_EQ (deviceOnly.XgetNumOfDeviceAttr(), 1);

    protocol->XinitializeParameterIDData (nullptr);
    protocol->XinitializeDeviceParameterIDData (nullptr);
}
