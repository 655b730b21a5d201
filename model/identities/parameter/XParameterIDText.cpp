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
    std::ostringstream xmakeClassicStream()
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        return stream;
    }
}

//==============================================================================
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
