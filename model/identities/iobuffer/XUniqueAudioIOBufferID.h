#pragma once

#include "model/identities/iobuffer/XIOBufferIDRange.h"

/**
    The IO-buffer IDs of the audio connections of one compilation: fixed IDs for the device's
    analog and network inputs and outputs, one shared ID for every unconnected input and one for
    every unconnected output, and free IDs for internal connections.

    The compiler creates one allocator per compilation or validation run (Virentol devices lay
    the fixed IDs out from their IO counts, Devozi devices have none) and publishes it to the
    modules for the length of the run.

    Failures answer 65535 (C_noID) and log; the allocator then stays as it was. IDs of a fixed
    kind are never given back; free IDs are, and a released free ID is handed out again before
    higher ones.

    Message thread only.

    @see XUniqueVirentolAudioIOBufferID, XUniqueDevoziAudioIOBufferID, XUniqueLogicIOBufferID
*/
class XUniqueAudioIOBufferID
{
public:
    virtual ~XUniqueAudioIOBufferID();

    virtual juce::uint16 XgetNextAnalogInputID() = 0;
    virtual juce::uint16 XgetNextNetworkInputID() = 0;
    virtual juce::uint16 XgetNextAnalogOutputID() = 0;
    virtual juce::uint16 XgetNextNetworkOutputID() = 0;

    /** The lowest free ID not in use, now in use; 65535 when none is left. */
    juce::uint16 XgetNextIOBufferID();

    /** The lowest free ID not in use, without taking it; 0 when none is left. */
    juce::uint16 XgetLargestIOBufferID();

    juce::uint16 XgetEmptyInputIOBufferID() const noexcept   { return emptyInputID; }
    juce::uint16 XgetEmptyOutputIOBufferID() const noexcept  { return emptyOutputID; }

    /** Gives a free ID back; an ID not in use is ignored. */
    void XreleaseIOBufferID (juce::uint16 id)                { freeIDs.XreleaseID (id); }

    /** Where the free IDs start. */
    int XgetFirstFreeID() const noexcept                     { return freeIDs.XgetFirst(); }

    static constexpr juce::uint16 C_noID = XIOBufferIDRange::C_noID;

protected:
    XUniqueAudioIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput);

    XIOBufferIDRange analogInputIDs;
    XIOBufferIDRange analogOutputIDs;
    XIOBufferIDRange networkInputIDs;
    XIOBufferIDRange networkOutputIDs;
    juce::uint16 emptyInputID = 0;
    juce::uint16 emptyOutputID = 0;
    XIOBufferIDRange freeIDs;

private:
    JUCE_DECLARE_NON_COPYABLE (XUniqueAudioIOBufferID)
};
