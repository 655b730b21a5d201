#include "network/protocols/generic/XGenericNumberFormat.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
    bool xisIntegerConversion (juce::juce_wchar c)
    {
        return juce::String ("diuoxX").containsChar (c);
    }

    bool xisFloatConversion (juce::juce_wchar c)
    {
        return juce::String ("fFeEgG").containsChar (c);
    }

    /** Reads decimal digits at p (at most a few, so a long run cannot overflow); -1 without any. */
    int xreadNumber (juce::String::CharPointerType& p)
    {
        if (! juce::CharacterFunctions::isDigit (*p))
            return -1;

        int value = 0;

        while (juce::CharacterFunctions::isDigit (*p))
        {
            value = juce::jmin (value * 10 + (int) (p.getAndAdvance() - '0'), 1000000);
        }

        return value;
    }

    /** Appends literal text up to the next "%" that starts a conversion; "%%" is one "%". False
        for a "%" at the very end. */
    bool xreadLiteral (juce::String::CharPointerType& p, juce::String& literal, bool& atConversion)
    {
        atConversion = false;

        while (! p.isEmpty())
        {
            if (*p == '%')
            {
                auto next = p + 1;

                if (*next == '%')
                {
                    literal += '%';
                    p = next + 1;
                    continue;
                }

                if (next.isEmpty())
                    return false;

                atConversion = true;
                return true;
            }

            literal += p.getAndAdvance();
        }

        return true;
    }
}

//==============================================================================
bool XGenericNumberFormat::XparseFormat (const juce::String& formatText)
{
    *this = XGenericNumberFormat();

    auto p = formatText.getCharPointer();
    bool atConversion = false;

    if (! xreadLiteral (p, before, atConversion) || ! atConversion)
        return valid = false;

    ++p;   // the "%"

    for (bool moreFlags = true; moreFlags;)
    {
        switch (*p)
        {
            case '-': leftAlign = true; ++p; break;
            case '+': plusSign = true; ++p; break;
            case ' ': spaceSign = true; ++p; break;
            case '0': zeroPad = true; ++p; break;
            case '#': alternate = true; ++p; break;
            default:  moreFlags = false; break;
        }
    }

    width = juce::jmax (0, xreadNumber (p));

    if (*p == '.')
    {
        ++p;
        precision = juce::jmax (0, xreadNumber (p));
    }

    if (width > C_maxWidthOrPrecision || precision > C_maxWidthOrPrecision)
        return valid = false;

    while (juce::String ("hlLqjzt").containsChar (*p))
        ++p;

    conversion = *p;

    if (! xisIntegerConversion (conversion) && ! xisFloatConversion (conversion))
        return valid = false;

    ++p;

    if (! xreadLiteral (p, after, atConversion) || atConversion)
        return valid = false;

    return valid = true;
}

//==============================================================================
juce::String XGenericNumberFormat::XformatInteger (juce::int64 value) const
{
    if (! valid)
        return {};

    if (xisFloatConversion (conversion))
        return XformatDouble ((double) value);

    bool negative = false;
    const auto body = xformatIntegerBody (value, negative);
    juce::String prefix;

    if (alternate && value != 0 && (conversion == 'x' || conversion == 'X'))
        prefix = conversion == 'x' ? "0x" : "0X";

    const juce::String sign = negative ? "-" : (plusSign && (conversion == 'd' || conversion == 'i') ? "+"
                                             : (spaceSign && (conversion == 'd' || conversion == 'i') ? " " : ""));

    // A precision already fixes the number of digits; printf then ignores the "0" flag.
    return before + xpad (sign, prefix, body, precision < 0) + after;
}

juce::String XGenericNumberFormat::XformatDouble (double value) const
{
    if (! valid)
        return {};

    if (xisIntegerConversion (conversion))
    {
        // What a typed caller gets from "%d" of a double: the value truncated toward zero,
        // held within the 64-bit range (NaN reads as 0).
        const double truncated = std::isnan (value) ? 0.0 : std::trunc (value);

        if (truncated >= 9223372036854775808.0)
            return XformatInteger (std::numeric_limits<juce::int64>::max());

        if (truncated < -9223372036854775808.0)
            return XformatInteger (std::numeric_limits<juce::int64>::min());

        return XformatInteger ((juce::int64) truncated);
    }

    bool negative = false;
    const auto body = xformatFloatBody (value, negative);
    const juce::String sign = negative ? "-" : (plusSign ? "+" : (spaceSign ? " " : ""));
    return before + xpad (sign, {}, body, std::isfinite (value)) + after;
}

//==============================================================================
juce::String XGenericNumberFormat::xformatIntegerBody (juce::int64 value, bool& negative) const
{
    const bool isSigned = conversion == 'd' || conversion == 'i';
    juce::uint64 magnitude = 0;

    if (isSigned)
    {
        negative = value < 0;
        magnitude = negative ? (juce::uint64) 0 - (juce::uint64) value : (juce::uint64) value;
    }
    else
    {
        // Unsigned conversions show the bits of the value; a negative 32-bit number shows as
        // printf shows it for an int argument.
        negative = false;
        magnitude = (value < 0 && value >= std::numeric_limits<juce::int32>::min())
                        ? (juce::uint64) (juce::uint32) (juce::int32) value
                        : (juce::uint64) value;
    }

    const int base = conversion == 'o' ? 8 : ((conversion == 'x' || conversion == 'X') ? 16 : 10);
    const char* digitChars = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    juce::String digits;

    while (magnitude > 0)
    {
        digits = juce::String::charToString ((juce::juce_wchar) digitChars[magnitude % (juce::uint64) base]) + digits;
        magnitude /= (juce::uint64) base;
    }

    const int minDigits = precision < 0 ? 1 : precision;

    while (digits.length() < minDigits)
        digits = "0" + digits;

    if (alternate && conversion == 'o' && ! digits.startsWithChar ('0'))
        digits = "0" + digits;

    return digits;
}

juce::String XGenericNumberFormat::xformatFloatBody (double value, bool& negative) const
{
    negative = std::signbit (value) && ! std::isnan (value);
    const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';

    if (! std::isfinite (value))
        return std::isnan (value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");

    std::ostringstream stream;
    stream.imbue (std::locale::classic());

    if (alternate)
        stream << std::showpoint;

    if (upper)
        stream << std::uppercase;

    int digits = precision < 0 ? 6 : precision;

    if (conversion == 'f' || conversion == 'F')
        stream << std::fixed;
    else if (conversion == 'e' || conversion == 'E')
        stream << std::scientific;
    else if (digits == 0)
        digits = 1;   // "%.0g" shows one significant digit

    stream << std::setprecision (digits) << std::fabs (value);
    return juce::String (stream.str());
}

juce::String XGenericNumberFormat::xpad (const juce::String& sign, const juce::String& prefix,
                                         const juce::String& body, bool zeroPadAllowed) const
{
    const int length = sign.length() + prefix.length() + body.length();

    if (length >= width)
        return sign + prefix + body;

    const int fill = width - length;

    if (leftAlign)
        return sign + prefix + body + juce::String::repeatedString (" ", fill);

    if (zeroPad && zeroPadAllowed)
        return sign + prefix + juce::String::repeatedString ("0", fill) + body;

    return juce::String::repeatedString (" ", fill) + sign + prefix + body;
}
