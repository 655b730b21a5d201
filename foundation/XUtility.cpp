#include "foundation/XUtility.h"
#include "foundation/XDeviceText.h"
#include "foundation/text/XLiteral.h"

#include <charconv>
#include <chrono>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <locale>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace
{
    // Rows of the message table shown when a static Ethernet setup is refused.
    constexpr int C_ethernetZeroAddressMessage = 351;
    constexpr int C_ethernetSegmentMessage = 352;

    // The clock check accepts device times this close to the computer's clock.
    constexpr juce::int64 C_clockToleranceMs = 30000;

    const char* const C_lowerHexDigits = "0123456789abcdef";
    const char* const C_upperHexDigits = "0123456789ABCDEF";

    bool xisDigit (char c) noexcept               { return c >= '0' && c <= '9'; }
    bool xisCSpace (char c) noexcept              { return c == ' ' || (c >= '\t' && c <= '\r'); }

    int xatoi (const juce::String& text) noexcept
    {
        return XUtility::XparseInt (text);
    }

    /** "%g" with six significant digits and "." as the decimal point, whatever the locale. */
    juce::String xformatDouble (double value)
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        stream << value;
        return juce::String (stream.str());
    }

    /** Two lower-case hex digits per byte, optionally blank-separated; empty for no bytes. */
    juce::String xhexText (const juce::uint8* data, size_t count, bool separated)
    {
        if (data == nullptr || count == 0)
            return {};

        std::string text;
        text.reserve (count * 3);

        for (size_t i = 0; i < count; ++i)
        {
            if (separated && i > 0)
                text += ' ';

            text += C_lowerHexDigits[data[i] >> 4];
            text += C_lowerHexDigits[data[i] & 0x0f];
        }

        return juce::String (text);
    }

    juce::String xmacText (const juce::uint8* mac, const char* separator)
    {
        if (mac == nullptr)
            return {};

        std::string text;

        for (int i = 0; i < 6; ++i)
        {
            if (i > 0)
                text += separator;

            text += C_upperHexDigits[mac[i] >> 4];
            text += C_upperHexDigits[mac[i] & 0x0f];
        }

        return juce::String (text);
    }

    int xhexValue (juce::juce_wchar c) noexcept
    {
        if (c >= '0' && c <= '9')  return (int) (c - '0');
        if (c >= 'A' && c <= 'F')  return (int) (c - 'A' + 10);
        if (c >= 'a' && c <= 'f')  return (int) (c - 'a' + 10);
        return 0;
    }

    /** One number of a dotted-quad address: digits with at most a leading "-", 0 to 255
        ("-0" is 0). A part without any digit is refused. Works on raw bytes, so any byte that
        is not a digit or the sign refuses the part. */
    bool xparseAddressNumber (const char* part, size_t length, juce::uint8& byte)
    {
        size_t i = 0;
        bool negative = false;

        if (length > 0 && part[0] == '-')
        {
            negative = true;
            i = 1;
        }

        if (i == length)
            return false;

        int value = 0;

        for (; i < length; ++i)
        {
            const char c = part[i];

            if (c < '0' || c > '9')
                return false;

            value = value * 10 + (c - '0');

            if (value > 255)
                return false;
        }

        if (negative && value != 0)
            return false;

        byte = (juce::uint8) value;
        return true;
    }

    /** Reads the text's own bytes up to its terminating zero (never the toolkit's character
        walk, which steps over the end of a text that holds bytes that are not UTF-8). */
    bool xparseIPv4 (const juce::String& text, juce::uint8* bytes)
    {
        const std::string raw (text.toRawUTF8());
        size_t start = 0;

        for (int i = 0; i < 4; ++i)
        {
            const auto dot = raw.find ('.', start);
            const bool lastPart = (i == 3);

            if (lastPart != (dot == std::string::npos))
                return false;

            const size_t end = lastPart ? raw.size() : dot;

            if (! xparseAddressNumber (raw.data() + start, end - start, bytes[i]))
                return false;

            start = end + 1;
        }

        return true;
    }

    bool xparseMac (const juce::String& text, juce::uint8* mac)
    {
        const std::string bytes (text.toRawUTF8());
        const auto isHex = [] (char c) { return c != 0 && XUtility::C_validHexChar.containsChar ((juce::juce_wchar) (unsigned char) c); };
        const auto isSeparator = [] (char c) { return c != 0 && XUtility::C_validMacSeparacter.containsChar ((juce::juce_wchar) (unsigned char) c); };

        for (int group = 0; group < 6; ++group)
        {
            const size_t offset = (size_t) group * 3;

            if (offset >= bytes.size())
                return false;

            const size_t groupLength = juce::jmin ((size_t) 2, bytes.size() - offset);

            for (size_t i = 0; i < groupLength; ++i)
                if (! isHex (bytes[offset + i]))
                    return false;

            if (group < 5)
            {
                const size_t after = offset + groupLength;

                if (after < bytes.size() && ! isSeparator (bytes[after]))
                    return false;
            }

            mac[group] = groupLength == 2 ? XUtility::XconvertHexToNum ((juce::juce_wchar) bytes[offset], (juce::juce_wchar) bytes[offset + 1])
                                          : (juce::uint8) xhexValue ((juce::juce_wchar) bytes[offset]);
        }

        return true;
    }

    struct XVersionTriple
    {
        int major = 0, minor = 0, patch = 0;

        bool operator>= (const XVersionTriple& other) const noexcept
        {
            if (major != other.major)  return major > other.major;
            if (minor != other.minor)  return minor > other.minor;
            return patch >= other.patch;
        }
    };

    /** Major, minor and patch of a version text. A two-number text has patch 0, so "4.1" and
        "4.1.0" are the same version. */
    XVersionTriple xparseVersion (const juce::String& text)
    {
        juce::Array<int> separators;

        for (int i = 0; i < text.length() && separators.size() < 3; ++i)
            if (XUtility::C_versionSeparatorChar.containsChar (text[i]))
                separators.add (i);

        XVersionTriple version;

        if (separators.isEmpty())
        {
            version.major = xatoi (text);
            return version;
        }

        const auto field = [&] (int index)
        {
            const int start = separators[index] + 1;
            const int end = index + 1 < separators.size() ? separators[index + 1] : text.length();
            return xatoi (text.substring (start, end));
        };

        version.major = xatoi (text.substring (0, separators[0]));
        version.minor = field (0);

        if (separators.size() >= 2)
            version.patch = field (1);

        return version;
    }

    bool xisZeroAddress (const juce::uint8* address) noexcept
    {
        return address == nullptr || (address[0] | address[1] | address[2] | address[3]) == 0;
    }
}

