#pragma once

#include <juce_core/juce_core.h>

/**
    What processors report to: their server, which hands each request on to its XServerListener
    objects.

    Threads: called on processor threads.
*/
class XServerProcessListener
{
public:
    virtual ~XServerProcessListener() = default;

    virtual void XincomingTCPMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) = 0;

    virtual void XincomingUDPMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) = 0;
};
