#pragma once

#include "network/virentol/XVirentolCPUMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoPayload.h"

#include <array>

/**
    The answer with the information of ten presets: ten preset information payloads back to
    back (state, name and hash each; L = 728).

    Threads: as XVirentolMessage.
*/
class XVirentolCPUPresetInfoMultiResponseMessage : public XVirentolCPUMessage
{
public:
    XVirentolCPUPresetInfoMultiResponseMessage();

    bool XinitializeMessage (juce::uint16* offset, void* buffer, juce::uint32 size) override;
    juce::uint32 XcalculateMessageLength() const override;
    juce::uint32 XcalculateMaxMessageLength() const override;
    juce::uint32 XcalculateExtendedMessageLength() const override;

    /** Payload k (0 to 9). */
    XVirentolCPUPresetInfoPayload* XgetPresetInfo (int k) const;

    /** Copies state, name and hash of payload k into the arrays at index base + k, for every k
        whose index stays below 70 (the arrays hold the 70 presets). */
    void XreadPresetInfo (juce::uint16 base, juce::uint8* states, juce::String* names, juce::String* hashes) const;

    static constexpr int C_numPayloads = 10;
    static constexpr int C_numPresets = 70;

private:
    std::array<std::unique_ptr<XVirentolCPUPresetInfoPayload>, C_numPayloads - 1> extra;
};
