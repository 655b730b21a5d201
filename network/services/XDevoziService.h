#pragma once

#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/services/XDevoziResetProcessor.h"
#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XDevoziProtocolListener.h"
#include "network/transport/XMessageFilterListener.h"
#include "network/transport/XServerListener.h"

class XDeviceID;

/**
    The hub of the Devozi-family devices: heartbeats on UDP port 19153, the control and update
    connections, and the requests the proxies make of one device. The prepared messages exist
    from construction and are filled when the service starts. The heartbeat handling, the TCP
    clients and the request operations come later; until then the handlers log that they are not
    available and every request answers failure.

    Threads: started and stopped by the console; XudpMessageHandler on UDP processor threads;
    XdevoziMessageHandler on connection reader threads; XcheckMessageFilter on the server thread.
*/
class XDevoziService : public XNetworkService,
                       public XServerListener,
                       public XDevoziProtocolListener,
                       public XMessageFilterListener,
                       public XServiceInstance<XDevoziService>
{
public:
    XDevoziService();
    ~XDevoziService() override;

    void run() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;
    void XdevoziMessageHandler (juce::uint64 deviceID, juce::String& address, int port,
                                juce::MemoryBlock& frame, juce::uint32 length) override;

    /** Devozi datagrams are never filtered: leaves *drop as it is. */
    void XcheckMessageFilter (XNetworkProtocol, void*, unsigned int, bool*) override {}

    /** Sends one request to a device over its control connection; not available yet. */
    bool XsendTCPCommand (XDeviceID* device, XDevoziMessage* request, XDevoziMessage* reply);

    static const juce::String C_broadcastAddress;

private:
    // Prepared at construction, filled by the service start; then only read by its threads.
    XDevoziNumericMessage keepAliveProbe;
    XDevoziNumericMessage keepAliveReply;
    XDevoziStringMessage deviceInfoRequest;
    XDevoziStringMessage systemDeviceInfo;
    XDevoziStringMessage heartBeat;

    XDevoziResetProcessor resetProcessor;

    juce::CriticalSection serviceLock;                       // guards the listener lists and connections
    juce::HashMap<juce::uint32, XTCPProcessor*> updateConnections { 101 };

    juce::CriticalSection groupLock;                         // guards both group tables
    juce::HashMap<juce::uint64, juce::String> groupDevices { 101 };
    juce::HashMap<juce::uint64, juce::uint32> groupCounters { 101 };
};
