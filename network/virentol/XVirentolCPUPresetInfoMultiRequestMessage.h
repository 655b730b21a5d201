#pragma once

#include "network/virentol/XVirentolCPUMessage.h"

#include <array>

/**
    The request for the information of ten presets in one exchange: ten bare CPU headers back to
    back (command 0x000F, consecutive preset numbers; L = 78).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPresetInfoMultiRequestMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUPresetInfoMultiRequestMessage();

    bool XinitializeMessage (juce::uint16* offset, void* buffer, juce::uint32 size) override;
    juce::uint32 XcalculateMessageLength() const override;
    juce::uint32 XcalculateMaxMessageLength() const override;
    juce::uint32 XcalculateExtendedMessageLength() const override;

    /** Fills header k with the command, preset number first + k and sequence 0, for every k
        that keeps the preset number below 70; the other headers keep what they held. */
    void XloadMultiCommand (juce::uint16 command, juce::uint16 first);

    static constexpr int C_numPayloads = 10;
    static constexpr int C_numPresets = 70;

private:
    std::array<std::unique_ptr<XVirentolCPUPayload>, C_numPayloads - 1> extra;
};
