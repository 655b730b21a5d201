#pragma once

#include "model/identities/XUnique32BitID.h"
#include "network/services/XDevozi3rdPartyControlListener.h"
#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XServerListener.h"

/**
    The receiving side of 3rd-party control: a listener of a TCP server of the Devozi 3rd-party
    control protocol that numbers each accepted connection (connection IDs from 1) and hands
    each request to its control listeners, answering with the reply they write (at most
    C_replyCapacity bytes). The console starts neither its thread nor a server for it, and no
    control listener is added in this program.

    Threads: the handlers on server and processor threads. Registering and unregistering hold
    the connection lock, also while the listeners are told; the request handler takes none.
*/
class XDevozi3rdPartyControlService : public XNetworkService,
                                      public XServerListener,
                                      public XServiceInstance<XDevozi3rdPartyControlService>
{
public:
    XDevozi3rdPartyControlService();
    ~XDevozi3rdPartyControlService() override;

    void run() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor* processor, int port) override;
    void XtcpConnectionRemovedHandler (XTCPProcessor* processor, int port) override;
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

    void XaddControlListener (XDevozi3rdPartyControlListener* listener);
    void XremoveControlListener (XDevozi3rdPartyControlListener* listener);

    int XgetNumConnections() const;
    XTCPProcessor* XgetConnection (juce::uint32 connectionID) const;

    static constexpr unsigned int C_replyCapacity = 1024;
    static const juce::String C_broadcastAddress;

private:
    juce::Array<XDevozi3rdPartyControlListener*> xlisteners() const;

    mutable juce::CriticalSection connectionLock;       // guards the table and the IDs
    XUnique32BitID connectionIDs;
    juce::HashMap<juce::uint32, XTCPProcessor*> connections { 101 };

    mutable juce::CriticalSection listenerLock;         // guards listeners
    juce::Array<XDevozi3rdPartyControlListener*> listeners;
};
