#include "model/identities/parameter/ParameterIDTestSupport.h"
#include "model/support/XLogCapture.h"

#include "network/protocols/generic/XGenericFieldDescription.h"

#include <cstring>

using namespace HVParamTest;

namespace
{
    std::unique_ptr<XGenericFieldDescription> xreadField (const juce::String& xml)
    {
        auto element = XparseElement (xml);
        EXPECT_NE (element, nullptr) << xml;
        auto field = std::make_unique<XGenericFieldDescription>();
        field->XloadXML (element.get());
        return field;
    }

    juce::String xwrite (const XGenericFieldDescription& field)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return field.XupdateXML (s); });
    }

    template <typename ValueType>
    ValueType xvalueOf (const juce::MemoryBlock& bytes)
    {
        ValueType value {};
        EXPECT_EQ (bytes.getSize(), sizeof (ValueType));
        std::memcpy (&value, bytes.getData(), juce::jmin (bytes.getSize(), sizeof (ValueType)));
        return value;
    }
}

TEST (GenericFieldDescription, BinaryFieldWritesExactlyItsFourAttributes)
{
    auto field = xreadField ("<FIELD ID=\"2\" WIDTH=\"1\" FIELD_D_TYPE=\"0\" DEFINED_V=\"08\"/>");
    EXPECT_TRUE (field->hasDefinedValue);
    EXPECT_TRUE (field->isFixedWidth);
    EXPECT_EQ (XhexOf (field->definedValue), "08");
    EXPECT_EQ (xwrite (*field), "\n<FIELD ID=\"2\" WIDTH=\"1\" FIELD_D_TYPE=\"0\" DEFINED_V=\"08\"></FIELD>");
}

TEST (GenericFieldDescription, ReadingDefaults)
{
    auto field = xreadField ("<FIELD/>");
    EXPECT_EQ (field->fieldNumber, 0);
    EXPECT_EQ (field->paramNum, -1);
    EXPECT_EQ (field->width, -1);
    EXPECT_FALSE (field->isFixedWidth);
    EXPECT_EQ (field->dataType, X_FIELD_UNKNOW_TYPE);
    EXPECT_EQ (field->checksumKind, 0);
    EXPECT_EQ (field->stringLookupTableID, -1);
    EXPECT_EQ (field->terminatorByte, 0);
    EXPECT_FALSE (field->hasDefinedValue);
    EXPECT_EQ (field->proxy, nullptr);
    EXPECT_EQ (xwrite (*field), "\n<FIELD ID=\"0\" FIELD_D_TYPE=\"1000\"></FIELD>");
}

TEST (GenericFieldDescription, TerminatorAttributesOnlyForVariableWidthText)
{
    auto variable = xreadField ("<FIELD ID=\"1\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" READ_TERM=\"TRUE\" TERM_BYTE=\"0D\"/>");
    EXPECT_EQ (variable->terminatorByte, 0x0D);
    EXPECT_EQ (xwrite (*variable), "\n<FIELD ID=\"1\" WRITE_TERM=\"TRUE\" READ_TERM=\"TRUE\" TERM_BYTE=\"0d\" FIELD_D_TYPE=\"30\"></FIELD>");

    auto withoutFlags = xreadField ("<FIELD ID=\"1\" FIELD_D_TYPE=\"35\"/>");
    EXPECT_EQ (xwrite (*withoutFlags), "\n<FIELD ID=\"1\" TERM_BYTE=\"00\" FIELD_D_TYPE=\"35\"></FIELD>");

    auto fixed = xreadField ("<FIELD ID=\"1\" WIDTH=\"4\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/>");
    EXPECT_EQ (xwrite (*fixed), "\n<FIELD ID=\"1\" WIDTH=\"4\" FIELD_D_TYPE=\"30\"></FIELD>");

    auto binary = xreadField ("<FIELD ID=\"1\" FIELD_D_TYPE=\"0\" TERM_BYTE=\"7d\"/>");
    EXPECT_EQ (binary->terminatorByte, 0x7D);
    EXPECT_FALSE (xwrite (*binary).contains ("TERM_BYTE"));

    auto brace = xreadField ("<FIELD FIELD_D_TYPE=\"31\" TERM_BYTE=\"7d\"/>");
    EXPECT_TRUE (xwrite (*brace).contains (" TERM_BYTE=\"7d\""));
}

