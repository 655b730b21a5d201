#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XServerListener.h"

/**
    The ZU232 serial adapter service: discovery broadcasts to UDP port 1500 and the adapters'
    replies. Its servers and work come later; until then its handlers report that they are not
    available.

    Threads: started and stopped by the console; the handlers on server and processor threads.
*/
class XIP232Service : public XNetworkService,
                      public XServerListener,
                      public XServiceInstance<XIP232Service>
{
public:
    XIP232Service();
    ~XIP232Service() override;

    void run() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

    static const juce::String C_broadcastIP;
};
