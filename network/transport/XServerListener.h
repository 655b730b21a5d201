#pragma once

#include <juce_core/juce_core.h>

class XTCPProcessor;

/**
    The owner of a server (a family service, a control-logic network block): told about TCP
    connections and handed every request and datagram the server's processors read.

    Threads: the connection calls come from the server thread (created) and the message thread
    (removed); the message calls from processor threads, concurrently for different connections
    and datagrams. Implementations guard their own state.
*/
class XServerListener
{
public:
    virtual ~XServerListener() = default;

    /** A connection was accepted; the listener may assign the processor's connection ID. */
    virtual void XtcpConnectionCreatedHandler (XTCPProcessor* processor, int port) = 0;

    /** The connection is being removed; the processor must not be used after the call returns. */
    virtual void XtcpConnectionRemovedHandler (XTCPProcessor* processor, int port) = 0;

    /** One request arrived. The listener may write reply bytes into reply (enlarging it) and
        sets *replyLength to their count (0 for no reply). */
    virtual void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                     juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) = 0;

    /** One datagram (one frame) arrived. */
    virtual void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) = 0;
};
