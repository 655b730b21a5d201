#include <gtest/gtest.h>

#include "foundation/XDeviceText.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "support/TestEnvironment.h"

#include <cfloat>
#include <limits>
#include <cmath>
#include <clocale>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale>
#include <memory>
#include <vector>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes xipBytes (const juce::String& text)
    {
        Bytes bytes (4, 0xaa);
        XUtility::XconvertStringToIPAddress (text, bytes.data());
        return bytes;
    }

    /** Runs a test body in a fixed time zone and puts the process's zone back afterwards. */
    class XScopedTimeZone
    {
    public:
        explicit XScopedTimeZone (const char* zone)
        {
            if (auto* old = std::getenv ("TZ"))
                previous = std::make_unique<std::string> (old);

            ::setenv ("TZ", zone, 1);
            ::tzset();
        }

        ~XScopedTimeZone()
        {
            if (previous != nullptr)
                ::setenv ("TZ", previous->c_str(), 1);
            else
                ::unsetenv ("TZ");

            ::tzset();
        }

    private:
        std::unique_ptr<std::string> previous;
    };

    /** A C++ locale that writes "," as the decimal point, as many desktop locales do. */
    struct XCommaDecimalPoint : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };

    class XScopedGlobalLocale
    {
    public:
        explicit XScopedGlobalLocale (const std::locale& locale) : previous (std::locale::global (locale)) {}
        ~XScopedGlobalLocale() { std::locale::global (previous); }

    private:
        std::locale previous;
    };
}

//==============================================================================
// Time stamps

TEST (XUtilityTimeStamp, FormatsLocalTimeByteExactInUtc)
{
    XScopedTimeZone utc ("UTC0");

    struct Case { juce::int64 ms; const char* expected; };
    const Case cases[] =
    {
        { 1709647629042LL,   "2024-03-05 14:07:09.042" },
        { 0,                 "1970-01-01 00:00:00.000" },
        { -1,                "1969-12-31 23:59:59.999" },    // milliseconds stay 0..999 before 1970
        { -30610224002000LL + 7, " 999-12-31 23:59:58.007" }, // "%4d" pads a short year with a blank
    };

    for (auto& c : cases)
        EXPECT_EQ (XUtility::XformatTimeStamp (c.ms), juce::String (c.expected)) << c.ms;
}

TEST (XUtilityTimeStamp, UsesTheLocalTimeZone)
{
    XScopedTimeZone india ("XST-5:30");
    EXPECT_EQ (XUtility::XformatTimeStamp (1709647629042LL), juce::String ("2024-03-05 19:37:09.042"));
}

TEST (XUtilityTimeStamp, CurrentTimeStampIsTheClockNow)
{
    const auto before = juce::Time::currentTimeMillis();
    const auto stamp = XUtility::XgetCurrentTimeStamp();
    const auto after = juce::Time::currentTimeMillis();

    ASSERT_EQ (stamp.length(), 23);
    EXPECT_GE (stamp, XUtility::XformatTimeStamp (before));
    EXPECT_LE (stamp, XUtility::XformatTimeStamp (after));
}

//==============================================================================
// IPv4 addresses

TEST (XUtilityIPv4, ParsesValidAddresses)
{
    juce::uint8 bytes[4] = {};
    ASSERT_TRUE (XUtility::XconvertStringToIPAddress ("192.168.1.10", bytes));
    EXPECT_EQ (Bytes (bytes, bytes + 4), (Bytes { 192, 168, 1, 10 }));

    EXPECT_EQ (XUtility::XconvertStringToIPAddress (juce::String ("192.168.1.10")), 3232235786u);
    EXPECT_EQ (XUtility::XconvertStringToIPAddress (juce::String ("255.255.255.255")), 0xffffffffu);
    EXPECT_EQ (xipBytes ("-0.1.2.3"), (Bytes { 0, 1, 2, 3 }));
    EXPECT_EQ (xipBytes ("010.001.0.9"), (Bytes { 10, 1, 0, 9 }));
}

TEST (XUtilityIPv4, RejectsMalformedTextAndZeroesTheBytes)
{
    const char* invalid[] =
    {
        "256.1.1.1", "1.2.3", "1.2.3.4.5", "1..2.3", "a.b.c.d", "-1.2.3.4", " 1.2.3.4", "1.2.3.4 ",
        "", ".1.2.3", "1.2.3.", "1.2.3.-", "1.2-3.4.5", "4294967296.1.1.1", "1.2.3.4x", "-.1.2.3",
    };

    for (auto* text : invalid)
    {
        EXPECT_EQ (xipBytes (text), (Bytes { 0, 0, 0, 0 })) << text;

        juce::uint8 bytes[4];
        EXPECT_FALSE (XUtility::XconvertStringToIPAddress (text, bytes)) << text;
        EXPECT_EQ (XUtility::XconvertStringToIPAddress (juce::String (text)), 0u) << text;
    }
}

