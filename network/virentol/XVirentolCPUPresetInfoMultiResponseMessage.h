#pragma once

#include "network/virentol/XVirentolCPUMultiPayloadMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoPayload.h"

/**
    The answer with the information of ten presets: ten preset information payloads back to
    back (state, name and hash each; L = 728).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPresetInfoMultiResponseMessage : public XVirentolCPUMultiPayloadMessage<XVirentolCPUPresetInfoPayload>
{
public:
    /** Payload k (0 to 9). */
    XVirentolCPUPresetInfoPayload* XgetPresetInfo (int k) const   { return XgetPayloadAt (k); }

    /** Copies state, name and hash of payload k into the arrays at index base + k, for every k
        whose index stays below 70 (the arrays hold the 70 presets). */
    void XreadPresetInfo (juce::uint16 base, juce::uint8* states, juce::String* names, juce::String* hashes) const;

    static constexpr int C_numPresets = 70;
};
