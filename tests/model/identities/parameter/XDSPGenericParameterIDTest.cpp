#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "network/protocols/generic/XGenericStringToValueTable.h"
#include "network/protocols/generic/XGenericValueTable.h"
#include "foundation/XUtility.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace HVParamTest;

namespace
{
    juce::String xelementOf (XDSPGenericParameterID& id)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); });
    }

    std::unique_ptr<XDSPGenericParameterID> xreadBack (XDSPGenericParameterID& written)
    {
        auto element = XparseElement (xelementOf (written));
        auto read = std::make_unique<XDSPGenericParameterID>();

        if (element != nullptr)
            read->XloadDSPParamXML (element.get());

        return read;
    }

    std::unique_ptr<XGenericValueTable> xmakeTable (const juce::String& xml)
    {
        auto element = XparseElement (xml);
        auto table = std::make_unique<XGenericValueTable>();
        table->XloadXML (element.get());
        return table;
    }
}

//==============================================================================
// Element
//==============================================================================

TEST (GenericParameterID, FreshIdentityWritesOnlyTheIPAndReadsBackDefaults)
{
    XDSPGenericParameterID id;
    EXPECT_EQ (xelementOf (id), "\n<GENERIC_CONTROL IP=\"\">\n</GENERIC_CONTROL>");

    auto read = xreadBack (id);
    EXPECT_TRUE (read->periodicRead);
    EXPECT_EQ (read->dspMax, 1);
    EXPECT_EQ (read->dspMin, 0);
    EXPECT_EQ (read->XgetNumOfKeyAttr(), 0);
    EXPECT_EQ (read->XgetNumOfDeviceAttr(), 0);
}

TEST (GenericParameterID, FullElementGolden)
{
    XDSPGenericParameterID id;
    id.deviceIP = "192.168.1.100";
    id.periodicRead = false;
    id.deviceProjectPermID = 4;
    id.protocolID = 3000000000u;
    id.writeMessageID = 1;
    id.writeReplyMessageID = 2;
    id.readMessageID = 3;
    id.readReplyMessageID = 4;
    id.dspMax = 0;
    id.dspMin = -100;
    id.displayDecimals = 2;
    id.displayUnit = "dB";
    id.XsetParameterDescriptionName ("Vol");
    const juce::uint8 code[] = { 0x10, 0xAB };
    id.XaddKeyAttr (code, 2);
    id.XaddKeyAttr ("ch\"1\"");
    id.XaddDeviceAttr ((juce::uint16) 7);

    EXPECT_EQ (xelementOf (id),
               "\n<GENERIC_CONTROL IP=\"192.168.1.100\" PERIODIC_READ=\"FALSE\" DEVICE_PERM_ID=\"4\" PROTOCOL=\"3000000000\""
               " WRITE_MSG_ID=\"1\" WRITE_REPLY_ID=\"2\" READ_MSG_ID=\"3\" READ_REPLY_ID=\"4\" DSP_MAX=\"0\" DSP_MIN=\"-100\""
               " DSP_DECIMAL=\"2\" DSP_UNIT=\"dB\" DESC_NAME=\"Vol\">"
               "\n<KEY_ATTR T=\"1\" V=\"10 ab\" > </KEY_ATTR>"
               "\n<KEY_ATTR T=\"12\" V=\"ch&quot;1&quot;\" > </KEY_ATTR>"
               "\n<DEV_ATTR  T=\"3\" V=\"7\"> </DEV_ATTR>"
               "\n</GENERIC_CONTROL>");

    auto read = xreadBack (id);
    EXPECT_EQ (read->deviceIP, id.deviceIP);
    EXPECT_FALSE (read->periodicRead);
    EXPECT_EQ (read->deviceProjectPermID, 4);
    EXPECT_EQ (read->protocolID, 3000000000u);
    EXPECT_EQ (read->readReplyMessageID, 4u);
    EXPECT_EQ (read->dspMax, 0);
    EXPECT_EQ (read->dspMin, -100);
    EXPECT_EQ (read->displayDecimals, 2);
    EXPECT_EQ (read->displayUnit, "dB");
    EXPECT_EQ (read->XgetKeyAttrValueText (1), "ch\"1\"");
    EXPECT_EQ (read->XgetDeviceAttrValueText (0), "7");
    EXPECT_EQ (xelementOf (*read), xelementOf (id));
}