TEST (XUtilityIPv4, TextsHoldingBytesThatAreNotUTF8AreRefusedWithoutReadingPastThem)
{
    // Texts made from device bytes as the toolkit keeps them (bytes copied, not checked): a
    // stray continuation byte or a cut lead byte at the end of a part.
    const std::vector<std::string> cases =
    {
        "10.77.0.1\x80", "10.77.0.\x80", "10.77.0.\xf0", "10.77.0.1\xf0", "10.77.0.1\xc3",
        "\xf0.1.2.3", "1.\xe2\x80.3.4", "1.2.3.4\xff", "\x80\x80\x80\x80",
    };

    for (const auto& c : cases)
    {
        // A heap block of exactly the text's size, so a read past it shows up under a sanitizer.
        auto heap = std::make_unique<char[]> (c.size());
        std::memcpy (heap.get(), c.data(), c.size());
        const auto text = juce::String::fromUTF8 (heap.get(), (int) c.size());

        juce::uint8 bytes[4] = { 9, 9, 9, 9 };
        EXPECT_FALSE (XUtility::XconvertStringToIPAddress (text, bytes)) << c;
        EXPECT_EQ (Bytes (bytes, bytes + 4), (Bytes { 0, 0, 0, 0 })) << c;
        EXPECT_EQ (XUtility::XconvertStringToIPAddress (text), 0u) << c;
    }
}

TEST (XDeviceText, DeviceBytesBecomeValidTextWithinTheirSegment)
{
    struct Case { std::vector<char> bytes; juce::String expected; };
    const Case cases[] =
    {
        { { '1', '0', '.', '0', '.', '0', '.', '1', (char) 0x80 }, juce::String ("10.0.0.1") + juce::String::charToString (0x80) },
        { { 'A', (char) 0xf0 },                    juce::String ("A") + juce::String::charToString (0xf0) },
        { { (char) 0xc3, (char) 0xa9, 'x' },       juce::String::fromUTF8 ("\xc3\xa9x") },
        { { 'a', 0, 'b' },                         juce::String ("a") },
        { { (char) 0xff, 'z' },                    juce::String::charToString (0xff) + "z" },
        { {},                                      juce::String() },
    };

    for (auto& c : cases)
    {
        auto segment = std::make_unique<char[]> (juce::jmax ((size_t) 1, c.bytes.size()));
        if (! c.bytes.empty())
            std::memcpy (segment.get(), c.bytes.data(), c.bytes.size());
        const auto text = XDeviceText::XfromBytes (segment.get(), c.bytes.size());
        EXPECT_EQ (text, c.expected);
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()));
    }
}

TEST (XUtilityIPv4, NullPointersAreHandled)
{
    EXPECT_FALSE (XUtility::XconvertStringToIPAddress ("1.2.3.4", nullptr));
    EXPECT_EQ (XUtility::XconvertIpAddressToString (nullptr), juce::String());

    const juce::uint8 bytes[4] = { 10, 0, 255, 7 };
    EXPECT_EQ (XUtility::XconvertIpAddressToString (bytes), juce::String ("10.0.255.7"));
}

//==============================================================================
// MAC addresses

TEST (XUtilityMac, ParsesMixedSeparatorsAndShortLastGroup)
{
    struct Case { const char* text; bool valid; Bytes bytes; };
    const Case cases[] =
    {
        { "00:1a:2B-3c:4D:5e",       true,  { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e } },
        { "00:1A:2B:3C:4D:5",        true,  { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x05 } },
        { "FF-FF-FF-FF-FF-FF trail", true,  { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff } },
        { "001A2B3C4D5E",            false, { 0, 0, 0, 0, 0, 0 } },
        { "00:1A:2B:3C:4D",          false, { 0, 0, 0, 0, 0, 0 } },
        { "00:1A:2B:3C:4D:",         false, { 0, 0, 0, 0, 0, 0 } },
        { "00.1A.2B.3C.4D.5E",       false, { 0, 0, 0, 0, 0, 0 } },
        { "0G:1A:2B:3C:4D:5E",       false, { 0, 0, 0, 0, 0, 0 } },
        { "0:1A:2B:3C:4D:5E",        false, { 0, 0, 0, 0, 0, 0 } },
        { "",                        false, { 0, 0, 0, 0, 0, 0 } },
    };

    for (auto& c : cases)
    {
        Bytes mac (6, 0xaa);
        EXPECT_EQ (XUtility::XconvertStringToMacAddress (juce::String::fromUTF8 (c.text), mac.data()), c.valid) << c.text;
        EXPECT_EQ (mac, c.bytes) << c.text;
    }

    EXPECT_FALSE (XUtility::XconvertStringToMacAddress ("00:1A:2B:3C:4D:5E", nullptr));
}

