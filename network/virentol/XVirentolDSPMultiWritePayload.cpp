#include "network/virentol/XVirentolDSPMultiWritePayload.h"

bool XVirentolDSPMultiWritePayload::XsetEntryCount (juce::uint16 count) noexcept
{
    if (count > C_maxEntries)
        return false;
    entryCount = count;
    XwriteU16 (0, count);
    return true;
}

bool XVirentolDSPMultiWritePayload::XloadEntry (juce::uint16 k, XDSPQueltaParameterID& parameter, juce::int32 value)
{
    auto at = 2 + C_entryLength * k;
    if (k >= C_maxEntries || XgetField (at, C_entryLength) == nullptr)
        return false;
    XwriteAddress (at, parameter);
    XwriteU32 (at + C_addressLength, (juce::uint32) value);
    return true;
}

bool XVirentolDSPMultiWritePayload::XreadEntry (juce::uint16 k, XDSPQueltaParameterID& parameter, juce::int32& value) const
{
    auto at = 2 + C_entryLength * k;
    if (k >= C_maxEntries || XgetField (at, C_entryLength) == nullptr)
        return false;
    XreadAddress (at, parameter);
    value = (juce::int32) XreadU32 (at + C_addressLength);
    return true;
}
