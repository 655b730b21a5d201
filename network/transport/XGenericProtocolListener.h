#pragma once

#include "network/protocols/generic/XGenericProtocolDescription.h"

/**
    Receives the frames of a user-described protocol, from a TCP connection (transport 0) or a
    UDP server (transport 1), with the sender's address and port.

    Threads: called on the connection's reader thread or the server's thread.
*/
class XGenericProtocolListener
{
public:
    virtual ~XGenericProtocolListener() = default;

    virtual void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                         void* data, unsigned int length) = 0;
};
