#include "model/identities/parameter/ParameterIDTestSupport.h"

#include "network/protocols/generic/XGenericMessageDescription.h"
#include "network/protocols/generic/XGenericOutgoingMessageDescription.h"

using namespace HVParamTest;

namespace
{
    std::unique_ptr<XGenericMessageDescription> xreadMessage (const juce::String& xml)
    {
        auto element = XparseElement (xml);
        EXPECT_NE (element, nullptr) << xml;
        auto message = std::make_unique<XGenericMessageDescription>();
        message->XloadXML (element.get());
        return message;
    }

    std::unique_ptr<XGenericProxyParamDescription> xreadProxy (const juce::String& xml, int position = 0)
    {
        auto element = XparseElement (xml);
        EXPECT_NE (element, nullptr) << xml;
        auto proxy = std::make_unique<XGenericProxyParamDescription>();
        proxy->XloadXML (element.get(), position);
        return proxy;
    }

    template <typename Description>
    juce::String xwrite (const Description& description)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return description.XupdateXML (s); });
    }

    std::string xintsOf (const juce::Array<int>& values)
    {
        juce::StringArray texts;

        for (auto v : values)
            texts.add (juce::String (v));

        return texts.joinIntoString (",").toStdString();
    }
}

//==============================================================================
// Messages

TEST (GenericMessageDescription, LookupTableIsWrittenOnlyWhenItNamesOne)
{
    auto none = xreadMessage ("<MSG ID=\"4\"/>");
    EXPECT_EQ (none->lookupTableID, -1);
    EXPECT_EQ (none->direction, 0);
    EXPECT_EQ (xwrite (*none), "\n<MSG ID=\"4\" NAME=\"\" DESC=\"\" IN_OUT=\"0\">\n</MSG>");

    auto zero = xreadMessage ("<MSG ID=\"4\" NAME=\"Power &amp; &lt;on&gt;\" DESC=\"Set power\" LOOKUP_TABLE=\"0\" IN_OUT=\"1\"/>");
    EXPECT_EQ (zero->name, "Power & <on>");
    EXPECT_EQ (xwrite (*zero), "\n<MSG ID=\"4\" NAME=\"Power &amp; &lt;on&gt;\" DESC=\"Set power\" LOOKUP_TABLE=\"0\" IN_OUT=\"1\">\n</MSG>");
}

TEST (GenericMessageDescription, FieldsComeBeforeProcessProxiesWhateverTheOrder)
{
    auto message = xreadMessage ("<MSG ID=\"2\" IN_OUT=\"1\">"
                                 "<FIELD ID=\"0\" WIDTH=\"1\" FIELD_D_TYPE=\"0\" DEFINED_V=\"25\"/>"
                                 "<PROCESS_PROXY ID=\"9\" KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/>"
                                 "<Field ID=\"1\" FIELD_D_TYPE=\"10\"/>"
                                 "<OTHER/>"
                                 "<FIELD ID=\"2\" FIELD_D_TYPE=\"10\"/>"
                                 "</MSG>");
    ASSERT_EQ (message->fields.size(), 3);
    ASSERT_EQ (message->processProxies.size(), 1);
    EXPECT_EQ (message->processProxies[0]->proxyID, 1);   // its position among all children

    EXPECT_EQ (xwrite (*message),
               "\n<MSG ID=\"2\" NAME=\"\" DESC=\"\" IN_OUT=\"1\">"
               "\n<FIELD ID=\"0\" WIDTH=\"1\" FIELD_D_TYPE=\"0\" DEFINED_V=\"25\"></FIELD>"
               "\n<FIELD ID=\"1\" FIELD_D_TYPE=\"10\"></FIELD>"
               "\n<FIELD ID=\"2\" FIELD_D_TYPE=\"10\"></FIELD>"
               "\n<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"></PROCESS_PROXY>"
               "\n</MSG>");

    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return message->XupdateXML (s); });
}

