#pragma once

#include <juce_core/juce_core.h>

/**
    Writes the big-endian numbers of the device images (JUCE only reads them). Any thread.
*/
class XDeviceImageBytes
{
public:
    /** Stores the low width bytes of value (width 1 to 4), most significant first. */
    static void XwriteBigEndian (juce::uint8* target, int width, juce::uint32 value) noexcept
    {
        for (int i = width - 1; i >= 0; --i)
        {
            target[i] = (juce::uint8) (value & 0xFF);
            value >>= 8;
        }
    }

    static void XwriteBigEndianShort (juce::uint8* target, juce::uint16 value) noexcept   { XwriteBigEndian (target, 2, value); }
    static void XwriteBigEndianInt (juce::uint8* target, juce::uint32 value) noexcept     { XwriteBigEndian (target, 4, value); }
};
