#pragma once

#include "network/virentol/XVirentolPayload.h"

class XDSPQueltaParameterID;

/**
    The 14-byte address of one DSP parameter: module definition name (8 characters), module
    type, module ID with the write flag in bit 15, channel, aux and parameter numbers. The flag
    is clear in read requests and set in every write the console builds.

    Threads: as XVirentolPayload.
*/
class XVirentolDSPReadPayload : public XVirentolPayload
{
public:
    explicit XVirentolDSPReadPayload (bool writeFlag = false) : writeFlag (writeFlag) {}

    juce::uint32 XcalculateMessageLength() const override   { return C_addressLength; }

    /** Writes the address fields from a parameter identity. */
    void XloadDSPParameter (XDSPQueltaParameterID* parameter);

    /** Reads the address at entryOffset (from the payload's first byte) into an identity;
        false, identity unchanged, when the address is not wholly inside the buffer. */
    bool XreadAddress (juce::uint32 entryOffset, XDSPQueltaParameterID& parameter) const;

    /** Writes an address at entryOffset. */
    void XwriteAddress (juce::uint32 entryOffset, XDSPQueltaParameterID& parameter);

    bool XgetWriteFlag() const noexcept   { return writeFlag; }

    static constexpr juce::uint32 C_addressLength = 14;
    static constexpr juce::uint32 C_nameWidth = 8;
    static constexpr juce::uint16 C_writeBit = 0x8000;

protected:
    bool writeFlag;
};
