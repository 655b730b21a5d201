#pragma once

#include <juce_core/juce_core.h>

/**
    Receives the control connections of other makers' controllers and their requests, from the
    Devozi 3rd-party control service.

    Threads: the connection calls on the TCP server's processor threads under the service's
    connection lock; XcontrolMessageReceived on a processor thread without a lock (requests on
    several connections may come at once).
*/
class XDevozi3rdPartyControlListener
{
public:
    virtual ~XDevozi3rdPartyControlListener() = default;

    virtual void XcontrolConnectionCreated (juce::uint32 connectionID) = 0;
    virtual void XcontrolConnectionRemoved (juce::uint32 connectionID) = 0;

    /** The request's bytes; the listener writes its reply into reply (capacity bytes) and sets
        replyLength. */
    virtual void XcontrolMessageReceived (juce::uint32 connectionID, unsigned char* request, unsigned int requestLength,
                                          unsigned char* reply, unsigned int capacity, unsigned int* replyLength) = 0;
};
