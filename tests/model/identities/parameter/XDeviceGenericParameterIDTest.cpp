#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XDeviceGenericParameterID.h"

#include <cstring>
#include <limits>

using namespace HVParamTest;

namespace
{
    juce::String xchildrenOf (const XDeviceGenericParameterID& list)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return list.XupdateDeviceParamXML (s); });
    }

    /** Reads a list from the children text the writer produced. */
    void xreadInto (XDeviceGenericParameterID& list, const juce::String& children)
    {
        auto element = XparseElement ("<DEVICE>" + children + "</DEVICE>");
        ASSERT_NE (element, nullptr) << children;
        list.XloadDeviceParamXMLAttribute (element.get());
    }

    template <typename T>
    T xvalueAt (const XDeviceGenericParameterID& list, int index)
    {
        T value {};
        std::memcpy (&value, list.XgetDeviceAttrData (index), sizeof (T));
        return value;
    }

    /** Every location lies where the slot sizes before it say. */
    void xexpectConsistentIndex (const XDeviceGenericParameterID& list)
    {
        juce::uint32 offset = 0;

        for (int i = 0; i < list.XgetNumOfDeviceAttr(); ++i)
        {
            EXPECT_EQ (list.XgetDeviceAttrData (i), list.XgetDeviceAttributes().XgetArea() + offset) << i;
            EXPECT_EQ (list.XgetDeviceAttrSlotSize (i) % 4, 0u) << i;
            EXPECT_LE (list.XgetDeviceAttrLength (i), list.XgetDeviceAttrSlotSize (i)) << i;
            offset += list.XgetDeviceAttrSlotSize (i);
        }

        EXPECT_EQ (offset, list.XgetDeviceBufferUsedSize());
        EXPECT_LE (offset, list.XgetDeviceBufferCapacity());
    }
}

TEST (DeviceAttributes, AppendedValuesTakeTheirSlotsAndWriteTheirTexts)
{
    XDeviceGenericParameterID list;
    list.XaddDeviceAttr ((juce::uint8) 200);
    list.XaddDeviceAttr ((juce::int16) -2);
    list.XaddDeviceAttr (0.5);

    EXPECT_EQ (list.XgetNumOfDeviceAttr(), 3);
    EXPECT_EQ (list.XgetDeviceAttrSlotSize (0), 4u);
    EXPECT_EQ (list.XgetDeviceAttrSlotSize (1), 4u);
    EXPECT_EQ (list.XgetDeviceAttrSlotSize (2), 8u);
    EXPECT_EQ (list.XgetDeviceBufferUsedSize(), 16u);
    EXPECT_EQ (list.XgetDeviceAttrValueText (0), "200");
    EXPECT_EQ (list.XgetDeviceAttrValueText (1), "-2");
    EXPECT_EQ (list.XgetDeviceAttrValueText (2), "0.5");
    xexpectConsistentIndex (list);

    EXPECT_EQ (xchildrenOf (list),
               "\n<DEV_ATTR  T=\"2\" V=\"200\"> </DEV_ATTR>"
               "\n<DEV_ATTR  T=\"7\" V=\"-2\"> </DEV_ATTR>"
               "\n<DEV_ATTR  T=\"10\" V=\"0.5\"> </DEV_ATTR>");
}