TEST (GenericFieldDescription, ParamNumberIsWrittenOnlyForKeys)
{
    auto plain = xreadField ("<FIELD ID=\"3\" PARAM_NUM=\"3\" FIELD_D_TYPE=\"10\"/>");
    EXPECT_EQ (plain->paramNum, 3);
    EXPECT_FALSE (xwrite (*plain).contains ("PARAM_NUM"));

    auto key = xreadField ("<FIELD ID=\"3\" IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"3\" FIELD_D_TYPE=\"10\"/>");
    EXPECT_EQ (xwrite (*key), "\n<FIELD ID=\"3\" IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"3\" FIELD_D_TYPE=\"10\"></FIELD>");

    // 8-bit storage: ID 258 keeps 2, PARAM_NUM 255 reads as -1.
    auto wide = xreadField ("<FIELD ID=\"258\" IS_KEY=\"TRUE\" PARAM_NUM=\"255\" FIELD_D_TYPE=\"10\"/>");
    EXPECT_EQ (wide->fieldNumber, 2);
    EXPECT_EQ (wide->paramNum, -1);
    EXPECT_EQ (xwrite (*wide), "\n<FIELD ID=\"2\" IS_KEY=\"TRUE\" FIELD_D_TYPE=\"10\"></FIELD>");
}

TEST (GenericFieldDescription, FlagsNeedTheExactUpperCaseText)
{
    auto field = xreadField ("<FIELD IS_KEY=\"true\" IS_VALUE=\"YES\" IS_PROXY=\"TRUE\" VALIDATE=\"True\" CS_REQ=\"TRUE\" FIELD_D_TYPE=\"21\" DEFINED_V=\"yes\"/>");
    EXPECT_FALSE (field->isKey);
    EXPECT_FALSE (field->isValue);
    EXPECT_TRUE (field->isProxy);
    EXPECT_FALSE (field->validate);
    EXPECT_TRUE (field->checksumIncluded);
    EXPECT_EQ (xvalueOf<juce::int32> (field->definedValue), 1);
}

TEST (GenericFieldDescription, DefinedValuesByDataType)
{
    struct Case { int type; const char* text; const char* bytes; };

    // Bytes in the host's (little-endian) order, as the message engine expects them.
    const Case cases[] = {
        { 0,  "7b 22",          "7b 22" },
        { 0,  " 0x7F\t0102\n",   "7f 02" },
        { 30, "7b 22",          "37 62 20 32 32" },
        { 32, "A\xc3\xa9",      "41 c3 a9" },
        { 10, "300",            "2c" },
        { 14, "-1",             "ff" },
        { 33, "17",             "11" },
        { 11, "4660",           "34 12" },
        { 15, "-2",             "fe ff" },
        { 12, "4000000000",     "00 28 6b ee" },
        { 35, "12abc",          "0c 00 00 00" },
        { 13, "-1",             "ff ff ff ff ff ff ff ff" },
        { 20, "true",           "01 00 00 00" },
        { 20, "YES",            "00 00 00 00" },
        { 22, "On",             "01 00 00 00" },
    };

    for (const auto& c : cases)
    {
        XGenericFieldDescription field;
        field.dataType = c.type;
        field.XsetupDataValue (juce::String::fromUTF8 (c.text));
        EXPECT_TRUE (field.hasDefinedValue) << c.type << " " << c.text;
        EXPECT_EQ (XhexOf (field.definedValue), c.bytes) << c.type << " " << c.text;
        EXPECT_EQ (field.definedValueText, juce::String::fromUTF8 (c.text));
    }

    XGenericFieldDescription real;
    real.dataType = X_FIELD_DOUBLE;
    real.XsetupDataValue ("-2.5e1x");
    EXPECT_EQ (xvalueOf<double> (real.definedValue), -25.0);

    real.dataType = X_FIELD_FLOAT;
    real.XsetupDataValue ("1.5");
    EXPECT_EQ (xvalueOf<float> (real.definedValue), 1.5f);
}

TEST (GenericFieldDescription, TypesWithoutADefinedValueDropTheText)
{
    for (int type : { 40, 41, 42, 100, 1000, 5 })
    {
        auto field = xreadField ("<FIELD ID=\"4\" FIELD_D_TYPE=\"" + juce::String (type) + "\" DEFINED_V=\"12\"/>");
        EXPECT_FALSE (field->hasDefinedValue) << type;
        EXPECT_TRUE (field->definedValueText.isEmpty()) << type;
        EXPECT_FALSE (xwrite (*field).contains ("DEFINED_V")) << type;
    }

    auto blanks = xreadField ("<FIELD FIELD_D_TYPE=\"0\" DEFINED_V=\"  \"/>");
    EXPECT_FALSE (blanks->hasDefinedValue);
}

