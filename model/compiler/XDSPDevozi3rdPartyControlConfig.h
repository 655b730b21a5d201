#pragma once

#include "model/compiler/XDSPQuelta3rdPartyControlConfig.h"

/**
    The 3rd-party control configuration image of a Devozi DSP device: a 131,072-byte buffer of at
    most 1,000 configurations whose count is the big-endian 16-bit number in bytes 0-1; the
    records follow from byte 2. Allocated at construction with the count 0 and every other byte
    0xFF.

    @see XDSPQuelta3rdPartyControlConfig
*/
class XDSPDevozi3rdPartyControlConfig : public XDSPQuelta3rdPartyControlConfig
{
public:
    XDSPDevozi3rdPartyControlConfig();
    ~XDSPDevozi3rdPartyControlConfig() override;

    void XinitializeBuffer() override;

    /** Appends one 128-byte configuration record (the first size bytes of record; the rest of
        the record's place is left as it is) and raises the count (bytes 0-1, big-endian). False (logged) when
        the image holds its maximum already. Called by the compile on the message thread. */
    bool XwriteDevoziNextConfigValue (const juce::uint8* record, int size);

    static constexpr int C_recordSize = 128;

    /** Bytes 0-1, big-endian; 0 without a buffer. */
    int XgetNumOfConfig() override;

    static constexpr int C_maxNumOfConfig = 1000;
    static constexpr int C_imageSize = 131072;

    using Ptr = juce::ReferenceCountedObjectPtr<XDSPDevozi3rdPartyControlConfig>;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPDevozi3rdPartyControlConfig)
};