//==============================================================================
// Time stamps
//==============================================================================

juce::String XUtility::XgetCurrentTimeStamp()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return XformatTimeStamp ((juce::int64) std::chrono::duration_cast<std::chrono::milliseconds> (now).count());
}

juce::String XUtility::XformatTimeStamp (juce::int64 millisecondsSinceEpoch)
{
    // Floor division, so that instants before 1970 keep a millisecond field of 0 to 999.
    juce::int64 seconds = millisecondsSinceEpoch / 1000;
    juce::int64 millis = millisecondsSinceEpoch % 1000;

    if (millis < 0)
    {
        millis += 1000;
        --seconds;
    }

    const auto time = (std::time_t) seconds;
    std::tm local {};

   #if JUCE_WINDOWS
    if (localtime_s (&local, &time) != 0)
        return {};
   #else
    if (localtime_r (&time, &local) == nullptr)
        return {};
   #endif

    char buffer[80];
    std::snprintf (buffer, sizeof (buffer), "%4lld-%02d-%02d %02d:%02d:%02d.%03d",
                   (long long) local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour, local.tm_min, local.tm_sec, (int) millis);
    return juce::String (buffer);
}

//==============================================================================
// Network addresses
//==============================================================================

bool XUtility::XconvertStringToIPAddress (const juce::String& text, juce::uint8* address)
{
    if (address == nullptr)
        return false;

    juce::uint8 bytes[4] = {};
    const bool valid = xparseIPv4 (text, bytes);

    for (int i = 0; i < 4; ++i)
        address[i] = valid ? bytes[i] : 0;

    return valid;
}

