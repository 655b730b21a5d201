#include <gtest/gtest.h>

#include "network/protocols/generic/XGenericNumberFormat.h"

#include <cstdio>

namespace
{
    // The reference output of the C library for a constant format of the test (never a format
    // read from a file).
    template <typename ValueType>
    juce::String xprintf (const char* format, ValueType value)
    {
        char buffer[256] = {};
        std::snprintf (buffer, sizeof (buffer), format, value);
        return juce::String (buffer);
    }
}

TEST (GenericNumberFormat, IntegerConversionsMatchPrintf)
{
    // Each format with the argument type printf expects for it.
    const char* formats[] = { "%d", "%5d", "%-5d|", "%05d", "%+d", "% d", "%.3d", "%8.3d", "%-+6d|", "%i",
                              "V%03dX", "%x", "%X", "%#x", "%#X", "%08X", "%o", "%#o", "%u", "%%%d%%" };
    const int values[] = { 0, 7, -7, 255, -255, 65535, 123456, -2147483647 - 1, 2147483647 };

    for (auto* format : formats)
    {
        XGenericNumberFormat parsed;
        ASSERT_TRUE (parsed.XparseFormat (format)) << format;

        for (int value : values)
        {
            const bool isUnsigned = juce::String (format).containsAnyOf ("xXou");
            const auto expected = isUnsigned ? xprintf (format, (unsigned int) value) : xprintf (format, value);
            EXPECT_EQ (parsed.XformatInteger (value), expected) << format << " of " << value;
        }
    }
}

TEST (GenericNumberFormat, FloatingConversionsMatchPrintf)
{
    const char* formats[] = { "%f", "%.2f", "%8.3f", "%-8.1f|", "%08.2f", "%+.1f", "% .0f", "%#.0f", "%F",
                              "%e", "%.3E", "%g", "%.3g", "%G", "%#g", "%.0g", "%10.4g", "%Lf", "%.1f dB" };
    const double values[] = { 0.0, -0.0, 1.5, -1.5, 3.14159265, 1234567.891, 1e-7, -2.5e21, 0.05 };

    for (auto* format : formats)
    {
        XGenericNumberFormat parsed;
        ASSERT_TRUE (parsed.XparseFormat (format)) << format;

        for (double value : values)
        {
            const auto expected = juce::String (format).contains ("L") ? xprintf (format, (long double) value)
                                                                       : xprintf (format, value);
            EXPECT_EQ (parsed.XformatDouble (value), expected) << format << " of " << value;
        }
    }
}

TEST (GenericNumberFormat, ValuesAreConvertedToTheConversionsType)
{
    XGenericNumberFormat integer;
    ASSERT_TRUE (integer.XparseFormat ("%04d"));
    EXPECT_EQ (integer.XformatDouble (12.9), "0012");
    EXPECT_EQ (integer.XformatDouble (-12.9), "-012");
    EXPECT_EQ (integer.XformatDouble (1e300), "9223372036854775807");
    EXPECT_EQ (integer.XformatDouble (-1e300), "-9223372036854775808");

    // Length letters are accepted and change nothing: the value's own type decides.
    XGenericNumberFormat withLength;
    ASSERT_TRUE (withLength.XparseFormat ("%lld/"));
    EXPECT_EQ (withLength.XformatInteger (-5000000000LL), "-5000000000/");
    ASSERT_TRUE (withLength.XparseFormat ("%hx"));
    EXPECT_EQ (withLength.XformatInteger (0x12345), "12345");

    XGenericNumberFormat real;
    ASSERT_TRUE (real.XparseFormat ("%.2f"));
    EXPECT_EQ (real.XformatInteger (3), "3.00");
}

TEST (GenericNumberFormat, FormatsThatPrintfWouldMisuseAreRefused)
{
    const char* refused[] = { "", "plain text", "%s", "%n", "%p", "%c", "%d %d", "%*d", "%.*f", "%", "abc%",
                              "%101d", "%.101f", "%q", "%lls", "%d%s" };

    for (auto* format : refused)
    {
        XGenericNumberFormat parsed;
        EXPECT_FALSE (parsed.XparseFormat (format)) << format;
        EXPECT_FALSE (parsed.XisValid()) << format;
        EXPECT_EQ (parsed.XformatInteger (5), "") << format;
        EXPECT_EQ (parsed.XformatDouble (5.0), "") << format;
    }

    XGenericNumberFormat percent;
    EXPECT_TRUE (percent.XparseFormat ("%d%%"));
    EXPECT_EQ (percent.XformatInteger (50), "50%");
}