TEST (DeviceAttributes, EveryKindRoundTripsThroughItsText)
{
    const juce::uint8 bytes[] = { 0x0A, 0x1B, 0xFF };

    XDeviceGenericParameterID written;
    written.XaddDeviceAttr (bytes, 3);
    written.XaddDeviceAttr ((juce::uint8) 255);
    written.XaddDeviceAttr ((juce::uint16) 65535);
    written.XaddDeviceAttr ((juce::uint32) 4000000000u);
    written.XaddDeviceAttr (std::numeric_limits<juce::uint64>::max());
    written.XaddDeviceAttr ((juce::int8) -128);
    written.XaddDeviceAttr ((juce::int16) -32768);
    written.XaddDeviceAttr ((juce::int32) -2147483647 - 1);
    written.XaddDeviceAttr (std::numeric_limits<juce::int64>::min());
    written.XaddDeviceAttr (3.14159265);
    written.XaddDeviceAttr (true);
    written.XaddDeviceAttr ("Ger\xc3\xa4t <1> & \"A\"");
    written.XaddDeviceAttr (0.1f);

    const auto text = xchildrenOf (written);
    EXPECT_TRUE (text.contains ("V=\"0a 1b ff\""));
    EXPECT_TRUE (text.contains ("V=\"18446744073709551615\""));
    EXPECT_TRUE (text.contains ("V=\"3.1415926500000002\""));   // 17 significant digits: reads back exactly
    EXPECT_TRUE (text.contains ("V=\"TRUE\""));
    EXPECT_TRUE (text.contains ("&lt;1&gt; &amp; &quot;A&quot;"));

    XDeviceGenericParameterID read;
    read.XaddDeviceAttr ("replaced by reading");
    xreadInto (read, text);

    ASSERT_EQ (read.XgetNumOfDeviceAttr(), 13);
    EXPECT_EQ (read.XgetDeviceBufferUsedSize(), written.XgetDeviceBufferUsedSize());
    EXPECT_EQ (std::memcmp (read.XgetDeviceAttributes().XgetArea(), written.XgetDeviceAttributes().XgetArea(),
                            written.XgetDeviceBufferUsedSize()), 0);

    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ (read.XgetDeviceAttrType (i), i + 1);
        EXPECT_EQ (read.XgetDeviceAttrLength (i), written.XgetDeviceAttrLength (i)) << i;
    }

    EXPECT_EQ (xvalueAt<double> (read, 9), 3.14159265);
    EXPECT_EQ (xvalueAt<float> (read, 12), 0.1f);
    xexpectConsistentIndex (read);
}

TEST (DeviceAttributes, ValueTextReadingRules)
{
    struct Case { int type; const char* v; std::vector<juce::uint8> bytes; };
    auto le = [] (auto value)
    {
        std::vector<juce::uint8> out (sizeof (value));
        std::memcpy (out.data(), &value, sizeof (value));
        return out;
    };

    const Case cases[] =
    {
        { 1, "0a  1b", { 0x0A, 0x00, 0x1B } },
        { 1, " 0a", { 0x00, 0x0A } },
        { 1, "0a\t1b\r\n", { 0x0A, 0x1B, 0x00, 0x00 } },
        { 1, "1FF zz", { 0xFF, 0x00 } },
        { 1, "", {} },
        { 2, "300", { 44 } },
        { 4, "4000000000", le ((juce::uint32) 4000000000u) },
        { 6, " -1xyz", { 0xFF } },
        { 9, "-9223372036854775808", le (std::numeric_limits<juce::int64>::min()) },
        { 10, "3.14159", le (3.14159) },            // the older six-digit form still reads
        { 10, "1e-07", le (1e-07) },
        { 10, "nan", le (0.0) },
        { 11, "TRUE", { 1 } },
        { 11, "true", { 0 } },
        { 11, "1", { 0 } },
        { 12, "", {} },
        { 13, "1e300", le (std::numeric_limits<float>::max()) },
    };

    for (const auto& c : cases)
    {
        XDeviceGenericParameterID list;
        xreadInto (list, "<DEV_ATTR T=\"" + juce::String (c.type) + "\" V=\"" + juce::String (c.v) + "\"/>");
        ASSERT_EQ (list.XgetNumOfDeviceAttr(), 1) << c.v;
        EXPECT_EQ (list.XgetDeviceAttrType (0), c.type) << c.v;
        ASSERT_EQ (list.XgetDeviceAttrLength (0), c.bytes.size()) << c.type << " " << c.v;
        EXPECT_EQ (list.XgetDeviceAttrSlotSize (0), (juce::uint32) ((c.bytes.size() + 3) / 4 * 4)) << c.v;

        if (! c.bytes.empty())
            EXPECT_EQ (std::memcmp (list.XgetDeviceAttrData (0), c.bytes.data(), c.bytes.size()), 0) << c.type << " " << c.v;
    }
}

