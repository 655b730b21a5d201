#include "app/dialogs/dante/XDanteSetupRules.h"

#include "foundation/XUtility.h"

juce::String XDanteSetupRules::XinvalidNameCharacters (const juce::String& name)
{
    juce::String invalid;

    for (auto c : name)
        if (! XUtility::C_validDanteDeviceNameChar.containsChar (c))
            invalid << juce::String::charToString (c);

    return invalid;
}

juce::String XDanteSetupRules::XencodingText (juce::uint64 encoding)
{
    return encoding == 4864 ? juce::String ("RAW 32") : "PCM" + juce::String (encoding);
}

juce::String XDanteSetupRules::XrateText (juce::uint32 kilobits)
{
    return kilobits <= 999 ? juce::String (kilobits) + "Kbps" : juce::String (kilobits / 1000) + "Mbps";
}

int XDanteSetupRules::XlatencyOption (juce::uint64 latency)
{
    for (int k = 0; k < 5; ++k)
        if (latency <= C_latencyValues[k])
            return k + 1;

    return 6;
}

bool XDanteSetupRules::XlatencyOptionEnabled (int option, juce::uint64 minimumLatency)
{
    if (option < 1 || option > 6)
        return false;

    const auto minimum = minimumLatency == 0 ? (juce::uint64) 200 : minimumLatency;
    return minimum <= C_latencyValues[option - 1];
}

juce::uint32 XDanteSetupRules::XpackAddress (const juce::uint8* address)
{
    if (address == nullptr)
        return 0;

    return ((juce::uint32) address[0] << 24) | ((juce::uint32) address[1] << 16)
         | ((juce::uint32) address[2] << 8) | (juce::uint32) address[3];
}