juce::uint32 XUtility::XconvertStringToIPAddress (const juce::String& text)
{
    juce::uint8 bytes[4] = {};

    if (! XconvertStringToIPAddress (text, bytes))
        return 0;

    return ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
         | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3];
}

juce::String XUtility::XconvertIpAddressToString (const juce::uint8* address)
{
    if (address == nullptr)
        return {};

    return juce::String (address[0]) + "." + juce::String (address[1]) + "."
         + juce::String (address[2]) + "." + juce::String (address[3]);
}

bool XUtility::XconvertStringToMacAddress (const juce::String& text, juce::uint8* mac)
{
    if (mac == nullptr)
        return false;

    juce::uint8 bytes[6] = {};
    const bool valid = xparseMac (text, bytes);

    for (int i = 0; i < 6; ++i)
        mac[i] = valid ? bytes[i] : 0;

    return valid;
}

juce::String XUtility::XconvertMacAddressToString (const juce::uint8* mac)
{
    return xmacText (mac, "-");
}

juce::String XUtility::XconvertMacAddressToFileNameUse (const juce::uint8* mac)
{
    return xmacText (mac, "");
}

juce::String XUtility::XconvertMacFileNameToMacAddressString (const juce::String& fileNameMac)
{
    if (fileNameMac.length() != 12)
        return {};

    juce::StringArray pairs;

    for (int i = 0; i < 12; i += 2)
        pairs.add (fileNameMac.substring (i, i + 2));

    return pairs.joinIntoString ("-");
}

bool XUtility::XisQueltaDanteName (const juce::String& danteName)
{
    // Seventeen bytes can be fewer than fifteen characters; never index past the end.
    if (danteName.getNumBytesAsUTF8() != 17 || danteName.length() < 15)
        return false;

    for (int position : { 2, 5, 8, 11, 14 })
        if (danteName[position] != '-')
            return false;

    return true;
}

bool XUtility::XvalidateEthernetSetup (const juce::uint8* ip, const juce::uint8* gateway,
                                       const juce::uint8* subnetMask, bool dhcp,
                                       juce::String& errorText)
{
    if (dhcp)
        return true;

    if (xisZeroAddress (ip) || xisZeroAddress (gateway) || xisZeroAddress (subnetMask))
    {
        errorText = XLiteral::XgetText (C_ethernetZeroAddressMessage);
        return false;
    }

    for (int i = 0; i < 4; ++i)
    {
        if (((ip[i] ^ gateway[i]) & subnetMask[i]) != 0)
        {
            errorText = XLiteral::XgetText (C_ethernetSegmentMessage);
            return false;
        }
    }

    return true;
}

//==============================================================================
// Hex and display text
//==============================================================================

juce::uint8 XUtility::XconvertHexToNum (juce::juce_wchar high, juce::juce_wchar low) noexcept
{
    return (juce::uint8) ((xhexValue (high) << 4) | xhexValue (low));
}

juce::String XUtility::XconvertStringToHexDisplayStirng (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    return xhexText (reinterpret_cast<const juce::uint8*> (utf8), std::strlen (utf8), true);
}

juce::String XUtility::XconvertMemoryBlockToDisplayString (const juce::MemoryBlock& block)
{
    return xhexText (static_cast<const juce::uint8*> (block.getData()), block.getSize(), true);
}

juce::String XUtility::XconvertBinaryDataToDisplayString (const juce::uint8* data, int count)
{
    return count < 1 ? juce::String() : xhexText (data, (size_t) count, true);
}

juce::String XUtility::XformatHexStringData (const juce::uint8* data, unsigned int count)
{
    return xhexText (data, (size_t) count, true);
}

