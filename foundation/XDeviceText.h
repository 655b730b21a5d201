#pragma once

#include <juce_core/juce_core.h>

/**
    Text made from bytes that come from outside (a device's reply, a datagram, a fixed field of
    a record): never read beyond the bytes given, and always valid text. Well-formed UTF-8 is
    decoded; a byte that does not start a well-formed sequence is kept as the character of the
    same number, so a damaged field still shows (and loses) nothing.

    Use these, never juce::String::fromUTF8, on bytes nobody has checked: the toolkit keeps the
    bytes as they are, and its character walk over a text that is not UTF-8 can step past the
    text's end.

    Threads: no state; any thread.
*/
class XDeviceText
{
public:
    /** The bytes up to the first zero byte, or all size bytes. Empty for null or size 0. */
    static juce::String XfromBytes (const void* data, size_t size);

    /** Exactly count bytes (zero bytes included) decoded leniently. */
    static juce::String XdecodeLenientUTF8 (const juce::uint8* data, size_t count);

private:
    XDeviceText() = delete;
};
