#pragma once

#include "model/identities/iobuffer/XIOBufferIDAllocator.h"

/**
    The IO-buffer IDs of the audio connections of one compilation: fixed IDs for the device's
    analog and network inputs and outputs, besides the empty and free IDs every allocator has.

    The compiler creates one allocator per compilation or validation run (Virentol devices lay
    the fixed IDs out from their IO counts, Devozi devices have none) and publishes it to the
    modules for the length of the run. IDs of a fixed kind are never given back.

    Message thread only.

    @see XUniqueVirentolAudioIOBufferID, XUniqueDevoziAudioIOBufferID, XUniqueLogicIOBufferID
*/
class XUniqueAudioIOBufferID : public XIOBufferIDAllocator
{
public:
    virtual juce::uint16 XgetNextAnalogInputID() = 0;
    virtual juce::uint16 XgetNextNetworkInputID() = 0;
    virtual juce::uint16 XgetNextAnalogOutputID() = 0;
    virtual juce::uint16 XgetNextNetworkOutputID() = 0;

protected:
    XUniqueAudioIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput);

    XIOBufferIDRange analogInputIDs;
    XIOBufferIDRange analogOutputIDs;
    XIOBufferIDRange networkInputIDs;
    XIOBufferIDRange networkOutputIDs;
};