juce::String XUtility::XconvertByteToASCII (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*> (block.getData());

    if (data == nullptr || block.getSize() == 0)
        return {};

    std::string text;
    text.reserve (block.getSize());

    for (size_t i = 0; i < block.getSize(); ++i)
    {
        const auto byte = data[i];

        if (byte >= 0x80 || byte == '\r' || byte == '\n')
            text += '.';
        else if (byte != 0)
            text += (char) byte;
    }

    return juce::String (text);
}

bool XUtility::XisASCIIHexData (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*> (block.getData());

    for (size_t i = 0; data != nullptr && i < block.getSize(); ++i)
        if (data[i] >= 0x80 || data[i] == '\r' || data[i] == '\n')
            return false;

    return true;
}

void XUtility::XdumpBuffer (const juce::String&, const juce::uint8*, int) noexcept
{
}

//==============================================================================
// Typed parameter values
//==============================================================================

void XUtility::XconvertStringToVarDataValue (juce::var& value, QueltaValueDataType type, const juce::String& text)
{
    switch (type)
    {
        case QueltaValueDataTypeInteger:  value = xatoi (text); break;
        case QueltaValueDataTypeBoolean:  value = (text == C_string1); break;
        case QueltaValueDataTypeDouble:   value = XparseDouble (text); break;
        case QueltaValueDataTypeString:   value = text; break;

        case QueltaValueDataTypeBinary:
        {
            juce::MemoryBlock block;
            block.loadFromHexString (text);
            value = std::move (block);
            break;
        }

        default:
            break;
    }
}

juce::String XUtility::XconvertVarDataValueToString (const juce::var& value, QueltaValueDataType type)
{
    switch (type)
    {
        case QueltaValueDataTypeInteger:  return juce::String ((int) value);
        case QueltaValueDataTypeBoolean:  return (bool) value ? C_string1 : C_string0;
        case QueltaValueDataTypeDouble:   return xformatDouble ((double) value);
        case QueltaValueDataTypeString:   return value.toString();

        case QueltaValueDataTypeBinary:
        {
            if (auto* block = value.getBinaryData())
                return xhexText (static_cast<const juce::uint8*> (block->getData()), block->getSize(), false);

            return {};
        }

        default:
            return {};
    }
}

//==============================================================================
// Texts and names
//==============================================================================

juce::String XUtility::XgetFileName (const juce::File& file)
{
    const auto name = file.getFileName();
    const int dot = name.lastIndexOfChar ('.');
    return dot < 0 ? name : name.substring (0, dot);
}

bool XUtility::XrestrictToOwner (const juce::File& file)
{
    const auto mode = file.isDirectory() ? (S_IRUSR | S_IWUSR | S_IXUSR) : (S_IRUSR | S_IWUSR);
    return ::chmod (file.getFullPathName().toRawUTF8(), mode) == 0;
}

juce::String XUtility::XconvertFileNameToResourceName (const juce::String& fileName)
{
    return fileName.replaceCharacter ('-', '_').replaceCharacter ('.', '_');
}

juce::String XUtility::XconvertLabelStringToWebLabelString (const juce::String& label)
{
    return label.replaceCharacter ('\n', ' ');
}

juce::String XUtility::XunescapeString (const juce::String& text)
{
    auto result = text;

    if (result.length() >= 2 && result.startsWithChar ('"') && result.endsWithChar ('"'))
        result = result.substring (1, result.length() - 1);

    return result.replace ("\\\"", "\"");
}

void XUtility::XfillCharArrayWithString (char* array, int size, const juce::String& text)
{
    if (array == nullptr || size < 1)
        return;

    const auto* utf8 = text.toRawUTF8();
    const size_t length = juce::jmin ((size_t) size, std::strlen (utf8));

    std::memcpy (array, utf8, length);
    std::memset (array + length, 0, (size_t) size - length);
}

juce::String XUtility::XcreateStringFromCharArray (const char* array, int size)
{
    if (array == nullptr || size < 1)
        return {};

    const auto* bytes = reinterpret_cast<const juce::uint8*> (array);
    size_t length = 0;

    while (length < (size_t) size && bytes[length] != 0x00 && bytes[length] != 0xff)
        ++length;

    return XDeviceText::XdecodeLenientUTF8 (bytes, length);
}

