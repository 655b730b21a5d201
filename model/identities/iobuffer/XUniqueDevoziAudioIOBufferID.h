#pragma once

#include "model/identities/iobuffer/XUniqueAudioIOBufferID.h"

/**
    The audio IO-buffer IDs of a Devozi device: no fixed IDs (the per-kind operations are a
    programming error, logged and answered with 65535), empty input 4096, empty output 4097,
    free IDs from 4098 up to 65523.

    Message thread only.
*/
class XUniqueDevoziAudioIOBufferID final : public XUniqueAudioIOBufferID
{
public:
    XUniqueDevoziAudioIOBufferID();

    juce::uint16 XgetNextAnalogInputID() override;
    juce::uint16 XgetNextNetworkInputID() override;
    juce::uint16 XgetNextAnalogOutputID() override;
    juce::uint16 XgetNextNetworkOutputID() override;

    static constexpr juce::uint16 C_emptyInputID = 4096;
    static constexpr juce::uint16 C_emptyOutputID = 4097;
    static constexpr int C_firstFreeID = 4098;
};
