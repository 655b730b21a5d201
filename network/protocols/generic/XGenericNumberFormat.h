#pragma once

#include <juce_core/juce_core.h>

/**
    The number format of a text field of a user-described protocol ("STR_FORMAT"), held as
    parsed parts and applied with typed formatting.

    The format comes from a protocol file, so it is never handed to printf: it is parsed once
    into literal text before and after exactly one conversion ("%" with the flags "-+ 0#", a
    width, a precision and one of d i u o x X f F e E g G; length letters h l L q j z t are
    accepted and ignored; "%%" is a literal percent). Anything else (another conversion such as
    "%s" or "%n", a "*" width, two conversions, a width or precision above 100) makes the format
    invalid, and callers then use the plain decimal text.

    The result matches what printf makes of the same format for a value of the conversion's
    type: an integer conversion of a double takes the value truncated toward zero, a floating
    conversion of an integer takes it as a double. The decimal point is always ".".

    Immutable once parsed; any thread may use it.

    @see XGenericFieldDescription
*/
class XGenericNumberFormat
{
public:
    XGenericNumberFormat() = default;

    /** Parses a format text; false (and an invalid format) when it is not one this class
        accepts. The empty text is invalid too. */
    bool XparseFormat (const juce::String& formatText);

    bool XisValid() const noexcept         { return valid; }

    /** The value formatted; the empty text for an invalid format. */
    juce::String XformatInteger (juce::int64 value) const;
    juce::String XformatDouble (double value) const;

    static constexpr int C_maxWidthOrPrecision = 100;

private:
    juce::String xformatIntegerBody (juce::int64 value, bool& negative) const;
    juce::String xformatFloatBody (double value, bool& negative) const;
    juce::String xpad (const juce::String& sign, const juce::String& prefix, const juce::String& body, bool zeroPadAllowed) const;

    bool valid = false;
    juce::String before, after;
    bool leftAlign = false, plusSign = false, spaceSign = false, zeroPad = false, alternate = false;
    int width = 0;
    int precision = -1;        // -1: none given
    juce::juce_wchar conversion = 0;
};