TEST (GenericFieldDescription, ProxyPartIsReadOnlyForProxyFields)
{
    const juce::String proxyXml = "<FIELD_PROXY>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"00\" VALUE_WIDTH=\"2\"/>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"PresetInfo\" VALUE_WIDTH=\"10\"/>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"NoWidth\"/>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"-1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"01\"/>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"\"/>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"31\" HARDCODED_VALUE=\"Long text\" VALUE_WIDTH=\"4\"/>"
                                  "</FIELD_PROXY><FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"9\" HARDCODED_VALUE=\"09\"/></FIELD_PROXY>";

    auto notProxy = xreadField ("<FIELD FIELD_D_TYPE=\"16\">" + proxyXml + "</FIELD>");
    EXPECT_EQ (notProxy->proxy, nullptr);

    auto field = xreadField ("<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\">" + proxyXml + "</FIELD>");
    ASSERT_NE (field->proxy, nullptr);
    const auto& proxy = *field->proxy;
    ASSERT_EQ (proxy.XgetNumEntries(), 3);   // only the first FIELD_PROXY counts
    EXPECT_EQ (proxy.keyNumbers[0], 3);
    EXPECT_EQ (proxy.widths[0], 1);
    EXPECT_EQ (XhexOf (proxy.values[0]), "00");
    EXPECT_EQ (proxy.widths[1], 10);
    EXPECT_EQ (proxy.values[1].toString(), "PresetInfo");
    EXPECT_EQ (proxy.widths[2], 4);
    EXPECT_EQ (proxy.values[2].toString(), "Long");

    EXPECT_EQ (xwrite (*field),
               "\n<FIELD ID=\"0\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\">"
               "\n<FIELD_PROXY>"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"00\" VALUE_WIDTH=\"1\"></HARDCODE_PARAM_ID>"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"PresetInfo\" VALUE_WIDTH=\"10\"></HARDCODE_PARAM_ID>"
               "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"31\" HARDCODED_VALUE=\"Long\" VALUE_WIDTH=\"4\"></HARDCODE_PARAM_ID>"
               "\n</FIELD_PROXY></FIELD>");

    // A proxy field without entries still writes its (empty) proxy element.
    auto empty = xreadField ("<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\"><FIELD_PROXY/></FIELD>");
    EXPECT_EQ (xwrite (*empty), "\n<FIELD ID=\"0\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\">\n<FIELD_PROXY>\n</FIELD_PROXY></FIELD>");
}

TEST (GenericFieldDescription, TextHardcodedValuesSurviveASave)
{
    auto field = xreadField ("<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\"><FIELD_PROXY>"
                             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"32\" HARDCODED_VALUE=\"A &amp; &quot;B&quot;\" VALUE_WIDTH=\"7\"/>"
                             "</FIELD_PROXY></FIELD>");
    const auto written = xwrite (*field);
    EXPECT_TRUE (written.contains ("HARDCODED_VALUE=\"A &amp; &quot;B&quot;\" VALUE_WIDTH=\"7\""));

    auto reread = xreadField (written);
    ASSERT_NE (reread->proxy, nullptr);
    ASSERT_EQ (reread->proxy->XgetNumEntries(), 1);
    EXPECT_EQ (reread->proxy->values[0].toString(), "A & \"B\"");
    EXPECT_EQ (xwrite (*reread), written);
}

