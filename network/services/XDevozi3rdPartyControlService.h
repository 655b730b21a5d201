#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XServerListener.h"

/**
    Answers the requests that other makers' controllers send to the computer over the Devozi
    text protocol. Its server and handlers come later; until then a request gets no reply and a
    log line. The console never starts its thread.

    Threads: the handlers on server and processor threads.
*/
class XDevozi3rdPartyControlService : public XNetworkService,
                                      public XServerListener,
                                      public XServiceInstance<XDevozi3rdPartyControlService>
{
public:
    XDevozi3rdPartyControlService();
    ~XDevozi3rdPartyControlService() override;

    void run() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override;
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

private:
    juce::CriticalSection serviceLock;                          // guards the three tables
    juce::HashMap<juce::uint32, XTCPProcessor*> connections { 101 };
    juce::HashMap<juce::uint32, juce::String> controllerAddresses { 101 };
    juce::HashMap<juce::String, int> controlHandlers { 101 };
};