void XUtility::XbreakActionEventString (const juce::String& eventText, juce::String& name, int& index)
{
    const int at = eventText.indexOfChar ('@');

    if (at < 0)
    {
        name = C_stringEmpty;
        index = xatoi (eventText);
    }
    else if (at == 0)
    {
        name = eventText;
        index = 0;
    }
    else
    {
        name = eventText.substring (0, at);
        index = xatoi (eventText.substring (at + 1));
    }
}

bool XUtility::XisBlankText (const juce::String& text) noexcept
{
    return ! text.containsNonWhitespaceChars();
}

//==============================================================================
// Validators
//==============================================================================

bool XUtility::XisDoubleNumberString (const juce::String& text)
{
    return text.isNotEmpty()
        && text.containsOnly (C_validDoubleChar)
        && text.lastIndexOf (C_minusSignChar) <= 0
        && text.indexOf (C_decimalChar) == text.lastIndexOf (C_decimalChar);
}

bool XUtility::XvalidateTimeWithSystemClock (const juce::String& timeText, bool& isAhead)
{
    return XvalidateTimeWithClock (timeText, juce::Time::currentTimeMillis(), isAhead);
}

bool XUtility::XvalidateTimeWithClock (const juce::String& timeText, juce::int64 now, bool& isAhead)
{
    const auto upper = juce::Time (now + C_clockToleranceMs).formatted (C_timeFormat);
    const auto lower = juce::Time (now - C_clockToleranceMs).formatted (C_timeFormat);

    // The fixed-width text orders by time when compared character by character.
    isAhead = timeText.compare (upper) > 0;
    return timeText.compare (lower) > 0 && timeText.compare (upper) < 0;
}

bool XUtility::XcheckDeviceVersion (const juce::String& requiredVersion, const juce::String& deviceVersion)
{
    if (requiredVersion.isEmpty())
        return true;

    if (deviceVersion.isEmpty())
        return false;

    return xparseVersion (deviceVersion) >= xparseVersion (requiredVersion);
}

bool XUtility::XvalidateFileSignature (const juce::File& file)
{
    if (! XisRegularFile (file) || file.getSize() > C_maxLoadedFileSize)
        return false;

    auto text = file.loadFileAsString();
    const int namePosition = text.indexOf (C_signatureHashName);

    if (namePosition < 0)
        return false;

    // The hash follows the attribute name, "=" and the opening quote.
    const int hashStart = namePosition + C_signatureHashName.length() + 2;
    const int hashLength = C_signatureEmptyHash.length();

    if (text.length() < hashStart + hashLength)
        return false;

    const auto storedHash = text.substring (hashStart, hashStart + hashLength);
    text = text.replaceSection (hashStart, hashLength, C_signatureEmptyHash);

    return juce::MD5 (text.toUTF8()).toHexString() == storedHash;
}

bool XUtility::Xvalidate3rdPartyControlName (const juce::String& name, juce::String& invalidChars)
{
    if (! name.containsAnyOf (C_invalid3rdPartyNameChar))
        return true;

    juce::String found;

    for (int i = 0; i < C_invalid3rdPartyNameChar.length(); ++i)
        if (name.containsChar (C_invalid3rdPartyNameChar[i]))
            found << juce::String::charToString (C_invalid3rdPartyNameChar[i]);

    invalidChars = found;
    return false;
}

//==============================================================================
int XUtility::XparseInt (const char* p) noexcept
{
    if (p == nullptr)
        return 0;

    while (xisCSpace (*p))
        ++p;

    bool negative = false;

    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');

    constexpr juce::int64 limit = (juce::int64) INT_MAX + 1;
    juce::int64 value = 0;

    for (; xisDigit (*p); ++p)
        value = juce::jmin (limit, value * 10 + (*p - '0'));

    if (negative)
        value = -value;

    return (int) juce::jlimit ((juce::int64) INT_MIN, (juce::int64) INT_MAX, value);
}

