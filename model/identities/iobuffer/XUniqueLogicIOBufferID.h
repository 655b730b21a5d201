#pragma once

#include "model/identities/iobuffer/XIOBufferIDAllocator.h"

/**
    The IO-buffer IDs of the logic, control and trigger connections of one compilation: fixed IDs
    for the device's logic and control inputs and outputs and its trigger outputs, besides the
    empty and free IDs every allocator has.

    The compiler creates one allocator per compilation or validation run (Virentol devices lay
    the fixed IDs out from their IO counts, Devozi devices have none) and publishes it to the
    modules for the length of the run. IDs of a fixed kind are never given back.

    Message thread only.

    @see XUniqueVirentolLogicIOBufferID, XUniqueDevoziLogicIOBufferID, XUniqueAudioIOBufferID
*/
class XUniqueLogicIOBufferID : public XIOBufferIDAllocator
{
public:
    virtual juce::uint16 XgetNextLogicInputID() = 0;
    virtual juce::uint16 XgetNextControlInputID() = 0;
    virtual juce::uint16 XgetNextLogicOutputID() = 0;
    virtual juce::uint16 XgetNextControlOutputID() = 0;
    virtual juce::uint16 XgetNextTriggerOutputID() = 0;

protected:
    XUniqueLogicIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput);

    XIOBufferIDRange logicInputIDs;
    XIOBufferIDRange logicOutputIDs;
    XIOBufferIDRange controlInputIDs;
    XIOBufferIDRange controlOutputIDs;
    XIOBufferIDRange triggerOutputIDs;
};
