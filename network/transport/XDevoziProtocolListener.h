#pragma once

#include <juce_core/juce_core.h>

/**
    Receives the complete Devozi frames (ESC through CR at the start of the block) that arrive on
    a Devozi TCP connection, with the device ID, address and port they came from.

    Threads: called on the reader thread of the connection; implementations guard their state.
*/
class XDevoziProtocolListener
{
public:
    virtual ~XDevoziProtocolListener() = default;

    virtual void XdevoziMessageHandler (juce::uint64 deviceID, juce::String& address, int port,
                                        juce::MemoryBlock& frame, juce::uint32 length) = 0;
};