TEST (GenericParameterID, AttributeTagsAreABlankTheNameAndTheOpeningQuote)
{
    const std::pair<const juce::String*, const char*> tags[] =
    {
        { &XDSPGenericParameterID::C_paramIPTag, "IP" },                 { &XDSPGenericParameterID::C_paramPeriodicReadTag, "PERIODIC_READ" },
        { &XDSPGenericParameterID::C_paramProjectDeviceIDTag, "DEVICE_PERM_ID" },
        { &XDSPGenericParameterID::C_paramProtocolIDTag, "PROTOCOL" },   { &XDSPGenericParameterID::C_paramWriteMsgIDTag, "WRITE_MSG_ID" },
        { &XDSPGenericParameterID::C_paramWriteReplyMsgIDTag, "WRITE_REPLY_ID" },
        { &XDSPGenericParameterID::C_paramReadMsgIDTag, "READ_MSG_ID" }, { &XDSPGenericParameterID::C_paramReadReplyMsgIDTag, "READ_REPLY_ID" },
        { &XDSPGenericParameterID::C_paramDSPMaxTag, "DSP_MAX" },        { &XDSPGenericParameterID::C_paramDSPMinTag, "DSP_MIN" },
        { &XDSPGenericParameterID::C_paramDSPNumOfDecTag, "DSP_DECIMAL" }, { &XDSPGenericParameterID::C_paramDSPUnitTag, "DSP_UNIT" },
        { &XDeviceGenericParameterID::C_attrTypeTag, "T" },              { &XDeviceGenericParameterID::C_attrValueTag, "V" },
    };

    for (const auto& tag : tags)
        EXPECT_EQ (*tag.first, " " + juce::String (tag.second) + "=\"");

    EXPECT_TRUE (XGenericStringToValueTable::C_emptyString.isEmpty());
    EXPECT_EQ (XGenericStringToValueTable().XgetTextFromValue (3), XGenericStringToValueTable::C_emptyString);
}

TEST (GenericParameterID, ReaderSpellingsAndDefaults)
{
    auto element = XparseElement ("<GENERIC_CONTROL PERIODIC_READ=\"false\" DEVICE_PERM_ID=\"70000\" READ_MSG_ID=\"-1\">"
                                  "<key_attr T=\"12\" V=\"\"/><KEY_ATTR T=\"20\" V=\"1\"/><OTHER/></GENERIC_CONTROL>");
    XDSPGenericParameterID id;
    id.XaddKeyAttr ("dropped by reading");
    id.XloadDSPParamXML (element.get());

    EXPECT_TRUE (id.periodicRead);
    EXPECT_EQ (id.deviceProjectPermID, 4464);
    EXPECT_EQ (id.readMessageID, 0xFFFFFFFFu);
    EXPECT_EQ (id.dspMax, 1);
    ASSERT_EQ (id.XgetNumOfKeyAttr(), 2);
    EXPECT_EQ (id.XgetKeyAttrType (0), 12);
    EXPECT_EQ (id.XgetKeyAttrSlotSize (0), 0u);
    EXPECT_EQ (id.XgetKeyAttrType (1), 20);
    EXPECT_EQ (id.XgetKeyBufferUsedSize(), 0u);
}

TEST (GenericParameterID, WritingStopsAtTheFirstFailedWrite)
{
    XDSPGenericParameterID id;
    id.protocolID = 5;
    id.XsetParameterDescriptionName ("x");
    id.XaddKeyAttr ((juce::uint8) 1);
    id.XaddDeviceAttr ((juce::uint8) 2);
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); });
}

//==============================================================================
// Key attributes and keys
//==============================================================================

TEST (GenericParameterID, TextKeyGivesTheSameKeyWhetherAppendedReadOrReplaced)
{
    XDSPGenericParameterID appended;
    appended.XaddKeyAttr ("seven77");
    EXPECT_EQ (appended.XgetKeyAttrSlotSize (0), 8u);
    EXPECT_EQ (appended.XgetKeyAttrData (0)[7], 0);

    auto read = xreadBack (appended);

    XDSPGenericParameterID replaced;
    replaced.XaddKeyAttr ("x");
    EXPECT_TRUE (replaced.XreplaceKeyAttr (0, juce::String ("seven77")));

    const auto key = appended.XregenerateProxyKey();
    EXPECT_EQ (read->XregenerateProxyKey(), key);
    EXPECT_EQ (replaced.XregenerateProxyKey(), key);
    EXPECT_EQ (replaced.XregenerateParamKey(), appended.XregenerateParamKey());

    const juce::uint8 expected[8] = { 's', 'e', 'v', 'e', 'n', '7', '7', 0 };
    EXPECT_EQ (key, (juce::int64) XUtility::Xgenerate64BitHashForMemoryBlock (expected, 8));
    EXPECT_EQ (appended.XgenerateParamKey(), (juce::int32) XUtility::Xgenerate32BitHashForMemoryBlock (expected, 8));
}

