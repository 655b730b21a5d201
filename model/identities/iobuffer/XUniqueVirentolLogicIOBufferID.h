#pragma once

#include "model/identities/iobuffer/XUniqueLogicIOBufferID.h"

/**
    The logic IO-buffer IDs of a Virentol device, laid out from its IO counts (L logic IO,
    C control IO, T trigger IO): logic inputs from 0, then logic outputs, control inputs, control
    outputs and trigger outputs, each kind after the previous one; then the empty input and empty
    output IDs; free IDs from there up to 65523.

    A kind whose count is 0 has no IDs. Message thread only.
*/
class XUniqueVirentolLogicIOBufferID final : public XUniqueLogicIOBufferID
{
public:
    XUniqueVirentolLogicIOBufferID (juce::uint16 logicIOCount, juce::uint16 controlIOCount,
                                    juce::uint16 triggerIOCount);

    juce::uint16 XgetNextLogicInputID() override;
    juce::uint16 XgetNextControlInputID() override;
    juce::uint16 XgetNextLogicOutputID() override;
    juce::uint16 XgetNextControlOutputID() override;
    juce::uint16 XgetNextTriggerOutputID() override;
};
