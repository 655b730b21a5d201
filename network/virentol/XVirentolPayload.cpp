#include "network/virentol/XVirentolPayload.h"

#include "foundation/XUtility.h"

void XVirentolPayload::XinitializeMessage (juce::uint8* newBuffer, juce::uint32 size, juce::uint16* offset)
{
    buffer = newBuffer;
    bufferSize = newBuffer != nullptr ? size : 0;
    start = offset != nullptr ? *offset : 0;
    if (offset != nullptr)
        *offset = (juce::uint16) (*offset + XcalculateMessageLength());
}

juce::uint8* XVirentolPayload::XgetField (juce::uint32 at, juce::uint32 width) const noexcept
{
    auto first = (juce::uint64) start + at;
    if (buffer == nullptr || first + width > bufferSize)
        return nullptr;
    return buffer + first;
}

juce::uint8 XVirentolPayload::XreadU8 (juce::uint32 at) const noexcept
{
    auto* p = XgetField (at, 1);
    return p != nullptr ? p[0] : 0;
}

juce::uint16 XVirentolPayload::XreadU16 (juce::uint32 at) const noexcept
{
    auto* p = XgetField (at, 2);
    return p != nullptr ? (juce::uint16) ((p[0] << 8) | p[1]) : 0;
}

juce::uint32 XVirentolPayload::XreadU32 (juce::uint32 at) const noexcept
{
    auto* p = XgetField (at, 4);
    return p != nullptr ? ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3] : 0;
}

void XVirentolPayload::XwriteU8 (juce::uint32 at, juce::uint8 value) noexcept
{
    if (auto* p = XgetField (at, 1))
        p[0] = value;
}

void XVirentolPayload::XwriteU16 (juce::uint32 at, juce::uint16 value) noexcept
{
    if (auto* p = XgetField (at, 2))
    {
        p[0] = (juce::uint8) (value >> 8);
        p[1] = (juce::uint8) value;
    }
}

void XVirentolPayload::XwriteU32 (juce::uint32 at, juce::uint32 value) noexcept
{
    if (auto* p = XgetField (at, 4))
    {
        p[0] = (juce::uint8) (value >> 24);
        p[1] = (juce::uint8) (value >> 16);
        p[2] = (juce::uint8) (value >> 8);
        p[3] = (juce::uint8) value;
    }
}

juce::String XVirentolPayload::XreadText (juce::uint32 at, juce::uint32 width) const
{
    // Device texts are not trusted to be UTF-8: stray bytes are kept as characters.
    auto* p = XgetField (at, width);
    return p != nullptr ? XUtility::XcreateStringFromCharArray (reinterpret_cast<const char*> (p), (int) width) : juce::String();
}

void XVirentolPayload::XwriteText (juce::uint32 at, juce::uint32 width, const juce::String& text) noexcept
{
    if (auto* p = XgetField (at, width))
        XUtility::XfillCharArrayWithString (reinterpret_cast<char*> (p), (int) width, text);
}

bool XVirentolPayload::XreadBytes (juce::uint32 at, juce::uint32 width, juce::uint8* target) const noexcept
{
    auto* p = XgetField (at, width);
    if (p == nullptr)
        return false;
    std::memcpy (target, p, width);
    return true;
}

bool XVirentolPayload::XwriteBytes (juce::uint32 at, juce::uint32 width, const juce::uint8* source) noexcept
{
    auto* p = XgetField (at, width);
    if (p == nullptr)
        return false;
    std::memcpy (p, source, width);
    return true;
}
