#pragma once

#include "model/identities/iobuffer/XUniqueLogicIOBufferID.h"

/**
    The logic IO-buffer IDs of a Devozi device: no fixed IDs (the per-kind operations are a
    programming error, logged and answered with 65535), empty input 4096, empty output 4097,
    free IDs from 4098 up to 65523.

    Message thread only.
*/
class XUniqueDevoziLogicIOBufferID final : public XUniqueLogicIOBufferID
{
public:
    XUniqueDevoziLogicIOBufferID();

    juce::uint16 XgetNextLogicInputID() override;
    juce::uint16 XgetNextControlInputID() override;
    juce::uint16 XgetNextLogicOutputID() override;
    juce::uint16 XgetNextControlOutputID() override;
    juce::uint16 XgetNextTriggerOutputID() override;

    static constexpr juce::uint16 C_emptyInputID = 4096;
    static constexpr juce::uint16 C_emptyOutputID = 4097;
    static constexpr int C_firstFreeID = 4098;
};
