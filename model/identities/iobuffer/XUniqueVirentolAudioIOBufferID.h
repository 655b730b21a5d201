#pragma once

#include "model/identities/iobuffer/XUniqueAudioIOBufferID.h"

/**
    The audio IO-buffer IDs of a Virentol device, laid out from its IO counts (A audio IO,
    N network audio IO, R reserved): analog inputs from 0, then network inputs, analog outputs,
    network outputs and R reserved IDs, each kind after the previous one; then the empty input
    and empty output IDs; free IDs from there up to 65523.

    A kind whose count is 0 has no IDs. Message thread only.
*/
class XUniqueVirentolAudioIOBufferID final : public XUniqueAudioIOBufferID
{
public:
    XUniqueVirentolAudioIOBufferID (juce::uint16 audioIOCount, juce::uint16 networkAudioIOCount,
                                    juce::uint16 reservedIOCount);

    juce::uint16 XgetNextAnalogInputID() override;
    juce::uint16 XgetNextNetworkInputID() override;
    juce::uint16 XgetNextAnalogOutputID() override;
    juce::uint16 XgetNextNetworkOutputID() override;
};
