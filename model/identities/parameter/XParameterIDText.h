#pragma once

#include <juce_core/juce_core.h>

/**
    Number texts shared by the parameter identities and the value tables of user-described
    protocols: the byte-exact number texts the writers produce, independent of the process
    locale. Numbers are read with XUtility's parsers (XparseInt64, XparseDouble, ...).

    Stateless; any thread may call it.

    @see XDSPParameterID, XGenericAttributeList
*/
class XParameterIDText
{
public:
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