TEST (GenericParameterID, ReplacingAKeyShiftsTheLaterKeys)
{
    const juce::uint8 three[] = { 1, 2, 3 };
    const juce::uint8 six[] = { 6, 6, 6, 6, 6, 6 };

    XDSPGenericParameterID id;
    id.XaddKeyAttr (three, 3);
    id.XaddKeyAttr ((juce::int64) -5);
    const auto laterBefore = id.XgetKeyAttrData (1) - id.XgetKeyAttrData (0);

    EXPECT_TRUE (id.XreplaceKeyAttr (0, six, 6));
    EXPECT_EQ (id.XgetKeyAttrSlotSize (0), 8u);
    EXPECT_EQ (id.XgetKeyAttrData (1) - id.XgetKeyAttrData (0), laterBefore + 4);
    EXPECT_EQ (id.XgetKeyBufferUsedSize(), 16u);
    EXPECT_EQ (id.XgetKeyAttrValueText (1), "-5");

    EXPECT_FALSE (id.XreplaceKeyAttr (0, juce::String ("text onto bytes")));
    EXPECT_EQ (id.XgetKeyAttrValueText (0), "06 06 06 06 06 06");
}

TEST (GenericParameterID, LongTextKeyGrowsTheArea)
{
    XDSPGenericParameterID id;
    id.XaddKeyAttr (juce::String::repeatedString ("t", 300));
    EXPECT_EQ (id.XgetKeyBufferCapacity(), 384u);
    EXPECT_EQ (id.XgetKeyBufferUsedSize(), 300u);
}

TEST (GenericParameterID, ProxyKeySetsTheDevicePhysicalID)
{
    XDSPGenericParameterID id;
    id.deviceIP = "192.168.1.100";
    id.XgenerateProxyKey();
    EXPECT_EQ (id.XgetDevicePhysicalID(), 0x0F000000C0A80164ull);

    id.deviceIP = "no address";
    id.XregenerateProxyKey();
    EXPECT_EQ (id.XgetDevicePhysicalID(), 0x0F00000000000000ull);

    XDSPGenericParameterID set;
    set.XsetDevicePhysicalID (0x1234C0A80164ull);
    EXPECT_EQ (set.deviceIP, "192.168.1.100");
    EXPECT_EQ (set.XgetDevicePhysicalID() >> 56, 0x0Fu);
}

TEST (GenericParameterID, SamenessNeedsKeysAndCopiesKeepTheirOwnProxyKey)
{
    XDSPGenericParameterID a, b;
    EXPECT_FALSE (a.XisTheSame (&b));   // no key attributes: nothing names a parameter

    a.XaddKeyAttr ((juce::uint16) 3);
    b.XaddKeyAttr ((juce::uint16) 3);
    a.deviceIP = "10.0.0.1";
    b.deviceIP = "10.0.0.2";
    EXPECT_TRUE (a.XisTheSame (&b));
    EXPECT_FALSE (a.XisTheSameDevice (&b));

    XDSPGenericParameterID copy;
    copy.XaddKeyAttr ((juce::uint16) 9);
    const auto ownKey = copy.XregenerateProxyKey();
    copy.XcopyFromIDObject (&a);
    EXPECT_EQ (copy.XgenerateProxyKey(), ownKey);
    EXPECT_EQ (copy.XregenerateProxyKey(), a.XregenerateProxyKey());
    EXPECT_EQ (copy.deviceIP, "10.0.0.1");

    XDSPQueltaParameterID other;
    EXPECT_FALSE (a.XisTheSame (&other));
    EXPECT_FALSE (a.XisSimilarModuleParamType (&other));
}

TEST (GenericParameterID, SimilarParameterTypeComparesProtocolMessagesAndRange)
{
    XDSPGenericParameterID a, b;
    a.protocolID = b.protocolID = 7;
    a.readMessageID = b.readMessageID = 3;
    a.deviceIP = "1.1.1.1";
    EXPECT_TRUE (a.XisSimilarModuleParamType (&b));

    b.displayDecimals = 1;
    EXPECT_FALSE (a.XisSimilarModuleParamType (&b));
    b.displayDecimals = 0;
    b.writeReplyMessageID = 2;
    EXPECT_FALSE (a.XisSimilarModuleParamType (&b));
}

