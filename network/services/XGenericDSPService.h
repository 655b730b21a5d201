#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XGenericProtocolListener.h"

/**
    The service of devices that speak a user-described protocol. Its registration tables,
    pending-message lists and clients come with the user-protocol engine; until then every
    operation reports that it is not available and answers failure.

    Threads: started and stopped by the console; XgenericMessageHandler on reader and server
    threads.
*/
class XGenericDSPService : public XGenericProtocolListener,
                           public XNetworkService,
                           public XServiceInstance<XGenericDSPService>
{
public:
    XGenericDSPService();
    ~XGenericDSPService() override;

    void run() override;

    void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                 void* data, unsigned int length) override;

private:
    juce::CriticalSection serviceLock;       // the registration tables, when they come
    juce::CriticalSection processingLock;    // the pending-message lists, when they come
};