TEST (GenericMessageDescription, DynamicProxyFieldsFollowTheProxyFlags)
{
    auto message = xreadMessage ("<MSG ID=\"1\"><FIELD FIELD_D_TYPE=\"10\"/><FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\"/>"
                                 "<FIELD FIELD_D_TYPE=\"10\"/><FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\"/></MSG>");
    ASSERT_EQ (message->dynamicProxyFields.size(), 2);
    EXPECT_EQ (message->dynamicProxyFields[0], message->fields[1]);
    EXPECT_EQ (message->dynamicProxyFields[1], message->fields[3]);

    message->xcleanup();
    EXPECT_TRUE (message->fields.isEmpty());
    EXPECT_TRUE (message->dynamicProxyFields.isEmpty());
    EXPECT_EQ (message->messageID, 1);

    auto* field = message->xcreateField();
    EXPECT_EQ (field->width, 1);
    EXPECT_TRUE (field->isFixedWidth);
    EXPECT_EQ (field->dataType, X_FIELD_UNKNOW_TYPE);
    field->isProxy = true;
    message->xregenerateDynamicProxyFieldList();
    EXPECT_EQ (message->dynamicProxyFields.size(), 1);
}

TEST (GenericMessageDescription, CopyIsDeepAndWritesTheSame)
{
    auto original = xreadMessage ("<MSG ID=\"7\" NAME=\"n\" DESC=\"d\" LOOKUP_TABLE=\"2\" IN_OUT=\"1\">"
                                  "<FIELD ID=\"0\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"30\" STRING_LOOKUP_TABLE=\"1\" DEFINED_V=\"x\"/>"
                                  "<PROCESS_PROXY KEY_FIELDS=\"0 -1\" VALUE_FIELD=\"0\" VALUE_BIT_MASK=\"0f\">"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"01 02\"/></PROCESS_PROXY></MSG>");
    XGenericMessageDescription copy;
    copy.XcopyFrom (*original);
    EXPECT_EQ (xwrite (copy), xwrite (*original));
    ASSERT_EQ (copy.dynamicProxyFields.size(), 1);
    EXPECT_EQ (copy.dynamicProxyFields[0], copy.fields[0]);
    EXPECT_NE (copy.fields[0], original->fields[0]);
}

//==============================================================================
// Process proxies

TEST (GenericProxyParamDescription, KeyFieldsKeepEmptyPiecesAsZero)
{
    EXPECT_EQ (xintsOf (xreadProxy ("<PROCESS_PROXY KEY_FIELDS=\"1 -1 7 3 5\"/>")->keyFields), "1,-1,7,3,5");
    EXPECT_EQ (xintsOf (xreadProxy ("<PROCESS_PROXY KEY_FIELDS=\"1 2 \"/>")->keyFields), "1,2,0");
    EXPECT_EQ (xintsOf (xreadProxy ("<PROCESS_PROXY KEY_FIELDS=\"\"/>")->keyFields), "");
    EXPECT_EQ (xintsOf (xreadProxy ("<PROCESS_PROXY/>")->keyFields), "");
    EXPECT_EQ (xreadProxy ("<PROCESS_PROXY/>")->valueField, -1);
}

TEST (GenericProxyParamDescription, HardcodedValues)
{
    auto proxy = xreadProxy ("<PROCESS_PROXY KEY_FIELDS=\"-1\" VALUE_FIELD=\"4\">"
                             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"Track\" VALUE_WIDTH=\"99\"/>"
                             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"20 20 20 20\"/>"
                             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"1FF\"/>"
                             "<hardcode_param_id PARAM_KEY_NUM=\"3\" HARDCODED_VALUE=\"20  20\"/>"
                             "<HARDCODE_PARAM_ID FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"01\"/>"
                             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"4\" FIELD_D_TYPE=\"30\"/>"
                             "</PROCESS_PROXY>");
    ASSERT_EQ (proxy->XgetNumHardcodedEntries(), 4);
    EXPECT_EQ (proxy->hardcodedValues[0].toString(), "Track");
    EXPECT_EQ (proxy->hardcodedWidths[0], 5);
    EXPECT_EQ (XhexOf (proxy->hardcodedValues[1]), "20 20 20 20");
    EXPECT_EQ (XhexOf (proxy->hardcodedValues[2]), "ff");
    EXPECT_EQ (XhexOf (proxy->hardcodedValues[3]), "20 00 20");
    EXPECT_EQ (proxy->hardcodedDataTypes[3], X_FIELD_UNKNOW_TYPE);

    EXPECT_EQ (xwrite (*proxy),
               "\n<PROCESS_PROXY ID=\"0\" KEY_FIELDS=\"-1\" VALUE_FIELD=\"4\">"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"Track\" VALUE_WIDTH=\"5\"></HARDCODE_PARAM_ID>"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"20 20 20 20\" VALUE_WIDTH=\"4\"></HARDCODE_PARAM_ID>"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"ff\" VALUE_WIDTH=\"1\"></HARDCODE_PARAM_ID>"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"1000\" HARDCODED_VALUE=\"20 00 20\" VALUE_WIDTH=\"3\"></HARDCODE_PARAM_ID>"
               "\n</PROCESS_PROXY>");

    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return proxy->XupdateXML (s); });
}

