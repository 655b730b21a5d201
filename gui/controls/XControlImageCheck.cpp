#include "gui/controls/XControlImageCheck.h"

namespace
{
    int xbigEndian16 (const juce::uint8* p) noexcept   { return (p[0] << 8) | p[1]; }

    juce::int64 xbigEndian32 (const juce::uint8* p) noexcept
    {
        return ((juce::int64) p[0] << 24) | ((juce::int64) p[1] << 16) | ((juce::int64) p[2] << 8) | p[3];
    }
}

bool XControlImageCheck::XreadHeaderSize (const juce::MemoryBlock& bytes, int& width, int& height)
{
    const auto* p = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();
    static const juce::uint8 pngSignature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };

    if (size >= 24 && std::memcmp (p, pngSignature, 8) == 0 && std::memcmp (p + 12, "IHDR", 4) == 0)
    {
        const auto w = xbigEndian32 (p + 16), h = xbigEndian32 (p + 20);

        if (w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max())
            return false;

        width = (int) w;
        height = (int) h;
        return true;
    }

    if (size < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;

    // Walk the JPEG segments up to the first start-of-frame marker.
    size_t at = 2;

    while (at + 4 <= size)
    {
        if (p[at] != 0xFF)
            return false;

        const auto marker = p[at + 1];

        if (marker == 0xFF)
        {
            ++at;
            continue;
        }

        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2;
            continue;
        }

        const auto length = (size_t) xbigEndian16 (p + at + 2);

        if (length < 2)
            return false;

        const auto isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;

        if (isFrame)
        {
            if (at + 9 > size)
                return false;

            height = xbigEndian16 (p + at + 5);
            width = xbigEndian16 (p + at + 7);
            return true;
        }

        at += 2 + length;
    }

    return false;
}

bool XControlImageCheck::XisAcceptable (const juce::MemoryBlock& bytes)
{
    int w = 0, h = 0;
    return XreadHeaderSize (bytes, w, h) && w > 0 && h > 0 && w <= C_maxImageSide && h <= C_maxImageSide;
}

bool XControlImageCheck::XisContainedName (const juce::String& name)
{
    if (name.isEmpty() || juce::File::isAbsolutePath (name) || name.startsWithChar ('~') || name.startsWithChar ('\\'))
        return false;

    juce::StringArray parts;
    parts.addTokens (name, "/\\", {});
    return ! parts.contains ("..");
}

juce::Image XControlImageCheck::XdecodeAcceptable (const juce::MemoryBlock& bytes)
{
    if (! XisAcceptable (bytes))
        return {};

    return juce::ImageCache::getFromMemory (bytes.getData(), (int) bytes.getSize());
}
