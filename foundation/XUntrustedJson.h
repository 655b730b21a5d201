#pragma once

#include <juce_core/juce_core.h>

/**
    Parses JSON text that comes from outside the program (a device's design description) into
    a juce::var as untrusted input.

    juce::JSON descends one call per nesting level, builds every value it meets and interns
    every object key in the program's global name pool (a sorted array: each new name costs a
    shift of all names before it). So before the text reaches it, one linear pass outside the
    string literals checks that arrays and objects nest no deeper than C_maxDepth, that the
    text holds no more than C_maxValues values (counted as opening brackets and separators) and
    no more than C_maxDistinctKeys distinct keys. Within those bounds the parser's stack stays
    shallow and the tree and the name pool stay small. The same pass refuses numbers whose
    digits juce::JSON would overflow while it reads them (a 64-bit integer part, an int
    exponent). The caller bounds the text's length.

    Stateless; any thread may call it.
*/
class XUntrustedJson
{
public:
    /** Deepest nesting of arrays and objects accepted; a design description nests 3 levels. */
    static constexpr int C_maxDepth = 64;

    /** Most values in one text; a design of the largest schematic holds well under 200,000. */
    static constexpr int C_maxValues = 1000000;

    /** Most distinct object keys (as written, escapes not decoded); a design uses about ten. */
    static constexpr int C_maxDistinctKeys = 10000;

    /** Most significant digits before a number's point or exponent: 18 always fit in 64 bits. */
    static constexpr int C_maxIntegerDigits = 18;

    /** Most significant digits of a number's exponent. */
    static constexpr int C_maxExponentDigits = 6;

    /** What the linear pass found. */
    struct Measure
    {
        int depth = 0;             ///< deepest nesting of arrays and objects
        int values = 0;            ///< opening brackets and separators
        int distinctKeys = 0;      ///< distinct keys, counted up to one past the limit
        int integerDigits = 0;     ///< most significant digits before a point or exponent
        int exponentDigits = 0;    ///< most significant digits of an exponent
    };

    /** Parses text into result. False, with the reason in errorText, when the text is empty,
        nests too deep, holds too many values or keys or too long a number, or is not JSON. */
    static bool XparseJson (const juce::String& text, juce::var& result, juce::String& errorText);

    /** The one linear pass over text, outside its string literals. */
    static Measure XmeasureJson (const juce::String& text);

private:
    XUntrustedJson() = delete;
};