TEST (XUtilityMac, FormatsUpperCaseTexts)
{
    const juce::uint8 mac[6] = { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e };

    EXPECT_EQ (XUtility::XconvertMacAddressToString (mac), juce::String ("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ (XUtility::XconvertMacAddressToFileNameUse (mac), juce::String ("001A2B3C4D5E"));
    EXPECT_EQ (XUtility::XconvertMacAddressToString (nullptr), juce::String());
    EXPECT_EQ (XUtility::XconvertMacAddressToFileNameUse (nullptr), juce::String());

    EXPECT_EQ (XUtility::XconvertMacFileNameToMacAddressString ("001a2B3C4D5E"), juce::String ("00-1a-2B-3C-4D-5E"));
    EXPECT_EQ (XUtility::XconvertMacFileNameToMacAddressString ("001A2B3C4D5"), juce::String());
    EXPECT_EQ (XUtility::XconvertMacFileNameToMacAddressString ("001A2B3C4D5E0"), juce::String());
}

TEST (XUtilityMac, RecognisesDanteNamesThatAreMacTexts)
{
    EXPECT_TRUE (XUtility::XisQueltaDanteName ("00-1D-C1-0A-0B-0C"));
    EXPECT_TRUE (XUtility::XisQueltaDanteName ("zz-zz-zz-zz-zz-zz"));
    EXPECT_FALSE (XUtility::XisQueltaDanteName ("00:1D:C1:0A:0B:0C"));
    EXPECT_FALSE (XUtility::XisQueltaDanteName ("00-1D-C1-0A-0B-0"));
    EXPECT_FALSE (XUtility::XisQueltaDanteName ("00-1D-C1-0A-0B-0CD"));
    EXPECT_FALSE (XUtility::XisQueltaDanteName (juce::String::fromUTF8 ("\xc3\xa9-1D-C1-0A-0B-0C")));   // 17 bytes, "-" at character 1
    EXPECT_FALSE (XUtility::XisQueltaDanteName (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb5\xf0\x9f\x8e\xb5\xf0\x9f\x8e\xb5\xf0\x9f\x8e\xb5-")));
}

//==============================================================================
// Ethernet setup

TEST (XUtilityEthernet, ChecksZeroAddressesAndNetworkSegment)
{
    const juce::uint8 ip[4] = { 192, 168, 1, 10 };
    const juce::uint8 gateway[4] = { 192, 168, 2, 1 };
    const juce::uint8 narrowMask[4] = { 255, 255, 255, 0 };
    const juce::uint8 wideMask[4] = { 255, 255, 0, 0 };
    const juce::uint8 zero[4] = { 0, 0, 0, 0 };

    juce::String error ("untouched");
    EXPECT_TRUE (XUtility::XvalidateEthernetSetup (zero, zero, zero, true, error));
    EXPECT_TRUE (XUtility::XvalidateEthernetSetup (ip, gateway, wideMask, false, error));
    EXPECT_EQ (error, juce::String ("untouched"));

    EXPECT_FALSE (XUtility::XvalidateEthernetSetup (ip, gateway, narrowMask, false, error));
    EXPECT_EQ (error, XLiteral::XgetText (352));
    EXPECT_TRUE (error.startsWith ("IP and gateway need to be on the same network segment"));

    for (auto* which : { ip, gateway, wideMask })
    {
        error = {};
        EXPECT_FALSE (XUtility::XvalidateEthernetSetup (which == ip ? zero : ip,
                                                         which == gateway ? zero : gateway,
                                                         which == wideMask ? zero : wideMask, false, error));
        EXPECT_EQ (error, XLiteral::XgetText (351));
    }

    error = {};
    EXPECT_FALSE (XUtility::XvalidateEthernetSetup (nullptr, gateway, wideMask, false, error));
    EXPECT_TRUE (error.startsWith ("IP or gateway or subnet mask address cannot be 0.0.0.0"));
}

//==============================================================================
// Hex and display text

TEST (XUtilityHex, ConvertsDigitPairs)
{
    EXPECT_EQ (XUtility::XconvertHexToNum ('g', '7'), 0x07);
    EXPECT_EQ (XUtility::XconvertHexToNum ('A', 'f'), 0xaf);
    EXPECT_EQ (XUtility::XconvertHexToNum ('f', 'F'), 0xff);
    EXPECT_EQ (XUtility::XconvertHexToNum ('9', ' '), 0x90);
    EXPECT_EQ (XUtility::XconvertHexToNum (0x1d7d8, '1'), 0x01);   // a non-ASCII digit is not hex
}

TEST (XUtilityHex, DisplayFormsAreLowerCaseBlankSeparated)
{
    const juce::uint8 data[3] = { 0x0a, 0x1b, 0xff };
    const juce::MemoryBlock block (data, 3);

    EXPECT_EQ (XUtility::XconvertMemoryBlockToDisplayString (block), juce::String ("0a 1b ff"));
    EXPECT_EQ (XUtility::XconvertBinaryDataToDisplayString (data, 3), juce::String ("0a 1b ff"));
    EXPECT_EQ (XUtility::XformatHexStringData (data, 3), juce::String ("0a 1b ff"));
    EXPECT_EQ (XUtility::XformatHexStringData (data, 1), juce::String ("0a"));
    EXPECT_EQ (XUtility::XconvertStringToHexDisplayStirng ("AZ"), juce::String ("41 5a"));
    EXPECT_EQ (XUtility::XconvertStringToHexDisplayStirng (juce::String::fromUTF8 ("\xc3\xa9!")), juce::String ("c3 a9 21"));

    // Empty, null and non-positive counts never read the data.
    EXPECT_EQ (XUtility::XconvertMemoryBlockToDisplayString (juce::MemoryBlock()), juce::String());
    EXPECT_EQ (XUtility::XconvertBinaryDataToDisplayString (nullptr, 3), juce::String());
    EXPECT_EQ (XUtility::XconvertBinaryDataToDisplayString (data, 0), juce::String());
    EXPECT_EQ (XUtility::XconvertBinaryDataToDisplayString (data, -5), juce::String());
    EXPECT_EQ (XUtility::XformatHexStringData (data, 0), juce::String());
    EXPECT_EQ (XUtility::XformatHexStringData (nullptr, 4), juce::String());
    EXPECT_EQ (XUtility::XconvertStringToHexDisplayStirng ({}), juce::String());
    XUtility::XdumpBuffer ("title", nullptr, 100);
}

TEST (XUtilityHex, ByteToASCIIAndTextDetection)
{
    const char raw[] = { 'O', 'K', '\r', '\n', 0, 'x', (char) 0x80, (char) 0xff, '\t', '~' };
    const juce::MemoryBlock mixed (raw, sizeof (raw));

    EXPECT_EQ (XUtility::XconvertByteToASCII (mixed), juce::String ("OK..x..\t~"));
    EXPECT_EQ (XUtility::XconvertByteToASCII (juce::MemoryBlock()), juce::String());
    EXPECT_FALSE (XUtility::XisASCIIHexData (mixed));

    const char plain[] = { 'a', 0, '\t', 0x7f };
    EXPECT_TRUE (XUtility::XisASCIIHexData (juce::MemoryBlock (plain, sizeof (plain))));
    EXPECT_TRUE (XUtility::XisASCIIHexData (juce::MemoryBlock()));

    for (char bad : { '\r', '\n', (char) 0x80 })
        EXPECT_FALSE (XUtility::XisASCIIHexData (juce::MemoryBlock (&bad, 1))) << (int) (unsigned char) bad;
}

//==============================================================================
// Typed values

TEST (XUtilityTypedValue, IntegersReadLikeAtoi)
{
    struct Case { const char* text; int expected; };
    const Case cases[] =
    {
        { "42", 42 }, { "  \t-17xyz", -17 }, { "+5", 5 }, { "abc", 0 }, { "", 0 }, { "- 5", 0 },
        { "3.9", 3 }, { "99999999999", INT_MAX }, { "-99999999999", INT_MIN }, { "2147483647", INT_MAX },
        { "-2147483648", INT_MIN },
    };

    for (auto& c : cases)
    {
        juce::var value;
        XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeInteger, c.text);
        EXPECT_TRUE (value.isInt()) << c.text;
        EXPECT_EQ ((int) value, c.expected) << c.text;
    }
}

TEST (XUtilityTypedValue, DoublesReadAsDecimalNumberPrefix)
{
    struct Case { const char* text; double expected; };
    const Case cases[] =
    {
        { "1.5", 1.5 }, { "  -1.5e3xyz", -1500.0 }, { ".5", 0.5 }, { "5.", 5.0 }, { "+2.25", 2.25 },
        { "1e", 1.0 }, { "1e+", 1.0 }, { "2E-2", 0.02 }, { "abc", 0.0 }, { "", 0.0 }, { "-", 0.0 },
        { ".", 0.0 }, { "0x10", 0.0 }, { "inf", 0.0 }, { "1,5", 1.0 }, { "1e400", DBL_MAX },
        { "-1e400", -DBL_MAX }, { "1e-400", 0.0 }, { "0.000001e-320", 0.0 },
    };

    for (auto& c : cases)
    {
        juce::var value;
        XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeDouble, c.text);
        EXPECT_TRUE (value.isDouble()) << c.text;
        EXPECT_DOUBLE_EQ ((double) value, c.expected) << c.text;
    }
}

TEST (XUtilityTypedValue, OtherTypesFromText)
{
    juce::var value;

    XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeBoolean, "1");
    EXPECT_TRUE (value.isBool() && (bool) value);

    for (auto* notTrue : { "TRUE", "true", "2", "01", "" })
    {
        XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeBoolean, notTrue);
        EXPECT_FALSE ((bool) value) << notTrue;
    }

    XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeString, " a b ");
    EXPECT_EQ (value.toString(), juce::String (" a b "));

    XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeBinary, "0a1bff");
    ASSERT_NE (value.getBinaryData(), nullptr);
    EXPECT_EQ (*value.getBinaryData(), juce::MemoryBlock ("\x0a\x1b\xff", 3));

    value = 7;
    XUtility::XconvertStringToVarDataValue (value, (QueltaValueDataType) 9, "1");
    EXPECT_EQ (value, juce::var (7));
}

