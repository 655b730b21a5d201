#pragma once

#include "model/compiler/XDSPQuelta3rdPartyControlConfig.h"

/**
    The 3rd-party control configuration image of a Virentol DSP device: an 8,192-byte buffer of at
    most 100 configurations, allocated at construction with the count 0 and every other byte 0xFF.

    @see XDSPQuelta3rdPartyControlConfig
*/
class XDSPVirentol3rdPartyControlConfig : public XDSPQuelta3rdPartyControlConfig
{
public:
    XDSPVirentol3rdPartyControlConfig();
    ~XDSPVirentol3rdPartyControlConfig() override;

    void XinitializeBuffer() override;

    /** Appends one 64-byte configuration record (the first size bytes of record; the rest of
        the record's place is left as it is) and raises the count (byte 0). False (logged) when
        the image holds its maximum already. Called by the compile on the message thread. */
    bool XwriteVirentolNextConfigValue (const juce::uint8* record, int size);

    static constexpr int C_recordSize = 64;

    static constexpr int C_maxNumOfConfig = 100;
    static constexpr int C_imageSize = 8192;

    using Ptr = juce::ReferenceCountedObjectPtr<XDSPVirentol3rdPartyControlConfig>;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPVirentol3rdPartyControlConfig)
};
