#pragma once

#include "model/identities/iobuffer/XUniqueLogicIOBufferID.h"

/**
    The logic IO-buffer IDs of one control-logic compile: every unconnected input reads buffer
    0, every unconnected output writes buffer 1 and connected outputs get 2 upward. Logic,
    numeric and byte-stream points all draw on it; it has no fixed per-kind IDs (asking for one
    is logged and answered with 65535).

    Message thread only; lives for one pre-compile.
*/
class XCTLLogicIOBufferID final : public XUniqueLogicIOBufferID
{
public:
    XCTLLogicIOBufferID() : XUniqueLogicIOBufferID (C_firstFreeID, C_emptyInputID, C_emptyOutputID) {}

    juce::uint16 XgetNextLogicInputID() override     { return xnoFixedID ("XgetNextLogicInputID"); }
    juce::uint16 XgetNextControlInputID() override   { return xnoFixedID ("XgetNextControlInputID"); }
    juce::uint16 XgetNextLogicOutputID() override    { return xnoFixedID ("XgetNextLogicOutputID"); }
    juce::uint16 XgetNextControlOutputID() override  { return xnoFixedID ("XgetNextControlOutputID"); }
    juce::uint16 XgetNextTriggerOutputID() override  { return xnoFixedID ("XgetNextTriggerOutputID"); }

    static constexpr juce::uint16 C_emptyInputID = 0;
    static constexpr juce::uint16 C_emptyOutputID = 1;
    static constexpr int C_firstFreeID = 2;

private:
    static juce::uint16 xnoFixedID (const char* operation);
};