TEST (XUtilityTypedValue, ValuesToText)
{
    EXPECT_EQ (XUtility::XconvertVarDataValueToString (-5, QueltaValueDataTypeInteger), juce::String ("-5"));
    EXPECT_EQ (XUtility::XconvertVarDataValueToString (true, QueltaValueDataTypeBoolean), juce::String ("1"));
    EXPECT_EQ (XUtility::XconvertVarDataValueToString (false, QueltaValueDataTypeBoolean), juce::String ("0"));
    EXPECT_EQ (XUtility::XconvertVarDataValueToString ("text", QueltaValueDataTypeString), juce::String ("text"));
    EXPECT_EQ (XUtility::XconvertVarDataValueToString (1, (QueltaValueDataType) -1), juce::String());

    struct Case { double value; const char* expected; };
    const Case doubles[] =
    {
        { 0.1, "0.1" }, { 2.5, "2.5" }, { 100.0, "100" }, { -3.0, "-3" }, { 1234567.0, "1.23457e+06" },
        { 0.00001, "1e-05" }, { 1.0 / 3.0, "0.333333" }, { 0.0, "0" },
    };

    for (auto& c : doubles)
        EXPECT_EQ (XUtility::XconvertVarDataValueToString (c.value, QueltaValueDataTypeDouble), juce::String (c.expected)) << c.expected;

    EXPECT_EQ (XUtility::XconvertVarDataValueToString (juce::MemoryBlock ("\x0a\x1b\xff", 3), QueltaValueDataTypeBinary), juce::String ("0a1bff"));
    EXPECT_EQ (XUtility::XconvertVarDataValueToString (juce::MemoryBlock(), QueltaValueDataTypeBinary), juce::String());
    EXPECT_EQ (XUtility::XconvertVarDataValueToString ("0a1b", QueltaValueDataTypeBinary), juce::String());
}