int XUtility::XparseInt (const juce::String& text) noexcept
{
    return XparseInt (text.toRawUTF8());
}

namespace
{
    // Reads the optional sign and the decimal digits after leading white space; the magnitude
    // saturates at limit so that no input can overflow.
    const char* xreadSignedMagnitude (const char* p, bool& negative, juce::uint64& magnitude, juce::uint64 limit) noexcept
    {
        negative = false;
        magnitude = 0;

        while (xisCSpace (*p))
            ++p;

        if (*p == '+' || *p == '-')
            negative = (*p++ == '-');

        for (; xisDigit (*p); ++p)
        {
            const auto digit = (juce::uint64) (*p - '0');
            magnitude = (magnitude > (limit - digit) / 10) ? limit : magnitude * 10 + digit;
        }

        return p;
    }
}

juce::int64 XUtility::XparseInt64 (const char* text) noexcept
{
    if (text == nullptr)
        return 0;

    bool negative = false;
    juce::uint64 magnitude = 0;
    constexpr auto limit = (juce::uint64) std::numeric_limits<juce::int64>::max() + 1;
    xreadSignedMagnitude (text, negative, magnitude, limit);

    if (negative)
        return magnitude == limit ? std::numeric_limits<juce::int64>::min() : -(juce::int64) magnitude;

    return magnitude >= limit ? std::numeric_limits<juce::int64>::max() : (juce::int64) magnitude;
}

juce::int64 XUtility::XparseInt64 (const juce::String& text) noexcept
{
    return XparseInt64 (text.toRawUTF8());
}

juce::uint64 XUtility::XparseUInt64 (const juce::String& text) noexcept
{
    bool negative = false;
    juce::uint64 magnitude = 0;
    xreadSignedMagnitude (text.toRawUTF8(), negative, magnitude, std::numeric_limits<juce::uint64>::max());

    if (negative && magnitude != std::numeric_limits<juce::uint64>::max())
        return (juce::uint64) 0 - magnitude;

    return magnitude;
}

juce::uint32 XUtility::XparseLow32 (const juce::String& text) noexcept
{
    return (juce::uint32) (juce::uint64) XparseInt64 (text);
}

double XUtility::XparseDouble (const char* p) noexcept
{
    if (p == nullptr)
        return 0.0;


    while (xisCSpace (*p))
        ++p;

    bool negative = false;

    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');

    const char* const numberStart = p;
    int significantIntDigits = 0;
    int leadingFractionZeros = 0;
    bool seenNonZero = false;
    bool seenDigit = false;

    for (; xisDigit (*p); ++p)
    {
        seenDigit = true;
        seenNonZero = seenNonZero || *p != '0';

        if (seenNonZero)
            ++significantIntDigits;
    }

    if (*p == '.')
    {
        ++p;

        for (; xisDigit (*p); ++p)
        {
            seenDigit = true;

            if (! seenNonZero && *p == '0')
                ++leadingFractionZeros;

            seenNonZero = seenNonZero || *p != '0';
        }
    }

    if (! seenDigit)
        return 0.0;

    long long exponent = 0;

    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        bool negativeExponent = false;

        if (*q == '+' || *q == '-')
            negativeExponent = (*q++ == '-');

        if (xisDigit (*q))
        {
            for (; xisDigit (*q); ++q)
                exponent = juce::jmin (100000LL, exponent * 10 + (*q - '0'));

            if (negativeExponent)
                exponent = -exponent;

            p = q;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars (numberStart, p, value, std::chars_format::general);

    if (result.ec == std::errc::result_out_of_range)
    {
        // Where the first significant digit sits tells overflow from underflow.
        const long long magnitude = (significantIntDigits > 0 ? significantIntDigits : -leadingFractionZeros) + exponent;
        value = magnitude > 0 ? DBL_MAX : 0.0;
    }
    else if (result.ec != std::errc())
    {
        value = 0.0;
    }

    return negative ? -value : value;
}

double XUtility::XparseDouble (const juce::String& text) noexcept
{
    return XparseDouble (text.toRawUTF8());
}
