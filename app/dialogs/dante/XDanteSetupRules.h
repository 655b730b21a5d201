#pragma once

#include <juce_core/juce_core.h>

/**
    The rules of the Dante setup screens as plain functions: name characters, the texts of
    rates, encodings and utilisation, the latency options and the address packing.
*/
namespace XDanteSetupRules
{
    /** The characters of name outside the valid Dante name characters (letters, digits and the
        hyphen), in their order, each occurrence kept, with no separator. */
    juce::String XinvalidNameCharacters (const juce::String& name);

    /** "RAW 32" for 4864, otherwise "PCM" and the value. */
    juce::String XencodingText (juce::uint64 encoding);

    /** A utilisation in kilobits per second: up to 999 the value and "Kbps", otherwise the
        value / 1000 and "Mbps". */
    juce::String XrateText (juce::uint32 kilobits);

    /** The latency option values in microseconds, options 1 to 6. */
    constexpr juce::uint64 C_latencyValues[6] = { 150, 250, 500, 1000, 2000, 5000 };

    /** The option (1 to 6) a current latency selects. */
    int XlatencyOption (juce::uint64 latency);

    /** True when option (1 to 6) may be chosen with the device's minimum latency (0 counts as
        200). */
    bool XlatencyOptionEnabled (int option, juce::uint64 minimumLatency);

    /** Four octets as one value, the first octet most significant. */
    juce::uint32 XpackAddress (const juce::uint8* address);
}
