#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XUtility.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

const double XParameterIDText::C_powerOfTen[5] = { 1.0, 10.0, 100.0, 1000.0, 10000.0 };

namespace
{
    // The C library's white space, whatever the locale says.
    bool xisCSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    bool xisDigit (char c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    // Reads the optional sign and the decimal digits after leading white space; the magnitude
    // saturates at limit so that no input can overflow.
    const char* xreadSignedMagnitude (const char* p, bool& negative, juce::uint64& magnitude,
                                      juce::uint64 limit) noexcept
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

    std::ostringstream xmakeClassicStream()
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        return stream;
    }
}

//==============================================================================
juce::int64 XParameterIDText::XparseInt64 (const char* text) noexcept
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

juce::int64 XParameterIDText::XparseInt64 (const juce::String& text) noexcept
{
    return XparseInt64 (text.toRawUTF8());
}

juce::uint64 XParameterIDText::XparseUInt64 (const juce::String& text) noexcept
{
    bool negative = false;
    juce::uint64 magnitude = 0;
    xreadSignedMagnitude (text.toRawUTF8(), negative, magnitude, std::numeric_limits<juce::uint64>::max());

    if (negative && magnitude != std::numeric_limits<juce::uint64>::max())
        return (juce::uint64) 0 - magnitude;

    return magnitude;
}

juce::uint32 XParameterIDText::XparseLow32 (const juce::String& text) noexcept
{
    return (juce::uint32) (juce::uint64) XparseInt64 (text);
}

//==============================================================================
double XParameterIDText::XparseDouble (const char* p) noexcept
{
    if (p == nullptr)
        return 0.0;

    while (xisCSpace (*p))
        ++p;

    // Copy the number part into a clean text first: the toolkit's reader would also take "nan"
    // and "inf", and it accumulates exponent digits in an int that a long exponent overflows.
    std::string number;
    bool hasDigits = false;

    if (*p == '+' || *p == '-')
        number += *p++;

    for (; xisDigit (*p); ++p)
    {
        number += *p;
        hasDigits = true;
    }

    if (*p == '.')
    {
        number += *p++;

        for (; xisDigit (*p); ++p)
        {
            number += *p;
            hasDigits = true;
        }
    }

    if (! hasDigits)
        return 0.0;

    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        bool negativeExponent = false;

        if (*q == '+' || *q == '-')
            negativeExponent = (*q++ == '-');

        if (xisDigit (*q))
        {
            int exponent = 0;

            for (; xisDigit (*q); ++q)
                exponent = juce::jmin (99999, exponent * 10 + (*q - '0'));

            number += negativeExponent ? "e-" : "e";
            number += std::to_string (exponent);
        }
    }

    juce::CharPointer_ASCII cursor (number.c_str());
    return juce::CharacterFunctions::readDoubleValue (cursor);
}

double XParameterIDText::XparseDouble (const juce::String& text) noexcept
{
    return XparseDouble (text.toRawUTF8());
}

bool XParameterIDText::XtruncateToInt32 (double value, int& result) noexcept
{
    // The comparisons are false for NaN, so NaN is refused as well.
    if (! (value > -2147483649.0 && value < 2147483648.0))
        return false;

    result = (int) value;
    return true;
}

//==============================================================================
juce::String XParameterIDText::XformatDouble (double value, int significantDigits)
{
    auto stream = xmakeClassicStream();
    stream << std::setprecision (significantDigits) << value;
    return juce::String (stream.str());
}

juce::String XParameterIDText::XformatFixed (double value, int decimals)
{
    auto stream = xmakeClassicStream();
    stream << std::fixed << std::setprecision (decimals) << value;
    return juce::String (stream.str());
}

juce::String XParameterIDText::XformatZeroPadded (int value, int width)
{
    auto stream = xmakeClassicStream();
    stream << std::setfill ('0') << std::internal << std::setw (juce::jmax (0, width)) << value;
    return juce::String (stream.str());
}

juce::String XParameterIDText::XformatZeroPadded (double value, int width, int decimals)
{
    auto stream = xmakeClassicStream();
    stream << std::fixed << std::setprecision (decimals)
           << std::setfill ('0') << std::internal << std::setw (juce::jmax (0, width)) << value;
    return juce::String (stream.str());
}

//==============================================================================
juce::String XParameterIDText::XstringFromBytes (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    const auto* bytes = static_cast<const unsigned char*> (data);
    std::string text;

    for (size_t i = 0; i < size && bytes[i] != 0; ++i)
        text += (char) bytes[i];

    if (juce::CharPointer_UTF8::isValidString (text.c_str(), (int) text.size()))
        return juce::String::fromUTF8 (text.c_str(), (int) text.size());

    // Not UTF-8: keep every byte as the character of the same number.
    std::string latin1;

    for (auto c : text)
    {
        const auto byte = (unsigned char) c;

        if (byte < 0x80)
        {
            latin1 += (char) byte;
        }
        else
        {
            latin1 += (char) (0xC0 | (byte >> 6));
            latin1 += (char) (0x80 | (byte & 0x3F));
        }
    }

    return juce::String::fromUTF8 (latin1.c_str(), (int) latin1.size());
}

juce::String XParameterIDText::XpercentEncode (const juce::String& text)
{
    static const char* const hexDigits = "0123456789ABCDEF";
    std::string result;

    for (const auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const auto byte = (unsigned char) *p;

        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '.' || byte == '_' || byte == '~')
        {
            result += (char) byte;
        }
        else
        {
            result += '%';
            result += hexDigits[byte >> 4];
            result += hexDigits[byte & 0x0F];
        }
    }

    return juce::String (result);
}
