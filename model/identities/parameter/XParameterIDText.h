#pragma once

#include <juce_core/juce_core.h>

/**
    Number and text conversions shared by the parameter identities and the value tables of
    user-described protocols: the C-library reading rules that the stored elements rely on
    (atoll, strtoull, strtod), made independent of the process locale and free of undefined
    behaviour on out-of-range input, plus the byte-exact number texts the writers produce.

    Stateless; any thread may call it.

    @see XDSPParameterID, XGenericAttributeList
*/
class XParameterIDText
{
public:
    /** Reads a 64-bit integer as atoll does (leading white space, one sign, decimal digits up to
        the first other character, 0 without digits); values beyond the range saturate. */
    static juce::int64 XparseInt64 (const juce::String& text) noexcept;
    static juce::int64 XparseInt64 (const char* text) noexcept;

    /** Reads an unsigned 64-bit integer over the whole range, as strtoull does: a leading minus
        gives the two's complement, values beyond 2^64 - 1 saturate. */
    static juce::uint64 XparseUInt64 (const juce::String& text) noexcept;

    /** The low 32 bits of XparseInt64: what atoi gives for a 32-bit field that is written as an
        unsigned number above 2147483647. */
    static juce::uint32 XparseLow32 (const juce::String& text) noexcept;

    /** Reads the decimal floating-point number at the start of the text (leading white space,
        sign, digits, fraction, exponent). 0 when the text does not start with a number; "nan"
        and "inf" are not numbers here. Null reads as 0. */
    static double XparseDouble (const char* text) noexcept;
    static double XparseDouble (const juce::String& text) noexcept;

    /** value truncated toward zero into result; false (result untouched) for NaN, infinities and
        values outside the signed 32-bit range, whose conversion would be undefined. */
    static bool XtruncateToInt32 (double value, int& result) noexcept;

    /** The double in the "%.*g" form with the given number of significant digits, always with
        "." as decimal point. */
    static juce::String XformatDouble (double value, int significantDigits);

    /** The double in the "%.*f" form (decimals fraction digits), "." as decimal point. */
    static juce::String XformatFixed (double value, int decimals);

    /** The "%0*d" and "%0*.*f" forms: zero padded to at least width characters, the sign first. */
    static juce::String XformatZeroPadded (int value, int width);
    static juce::String XformatZeroPadded (double value, int width, int decimals);

    /** The text of size bytes: UTF-8 when they are valid UTF-8, otherwise one character per byte
        (U+0000 to U+00FF), so no byte is lost and nothing beyond size is read. Stops at a zero byte. */
    static juce::String XstringFromBytes (const void* data, size_t size);

    /** Percent-encodes every UTF-8 byte that is not an unreserved URL character
        (A-Z a-z 0-9 - . _ ~), so the text is safe as one path segment. */
    static juce::String XpercentEncode (const juce::String& text);

    /** Powers of ten 10^0 to 10^4 as doubles: the scales of the decimal conversions. */
    static const double C_powerOfTen[5];

private:
    XParameterIDText() = delete;
};
