#pragma once

#include "network/virentol/XVirentolDSPReadPayload.h"

/**
    Up to 70 parameter writes in one frame (payload type 2): the entry count N (unsigned 16-bit),
    then N entries of address and value, 18 bytes each.

    Threads: as XVirentolPayload.
*/
class XVirentolDSPMultiWritePayload : public XVirentolDSPReadPayload
{
public:
    XVirentolDSPMultiWritePayload() : XVirentolDSPReadPayload (true) {}

    juce::uint32 XcalculateMessageLength() const override      { return 2 + C_entryLength * entryCount; }
    juce::uint32 XcalculateMaxMessageLength() const override   { return 2 + C_entryLength * C_maxEntries; }

    /** Sets N in the object and in the frame; false above 70. */
    bool XsetEntryCount (juce::uint16 count) noexcept;

    /** N as written in the frame this payload is laid over. */
    juce::uint16 XgetEntryCount() const noexcept   { return XreadU16 (0); }

    /** Writes entry k (0 to 69): address and value. */
    bool XloadEntry (juce::uint16 k, XDSPQueltaParameterID& parameter, juce::int32 value);

    /** Reads entry k into identity and value; false, both unchanged, for k above 69 or an entry
        outside the buffer. */
    bool XreadEntry (juce::uint16 k, XDSPQueltaParameterID& parameter, juce::int32& value) const;

    static constexpr juce::uint32 C_entryLength = 18;
    static constexpr juce::uint16 C_maxEntries = 70;

private:
    juce::uint16 entryCount = 0;
};