TEST (XUtilityTypedValue, DecimalPointIgnoresTheGlobalLocale)
{
    XScopedGlobalLocale comma (std::locale (std::locale::classic(), new XCommaDecimalPoint()));

    EXPECT_EQ (XUtility::XconvertVarDataValueToString (1.5, QueltaValueDataTypeDouble), juce::String ("1.5"));

    juce::var value;
    XUtility::XconvertStringToVarDataValue (value, QueltaValueDataTypeDouble, "1.5");
    EXPECT_DOUBLE_EQ ((double) value, 1.5);
}

TEST (XUtilityTypedValue, RoundTripsThroughText)
{
    const std::pair<QueltaValueDataType, juce::var> values[] =
    {
        { QueltaValueDataTypeInteger, -123456 },
        { QueltaValueDataTypeBoolean, true },
        { QueltaValueDataTypeDouble, -0.125 },
        { QueltaValueDataTypeString, "Zone 1 \"Main\"" },
        { QueltaValueDataTypeBinary, juce::MemoryBlock ("\x00\x01\x80\xff", 4) },
    };

    for (auto& [type, original] : values)
    {
        juce::var copy;
        XUtility::XconvertStringToVarDataValue (copy, type, XUtility::XconvertVarDataValueToString (original, type));
        EXPECT_TRUE (copy.equalsWithSameType (original)) << (int) type;
    }
}

