#include "foundation/XDeviceText.h"

#include <vector>

juce::String XDeviceText::XfromBytes (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);
    size_t length = 0;

    while (length < size && bytes[length] != 0x00)
        ++length;

    return XdecodeLenientUTF8 (bytes, length);
}

juce::String XDeviceText::XdecodeLenientUTF8 (const juce::uint8* data, size_t count)
{
    std::vector<juce::juce_wchar> chars;
    chars.reserve (count + 1);

    for (size_t i = 0; i < count;)
    {
        const juce::uint8 lead = data[i];
        int extra = 0;
        juce::uint32 codePoint = lead;
        juce::uint32 minimum = 0;

        if (lead >= 0xf0 && lead <= 0xf4)      { extra = 3; codePoint = lead & 0x07u; minimum = 0x10000; }
        else if (lead >= 0xe0 && lead <= 0xef) { extra = 2; codePoint = lead & 0x0fu; minimum = 0x800; }
        else if (lead >= 0xc2 && lead <= 0xdf) { extra = 1; codePoint = lead & 0x1fu; minimum = 0x80; }

        bool wellFormed = lead < 0x80 || extra > 0;

        if (extra > 0)
        {
            if (i + (size_t) extra >= count)
                wellFormed = false;

            for (int k = 1; wellFormed && k <= extra; ++k)
            {
                const juce::uint8 next = data[i + (size_t) k];

                if ((next & 0xc0) != 0x80)
                    wellFormed = false;
                else
                    codePoint = (codePoint << 6) | (next & 0x3fu);
            }

            if (wellFormed && (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)))
                wellFormed = false;
        }

        if (wellFormed)
        {
            chars.push_back ((juce::juce_wchar) codePoint);
            i += (size_t) extra + 1;
        }
        else
        {
            chars.push_back ((juce::juce_wchar) lead);
            ++i;
        }
    }

    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (chars.data())));
}