TEST (DeviceAttributes, UnknownTypesAndForeignChildren)
{
    XDeviceGenericParameterID list;
    xreadInto (list, "<DEV_ATTR V=\"12\"/><dev_attr T=\"99\" V=\"x\"/><OTHER T=\"2\" V=\"1\"/><DEV_ATTR T=\"-3\"/>");

    ASSERT_EQ (list.XgetNumOfDeviceAttr(), 3);
    EXPECT_EQ (list.XgetDeviceAttrType (0), 0);
    EXPECT_EQ (list.XgetDeviceAttrType (1), 99);
    EXPECT_EQ (list.XgetDeviceAttrType (2), -3);
    EXPECT_EQ (list.XgetDeviceBufferUsedSize(), 0u);
    EXPECT_EQ (xchildrenOf (list).upToFirstOccurrenceOf ("</DEV_ATTR>", true, false), "\n<DEV_ATTR  T=\"0\" V=\"\"> </DEV_ATTR>");

    xreadInto (list, "");
    EXPECT_EQ (list.XgetNumOfDeviceAttr(), 0);
    EXPECT_EQ (xchildrenOf (list), "");
}

TEST (DeviceAttributes, ReplacingMovesTheLaterAttributes)
{
    const juce::uint8 three[] = { 1, 2, 3 };
    const juce::uint8 nine[] = { 9, 9, 9, 9, 9, 9, 9, 9, 9 };

    XDeviceGenericParameterID list;
    list.XaddDeviceAttr (three, 3);
    list.XaddDeviceAttr (three, 3);
    list.XaddDeviceAttr ((juce::int32) 1234567);

    EXPECT_TRUE (list.XreplaceDeviceAttr (1, nine, 9));
    EXPECT_EQ (list.XgetDeviceAttrSlotSize (1), 12u);
    EXPECT_EQ (list.XgetDeviceAttrData (2) - list.XgetDeviceAttrData (0), 16);
    EXPECT_EQ (list.XgetDeviceBufferUsedSize(), 20u);
    EXPECT_EQ (xvalueAt<juce::int32> (list, 2), 1234567);
    EXPECT_EQ (list.XgetDeviceAttrValueText (1), "09 09 09 09 09 09 09 09 09");
    xexpectConsistentIndex (list);

    // The last attribute is a text now; replacing it changes only the used length.
    list.XaddDeviceAttr ("abc");
    EXPECT_TRUE (list.XreplaceDeviceAttr (3, juce::String ("abcdefghi")));
    EXPECT_EQ (list.XgetDeviceBufferUsedSize(), 20u + 12u);
    EXPECT_TRUE (list.XreplaceDeviceAttr (3, juce::String()));
    EXPECT_EQ (list.XgetDeviceBufferUsedSize(), 20u);
    EXPECT_EQ (list.XgetDeviceAttrLength (3), 0u);
    xexpectConsistentIndex (list);

    // Wrong type or index: nothing changes.
    EXPECT_FALSE (list.XreplaceDeviceAttr (2, nine, 9));
    EXPECT_FALSE (list.XreplaceDeviceAttr (0, juce::String ("text")));
    EXPECT_FALSE (list.XreplaceDeviceAttr (4, nine, 9));
    EXPECT_FALSE (list.XreplaceDeviceAttr (-1, nine, 9));
    EXPECT_EQ (list.XgetDeviceAttrValueText (0), "01 02 03");
}

TEST (DeviceAttributes, ReplacingWithBytesOfTheSameAreaIsSafe)
{
    XDeviceGenericParameterID list;
    const juce::uint8 small[] = { 7 };
    std::vector<juce::uint8> big (120, 0x5A);
    list.XaddDeviceAttr (small, 1);
    list.XaddDeviceAttr (big.data(), (juce::uint32) big.size());

    // The source is the area itself, and the replacement forces the area to grow.
    EXPECT_TRUE (list.XreplaceDeviceAttr (0, list.XgetDeviceAttrData (1), 120));
    EXPECT_EQ (list.XgetDeviceBufferCapacity(), 256u);
    EXPECT_EQ (list.XgetDeviceAttrValueText (0), list.XgetDeviceAttrValueText (1));
    xexpectConsistentIndex (list);
}

TEST (DeviceAttributes, AreaGrowsInSteps)
{
    XDeviceGenericParameterID list;
    EXPECT_EQ (list.XgetDeviceBufferCapacity(), 128u);

    list.XaddDeviceAttr (juce::String::repeatedString ("x", 120));
    list.XaddDeviceAttr ("y");
    EXPECT_EQ (list.XgetDeviceBufferUsedSize(), 124u);
    EXPECT_EQ (list.XgetDeviceBufferCapacity(), 128u);

    EXPECT_TRUE (list.XreplaceDeviceAttr (1, juce::String::repeatedString ("z", 200)));
    EXPECT_EQ (list.XgetDeviceBufferCapacity(), 384u);
    EXPECT_EQ (list.XgetDeviceAttrValueText (1), juce::String::repeatedString ("z", 200));

    list.XclearData();
    EXPECT_EQ (list.XgetNumOfDeviceAttr(), 0);
    EXPECT_EQ (list.XgetDeviceBufferCapacity(), 384u);   // the area never shrinks
}