//==============================================================================
// Texts and names

TEST (XUtilityTexts, FileAndResourceNames)
{
    const auto folder = HVTest::XmakeScratchFolder ("names");
    EXPECT_EQ (XUtility::XgetFileName (folder.getChildFile ("Project.v2.xml")), juce::String ("Project.v2"));
    EXPECT_EQ (XUtility::XgetFileName (folder.getChildFile ("README")), juce::String ("README"));
    EXPECT_EQ (XUtility::XgetFileName (folder.getChildFile (".hidden")), juce::String());
    EXPECT_EQ (XUtility::XgetFileName (folder.getChildFile ("name.")), juce::String ("name"));

    EXPECT_EQ (XUtility::XconvertFileNameToResourceName ("System-Device.default.xml"), juce::String ("System_Device_default_xml"));
    EXPECT_EQ (XUtility::XconvertLabelStringToWebLabelString ("Zone\nOne\n"), juce::String ("Zone One "));
}

TEST (XUtilityTexts, UnescapesQuotesOnly)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] =
    {
        { "\"quoted\"", "quoted" },
        { "\"say \\\"hi\\\"\"", "say \"hi\"" },
        { "a \\\"b\\\" c", "a \"b\" c" },
        { "keep \\n and \\\\", "keep \\n and \\\\" },
        { "\"only start", "\"only start" },
        { "\"", "\"" },
        { "\"\"", "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (XUtility::XunescapeString (c.text), juce::String (c.expected)) << c.text;
}

TEST (XUtilityTexts, FixedCharacterFields)
{
    char field[5];

    std::memset (field, 0x7f, sizeof (field));
    XUtility::XfillCharArrayWithString (field, 5, "ABC");
    EXPECT_EQ (std::string (field, 5), std::string ("ABC\0\0", 5));

    XUtility::XfillCharArrayWithString (field, 5, "ABCDEF");
    EXPECT_EQ (std::string (field, 5), std::string ("ABCDE"));

    std::memset (field, 0x7f, sizeof (field));
    XUtility::XfillCharArrayWithString (field, 0, "ABC");
    XUtility::XfillCharArrayWithString (field, -1, "ABC");
    XUtility::XfillCharArrayWithString (nullptr, 5, "ABC");
    EXPECT_EQ (std::string (field, 5), std::string (5, '\x7f'));

    const char erased[] = { 'A', 'B', (char) 0xff, 'C' };
    EXPECT_EQ (XUtility::XcreateStringFromCharArray (erased, 4), juce::String ("AB"));
    EXPECT_EQ (XUtility::XcreateStringFromCharArray ("AB\0C", 4), juce::String ("AB"));
    EXPECT_EQ (XUtility::XcreateStringFromCharArray ("ABCD", 3), juce::String ("ABC"));
    EXPECT_EQ (XUtility::XcreateStringFromCharArray ("ABCD", 0), juce::String());
    EXPECT_EQ (XUtility::XcreateStringFromCharArray (nullptr, 4), juce::String());
    EXPECT_EQ (XUtility::XcreateStringFromCharArray ("\xc3\xa9t\xc3\xa9", 5), juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"));
}

TEST (XUtilityTexts, DamagedUTF8FieldsAreReadWithinTheField)
{
    // A heap block of exactly the field size, so a read past it shows up under a sanitizer.
    struct Case { std::vector<char> bytes; juce::String expected; };
    const Case cases[] =
    {
        { { 'A', (char) 0xe2 },                   juce::String ("A") + juce::String::charToString (0xe2) },
        { { (char) 0xf0, (char) 0x9f, (char) 0x8e }, juce::String::charToString (0xf0) + juce::String::charToString (0x9f) + juce::String::charToString (0x8e) },
        { { (char) 0xc3, 'x' },                   juce::String::charToString (0xc3) + "x" },
        { { (char) 0xc0, (char) 0x80 },           juce::String::charToString (0xc0) + juce::String::charToString (0x80) },
    };

    for (auto& c : cases)
    {
        auto field = std::make_unique<char[]> (c.bytes.size());
        std::memcpy (field.get(), c.bytes.data(), c.bytes.size());
        EXPECT_EQ (XUtility::XcreateStringFromCharArray (field.get(), (int) c.bytes.size()), c.expected);
    }
}

TEST (XUtilityTexts, BreaksActionEventTexts)
{
    struct Case { const char* text; const char* name; int index; };
    const Case cases[] =
    {
        { "select@12", "select", 12 },
        { "a@b@3", "a", 0 },
        { "go@", "go", 0 },
        { "42", "", 42 },
        { "@7", "@7", 0 },
        { "", "", 0 },
    };

    for (auto& c : cases)
    {
        juce::String name ("previous");
        int index = -99;
        XUtility::XbreakActionEventString (c.text, name, index);
        EXPECT_EQ (name, juce::String (c.name)) << c.text;
        EXPECT_EQ (index, c.index) << c.text;
    }
}

//==============================================================================
// Validators

TEST (XUtilityValidators, DoubleNumberText)
{
    for (auto* text : { "0", "12.5", "-12.5", "-", ".", "-.", ".5", "5." })
        EXPECT_TRUE (XUtility::XisDoubleNumberString (text)) << text;

    for (auto* text : { "", "1.2.3", "1-2", "--1", "1e5", " 1", "+1", "1,5" })
        EXPECT_FALSE (XUtility::XisDoubleNumberString (text)) << text;
}

TEST (XUtilityValidators, TimeAgainstSystemClock)
{
    const auto format = [] (juce::int64 offsetMs)
    {
        return juce::Time (juce::Time::currentTimeMillis() + offsetMs).formatted (XUtility::C_timeFormat);
    };

    bool ahead = true;
    EXPECT_TRUE (XUtility::XvalidateTimeWithSystemClock (format (0), ahead));
    EXPECT_FALSE (ahead);

    EXPECT_FALSE (XUtility::XvalidateTimeWithSystemClock (format (31000), ahead));
    EXPECT_TRUE (ahead);

    EXPECT_FALSE (XUtility::XvalidateTimeWithSystemClock (format (-31000), ahead));
    EXPECT_FALSE (ahead);

    EXPECT_FALSE (XUtility::XvalidateTimeWithSystemClock ("not a time", ahead));
}

TEST (XUtilityValidators, DeviceVersionComparison)
{
    struct Case { const char* required; const char* device; bool accepted; };
    const Case cases[] =
    {
        { "1.2.3", "1.2.3", true },
        { "1.2.3", "1.10.0", true },
        { "1.2.3", "1.2.2", false },
        { "1.2.3", "2", true },
        { "", "anything", true },
        { "", "", true },
        { "1.0.0", "", false },
        { "4.6.3", "4.6.3 Beta2", true },
        { "4.6.4", "4.6.3 Beta2", false },
        { "4.6.3", "4_6-3", true },
        { "6.0", "6.0.0", true },
        { "6.0", "5.9.9", false },
        // A two-number version has patch 0: "4.1" is not newer than "4.1.0".
        { "4.1", "4.1.0", true },
        { "4.1.1", "4.1", false },
        { "4.1.0", "4.1", true },
        { "4", "3.99", false },
    };

    for (auto& c : cases)
        EXPECT_EQ (XUtility::XcheckDeviceVersion (c.required, c.device), c.accepted) << c.required << " / " << c.device;
}

TEST (XUtilityValidators, FileSignature)
{
    const auto folder = HVTest::XmakeScratchFolder ("signature");
    const juce::String layout = juce::String::fromUTF8 ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                        "<HEADER NOTE=\"Gr\xc3\xbc\xc3\x9f" "e\" FILE_HASH=\"%\" XML_TYPE=\"7\"/>\n<BODY/>\n");
    // MD5 of the text with the 32 hash characters blanked, worked out independently.
    const juce::String goodHash ("16f2522f5b12fa1638ff9b580f82175d");

    const auto write = [&] (const char* name, const juce::String& content)
    {
        auto file = folder.getChildFile (name);
        file.replaceWithText (content, false, false, nullptr);
        return file;
    };

    EXPECT_TRUE (XUtility::XvalidateFileSignature (write ("good.xml", layout.replace ("%", goodHash))));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (write ("upper.xml", layout.replace ("%", goodHash.toUpperCase()))));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (write ("tampered.xml", layout.replace ("%", goodHash).replace ("<BODY/>", "<BODY />"))));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (write ("nohash.xml", layout.replace ("FILE_HASH=\"%\"", "X=\"1\""))));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (write ("short.xml", "<A FILE_HASH=\"16f2")));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (write ("empty.xml", {})));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (folder.getChildFile ("missing.xml")));
    EXPECT_FALSE (XUtility::XvalidateFileSignature (folder));
}