TEST (GenericParameterID, CopyTakesKeyAndDeviceAttributesAndTheTableReference)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\"><ENTRY DSP=\"0\" UI=\"0\" DS=\"Off\"/></VALUE_TABLE>");
    XDSPGenericParameterID source;
    source.valueTable = table.get();
    source.XaddKeyAttr (juce::String::repeatedString ("k", 200));
    source.XaddDeviceAttr ((juce::int8) -1);
    source.XregenerateParamKey();

    XDSPGenericParameterID copy;
    copy.XcopyFromIDObject (&source);
    EXPECT_EQ (copy.valueTable, table.get());
    EXPECT_EQ (copy.XgetKeyBufferCapacity(), source.XgetKeyBufferCapacity());
    EXPECT_EQ (copy.XgetKeyAttrValueText (0), source.XgetKeyAttrValueText (0));
    EXPECT_EQ (copy.XgetDeviceAttrValueText (0), "-1");
    EXPECT_EQ (copy.XgenerateParamKey(), source.XgenerateParamKey());
    EXPECT_EQ (copy.XconvertUIRawToUIString (0), "Off");

    copy.XclearData();
    EXPECT_EQ (copy.XgetNumOfKeyAttr(), 0);
    EXPECT_EQ (copy.XgetNumOfDeviceAttr(), 0);
}

//==============================================================================
// Display conversions
//==============================================================================

TEST (GenericParameterID, ConversionsWithoutATable)
{
    XDSPGenericParameterID id;

    struct Case { int decimals; double typed; int raw; };
    const Case typed[] =
    {
        { 2, 12.345, 1235 },
        { 2, 1.005, 100 },      // the double product lies just below 100.5
        { 0, -1.5, -1 },
        { 4, 0.00005, 1 },
        { 0, 1e12, std::numeric_limits<int>::max() },
        { 0, -1e12, std::numeric_limits<int>::min() },
        { 0, std::nan (""), 0 },
    };

    for (const auto& c : typed)
    {
        id.displayDecimals = c.decimals;
        EXPECT_EQ (id.XconvertUIDoubleToUIRaw (c.typed), c.raw) << c.typed;
    }

    const char* shown[] = { "1234", "123.4", "12.34", "1.234", "1234" };

    for (int decimals = 0; decimals <= 4; ++decimals)
    {
        id.displayDecimals = decimals;
        EXPECT_EQ (id.XconvertUIRawToUIString (1234), shown[decimals]);
    }
}

TEST (GenericParameterID, DeviceRangeMapsLinearlyOntoTheUIRange)
{
    XDSPGenericParameterID id;
    id.dspMin = 0;
    id.dspMax = 100;

    EXPECT_EQ (id.XconvertDSPRawToUIString (10, -10, 25), "-5");
    EXPECT_EQ (id.XconvertDSPRawToUIString (10, -10, 33), "-4");
    EXPECT_EQ (id.XconvertDSPRawToUIString (10, -10, -5), "-11");

    id.dspMax = id.dspMin = 50;   // an empty range never divides by zero
    EXPECT_EQ (id.XconvertDSPRawToUIString (10, -10, 50), "-10");

    id.dspMin = std::numeric_limits<int>::min();
    id.dspMax = std::numeric_limits<int>::max();
    EXPECT_EQ (id.XconvertDSPRawToUIString (std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()),
               juce::String (std::numeric_limits<int>::max()));
}

TEST (GenericParameterID, ConversionsThroughAValueTable)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"3\" NUM_DECIMAL=\"2\">"
                             "<ENTRY DSP=\"100\" UI=\"1\" DS=\"0.29\"/>"
                             "<ENTRY DSP=\"200\" UI=\"2\" DS=\"2\"/>"
                             "<ENTRY DSP=\"300\" UI=\"3\" DS=\"0\"/></VALUE_TABLE>");
    XDSPGenericParameterID id;
    id.valueTable = table.get();
    id.displayDecimals = 1;

    EXPECT_EQ (id.XconvertUIDoubleToUIRaw (0.29), 1);    // key 28 at scale 100: the entry's own key
    EXPECT_EQ (id.XconvertUIDoubleToUIRaw (2.05), 2);    // no 205, no 20 at scale 10, then 2 at scale 1
    EXPECT_EQ (id.XconvertUIDoubleToUIRaw (0.0), 3);
    EXPECT_EQ (id.XconvertUIDoubleToUIRaw (7.26), 73);   // no entry: the identity's own decimals

    EXPECT_EQ (id.XconvertUIRawToUIString (2), "2");
    EXPECT_EQ (id.XconvertUIRawToUIString (9), "");
    EXPECT_EQ (id.XconvertDSPRawToUIString (10, 0, 100), "0.29");
    EXPECT_EQ (id.XconvertDSPRawToUIString (10, 0, 101), "");
}

TEST (GenericParameterID, DisplayUnitSetterReportsChanges)
{
    XDSPGenericParameterID id;
    bool changed = false;
    id.XsetDisplayUnit ("ms", changed);
    EXPECT_TRUE (changed);
    id.XsetDisplayUnit ("ms", changed);
    EXPECT_FALSE (changed);
    EXPECT_EQ (id.displayUnit, "ms");
}