TEST (GenericFieldDescription, ChecksumKindSurvivesASaveOnIncludedFields)
{
    auto included = xreadField ("<FIELD ID=\"1\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>");
    EXPECT_EQ (xwrite (*included), "\n<FIELD ID=\"1\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"></FIELD>");
    EXPECT_EQ (xreadField (xwrite (*included))->checksumKind, 2);

    auto additive = xreadField ("<FIELD ID=\"1\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\" CS_TYPE=\"0\"/>");
    EXPECT_FALSE (xwrite (*additive).contains ("CS_TYPE"));

    auto checksum = xreadField ("<FIELD ID=\"5\" WIDTH=\"2\" BYTE_ORDER_LE=\"TRUE\" FIELD_D_TYPE=\"100\" CS_TYPE=\"0\"/>");
    EXPECT_EQ (xwrite (*checksum), "\n<FIELD ID=\"5\" WIDTH=\"2\" BYTE_ORDER_LE=\"TRUE\" FIELD_D_TYPE=\"100\" CS_TYPE=\"0\"></FIELD>");
}

TEST (GenericFieldDescription, EveryAttributeInItsOrderAndBack)
{
    const juce::String xml = "\n<FIELD ID=\"7\" IS_KEY=\"TRUE\" IS_DEVICE_KEY=\"TRUE\" IS_VALUE=\"TRUE\" IS_DYNAMIC_UDP_PORT=\"TRUE\""
                             " IS_SEQUENCE_NUMBER=\"TRUE\" PARAM_NUM=\"2\" BYTE_ORDER_LE=\"TRUE\" WRITE_TERM=\"TRUE\" READ_TERM=\"TRUE\""
                             " TERM_BYTE=\"3b\" STR_FORMAT=\"%d&lt;x\" FIELD_D_TYPE=\"35\" CS_REQ=\"TRUE\" CS_TYPE=\"3\""
                             " VALUE_NUM_DEC=\"-2\" VALIDATE=\"TRUE\" STRING_LOOKUP_TABLE=\"0\" DEFINED_V=\"42\"></FIELD>";
    auto field = xreadField (xml);
    EXPECT_EQ (field->stringFormat, "%d<x");
    EXPECT_EQ (field->decimals, -2);
    EXPECT_EQ (xwrite (*field), xml);

    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return field->XupdateXML (s); });

    auto proxyField = xreadField ("<FIELD IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"16\"><FIELD_PROXY>"
                                  "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"01 02\"/>"
                                  "</FIELD_PROXY></FIELD>");
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return proxyField->XupdateXML (s); });
}

TEST (GenericFieldDescription, NumberTextsUseTheFormatOnlyOnFixedWidthFields)
{
    HVTest::XLogCapture log ("field-format");

    auto fixed = xreadField ("<FIELD WIDTH=\"5\" FIELD_D_TYPE=\"34\" STR_FORMAT=\"%05.1f\"/>");
    EXPECT_EQ (fixed->XformatNumberText (3.14159), "003.1");
    EXPECT_EQ (fixed->XformatNumberText ((juce::int64) -2), "-02.0");

    auto integer = xreadField ("<FIELD WIDTH=\"3\" FIELD_D_TYPE=\"35\" STR_FORMAT=\"V%03d\"/>");
    EXPECT_EQ (integer->XformatNumberText ((juce::int64) 7), "V007");

    auto variable = xreadField ("<FIELD FIELD_D_TYPE=\"34\" STR_FORMAT=\"%05.1f\"/>");
    EXPECT_EQ (variable->XformatNumberText (3.25), "3.25");
    EXPECT_EQ (variable->XformatNumberText ((juce::int64) -12), "-12");

    // A format that printf would read past its arguments with is refused and logged.
    auto hostile = xreadField ("<FIELD WIDTH=\"3\" FIELD_D_TYPE=\"35\" STR_FORMAT=\"%s%n\"/>");
    EXPECT_FALSE (hostile->numberFormat.XisValid());
    EXPECT_EQ (hostile->XformatNumberText ((juce::int64) 12), "12");
    EXPECT_TRUE (log.XcontainsLine ("Format not supported, the plain number is sent instead: %s%n"));
    EXPECT_EQ (xwrite (*hostile), "\n<FIELD ID=\"0\" WIDTH=\"3\" STR_FORMAT=\"%s%n\" FIELD_D_TYPE=\"35\"></FIELD>");
}

TEST (GenericFieldDescription, CopyKeepsEverySettingAndItsOwnProxy)
{
    auto original = xreadField ("<FIELD ID=\"9\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" IS_PROXY=\"TRUE\" WIDTH=\"4\" FIELD_D_TYPE=\"30\""
                                " STR_FORMAT=\"%x\" DEFINED_V=\"abcd\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"><FIELD_PROXY>"
                                "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"05\"/></FIELD_PROXY></FIELD>");
    XGenericFieldDescription copy;
    copy.XcopyFrom (*original);
    EXPECT_EQ (xwrite (copy), xwrite (*original));
    EXPECT_EQ (XhexOf (copy.definedValue), "61 62 63 64");
    ASSERT_NE (copy.proxy, nullptr);
    EXPECT_NE (copy.proxy.get(), original->proxy.get());
    EXPECT_TRUE (copy.numberFormat.XisValid());
}