TEST (DeviceAttributes, AppendingBeyondTheAreaLimitIsRefused)
{
    XLogCapture log ("device-attributes-limit");
    XDeviceGenericParameterID list;
    std::vector<juce::uint8> huge (XGenericAttributeList::C_maxAreaSize + 1);
    list.XaddDeviceAttr (huge.data(), (juce::uint32) huge.size());
    EXPECT_EQ (list.XgetNumOfDeviceAttr(), 0);
    EXPECT_TRUE (log.XgetLog().contains ("XGenericAttributeList::XappendAttr: Attribute area would exceed"));
}

TEST (DeviceAttributes, CopyTakesTheOthersCapacityAndOwnLocations)
{
    XDeviceGenericParameterID source;
    source.XaddDeviceAttr (juce::String::repeatedString ("s", 300));
    source.XaddDeviceAttr ((juce::int16) 12);

    XDeviceGenericParameterID copy;
    copy.XaddDeviceAttr (1.0);
    copy.XcopyFromDeviceIDObject (&source);
    copy.XcopyFromDeviceIDObject (nullptr);

    EXPECT_EQ (copy.XgetDeviceBufferCapacity(), source.XgetDeviceBufferCapacity());
    EXPECT_EQ (copy.XgetNumOfDeviceAttr(), 2);
    EXPECT_NE (copy.XgetDeviceAttrData (1), source.XgetDeviceAttrData (1));
    EXPECT_EQ (copy.XgetDeviceAttrValueText (1), "12");
    xexpectConsistentIndex (copy);

    copy.XcopyFromDeviceIDObject (&copy);
    EXPECT_EQ (copy.XgetDeviceAttrValueText (0), juce::String::repeatedString ("s", 300));
}

TEST (DeviceAttributes, InPlaceOverwriteChecksIndexTypeAndLength)
{
    XDeviceGenericParameterID list;
    list.XaddDeviceAttr ((juce::int32) 5);
    const juce::int32 newValue = -77;
    const juce::int16 wrongWidth = 1;

    EXPECT_TRUE (list.XoverwriteDeviceAttr (0, 8, &newValue, sizeof (newValue)));
    EXPECT_EQ (list.XgetDeviceAttrValueText (0), "-77");
    EXPECT_FALSE (list.XoverwriteDeviceAttr (0, 7, &wrongWidth, sizeof (wrongWidth)));
    EXPECT_FALSE (list.XoverwriteDeviceAttr (0, 8, &wrongWidth, sizeof (wrongWidth)));
    EXPECT_FALSE (list.XoverwriteDeviceAttr (1, 8, &newValue, sizeof (newValue)));
    EXPECT_EQ (list.XgetDeviceAttrValueText (0), "-77");
    EXPECT_EQ (list.XgetDeviceAttrData (5), nullptr);
    EXPECT_EQ (list.XgetDeviceAttrType (5), 0);
}

TEST (DeviceAttributes, WritingStopsAtTheFirstFailedWriteAndEmptyListWritesNothing)
{
    XDeviceGenericParameterID list;
    bool ok = false;
    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return list.XupdateDeviceParamXML (s); }, &ok), "");
    EXPECT_TRUE (ok);

    list.XaddDeviceAttr ((juce::uint8) 1);
    list.XaddDeviceAttr ("two");
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return list.XupdateDeviceParamXML (s); });
}

TEST (DeviceAttributes, TypeNames)
{
    EXPECT_STREQ (XDeviceGenericParameterID::C_paramTypeName[0], "Unknown");
    EXPECT_STREQ (XDeviceGenericParameterID::C_paramTypeName[3], "Unsigend 16 bit Integer");
    EXPECT_STREQ (XDeviceGenericParameterID::C_paramTypeName[11], "Boolean (0/1)");
    EXPECT_STREQ (XDeviceGenericParameterID::C_paramTypeName[13], "Float 32 bit");
}
