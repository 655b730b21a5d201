#pragma once

#include "network/virentol/XVirentolCPUMultiPayloadMessage.h"

/**
    The request for the information of ten presets in one exchange: ten bare CPU headers back to
    back (command 0x000F, consecutive preset numbers; L = 78).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPresetInfoMultiRequestMessage : public XVirentolCPUMultiPayloadMessage<XVirentolCPUPayload>
{
public:
    /** Fills header k with the command, preset number first + k and sequence 0, for every k
        that keeps the preset number below 70; the other headers keep what they held. */
    void XloadMultiCommand (juce::uint16 command, juce::uint16 first);

    static constexpr int C_numPresets = 70;
};