TEST (XUtilityValidators, ThirdPartyControlNames)
{
    struct Case { const char* name; bool valid; const char* invalid; };
    const Case cases[] =
    {
        { "Gain_1", true, "unchanged" },
        { "", true, "unchanged" },
        { "a b", false, " " },
        { " \"x=y\" ", false, "=\" " },
        { "x==y", false, "=" },
        { "say\"hi", false, "\"" },
    };

    for (auto& c : cases)
    {
        juce::String invalid ("unchanged");
        EXPECT_EQ (XUtility::Xvalidate3rdPartyControlName (c.name, invalid), c.valid) << c.name;
        EXPECT_EQ (invalid, juce::String (c.invalid)) << c.name;
    }
}

//==============================================================================
// The one reader of numbers from files

TEST (XUtilityNumbers, DoublesAreReadAsTheCLocaleStrtodReadsThem)
{
    struct Case { const char* text; double expected; };
    const Case cases[] =
    {
        { "0.5", 0.5 }, { "  +1.5e3x", 1500.0 }, { "-2.25;", -2.25 }, { ".5", 0.5 }, { "5.", 5.0 },
        { "1,5", 1.0 }, { "1e", 1.0 }, { "1e+", 1.0 }, { "", 0.0 }, { "e5", 0.0 }, { "-", 0.0 },
        { "nan", 0.0 }, { "inf", 0.0 }, { "0x10", 0.0 }, { "1e9999999999", DBL_MAX }, { "-1e9999999999", -DBL_MAX },
        { "1e-9999999999", 0.0 }, { "123456789012345678901234567890", 1.2345678901234568e29 },
        { "0.1", 0.1 }, { "2.2250738585072014e-308", 2.2250738585072014e-308 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XUtility::XparseDouble (c.text), c.expected) << c.text;

    EXPECT_TRUE (std::signbit (XUtility::XparseDouble ("-0")));
    EXPECT_TRUE (std::signbit (XUtility::XparseDouble ("-0.0e5")));
    EXPECT_EQ (XUtility::XparseDouble ((const char*) nullptr), 0.0);

    // A long run of digits or exponent digits is read without overflow.
    EXPECT_EQ (XUtility::XparseDouble ("1e" + juce::String::repeatedString ("9", 5000)), DBL_MAX);
    EXPECT_EQ (XUtility::XparseDouble ("0." + juce::String::repeatedString ("0", 5000) + "1"), 0.0);
}

TEST (XUtilityNumbers, SixtyFourBitIntegersSaturate)
{
    EXPECT_EQ (XUtility::XparseInt64 ("99999999999999999999999"), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (XUtility::XparseInt64 ("-99999999999999999999999"), std::numeric_limits<juce::int64>::min());
    EXPECT_EQ (XUtility::XparseInt64 (" -42abc"), -42);
    EXPECT_EQ (XUtility::XparseUInt64 ("-1"), std::numeric_limits<juce::uint64>::max());
    EXPECT_EQ (XUtility::XparseLow32 ("4294967295"), 4294967295u);
}

TEST (XUtilityNumbers, ReadingIgnoresTheProcessLocale)
{
    const std::string saved = std::setlocale (LC_NUMERIC, nullptr);

    if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale (LC_NUMERIC, "de_DE") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";

    const auto point = XUtility::XparseDouble ("2.5");
    const auto comma = XUtility::XparseDouble ("2,5");
    std::setlocale (LC_NUMERIC, saved.c_str());

    EXPECT_EQ (point, 2.5);
    EXPECT_EQ (comma, 2.0);
}

TEST (XUtilitySameText, AnswersAsTheToolkitsEqualityDoes)
{
    const juce::String shared ("SA_IN");

    struct Case { juce::String a, b; };
    const Case cases[] =
    {
        { "SA_IN", "SA_IN" }, { shared, shared }, { "SA_IN", "SA_OUT" }, { "SA_IN", "sa_in" },
        { "SA", "SA_IN" }, { "", "" }, { "", "A" }, { juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"), juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f") },
        { juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"), "Gruss" }
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (XUtility::XsameText (c.a, c.b), c.a == c.b) << c.a << " / " << c.b;
        EXPECT_EQ (XUtility::XsameText (c.b, c.a), c.a == c.b) << c.b << " / " << c.a;
    }
}