TEST (GenericProxyParamDescription, MaskShiftAndFlag)
{
    auto proxy = xreadProxy ("<PROCESS_PROXY ID=\"77\" KEY_FIELDS=\"0\" VALUE_FIELD=\"1\" VALUE_BIT_MASK=\"0x04\""
                             " VALUE_BIT_SHIFT=\"2\" CREATE_PROXY_IF_NEEDED=\"TRUE\"/>", 3);
    EXPECT_EQ (proxy->proxyID, 3);
    EXPECT_EQ (proxy->valueBitMask, 0x04);
    EXPECT_EQ (proxy->valueBitShift, 2);
    EXPECT_TRUE (proxy->createProxyIfNeeded);
    EXPECT_EQ (xwrite (*proxy), "\n<PROCESS_PROXY ID=\"3\" KEY_FIELDS=\"0\" VALUE_FIELD=\"1\" VALUE_BIT_MASK=\"0x04\""
                                " VALUE_BIT_SHIFT=\"2\" CREATE_PROXY_IF_NEEDED=\"TRUE\"></PROCESS_PROXY>");

    EXPECT_EQ (xreadProxy ("<PROCESS_PROXY VALUE_BIT_MASK=\"0F\"/>")->valueBitMask, 15);
    EXPECT_FALSE (xreadProxy ("<PROCESS_PROXY CREATE_PROXY_IF_NEEDED=\"true\"/>")->createProxyIfNeeded);

    // A shift without a mask has no effect but is kept.
    auto shiftOnly = xreadProxy ("<PROCESS_PROXY KEY_FIELDS=\"\" VALUE_FIELD=\"0\" VALUE_BIT_SHIFT=\"5\"/>", 300);
    EXPECT_EQ (shiftOnly->proxyID, 44);
    EXPECT_EQ (xwrite (*shiftOnly), "\n<PROCESS_PROXY ID=\"44\" KEY_FIELDS=\"\" VALUE_FIELD=\"0\" VALUE_BIT_SHIFT=\"5\"></PROCESS_PROXY>");
}

//==============================================================================
// Outgoing messages

TEST (GenericOutgoingMessageDescription, WritesOnlyTheGivenTimes)
{
    auto element = XparseElement ("<WHATEVER MESSAGE_ID=\"5\" MSG_SEND_GAP=\"50\" PERIODIC_TIME=\"-1\"/>");
    XGenericOutgoingMessageDescription entry;
    entry.XloadXML (element.get());
    EXPECT_EQ (entry.messageID, 5);
    EXPECT_EQ (entry.periodicTime, -1);
    EXPECT_EQ (entry.startOffset, -1);
    EXPECT_EQ (entry.sendGap, 50);
    EXPECT_EQ (xwrite (entry), "\n<OUT_MESSAGE MESSAGE_ID=\"5\" MSG_SEND_GAP=\"50\"></OUT_MESSAGE>");

    auto all = XparseElement ("<OUT_MESSAGE MSG_START_OFFSET=\"2000\" MSG_SEND_GAP=\"0\" PERIODIC_TIME=\"1000\" MESSAGE_ID=\"x\"/>");
    XGenericOutgoingMessageDescription full;
    full.XloadXML (all.get());
    EXPECT_EQ (xwrite (full), "\n<OUT_MESSAGE MESSAGE_ID=\"0\" PERIODIC_TIME=\"1000\" MSG_SEND_GAP=\"0\" MSG_START_OFFSET=\"2000\"></OUT_MESSAGE>");

    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return full.XupdateXML (s); });
}
