#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"

#include <atomic>

class XDSP3rdPartyParameterID;
class XTCPClient;
class XUDPClient;

/** Told of every successful read of a 3rd-party parameter: the parameter and the reply bytes.
    Called on the reading proxy's processor thread. */
class X3rdPartyDSPServiceListener
{
public:
    virtual ~X3rdPartyDSPServiceListener() = default;

    virtual void XDSP3rdPartyDataUpdated (XDSP3rdPartyParameterID* parameter, juce::MemoryBlock& reply) = 0;
};

/**
    The service of other makers' devices driven by raw command strings: it holds the TCP and UDP
    clients through which the 3rd-party parameter proxies send their write and read commands
    (XDSP3rdPartyProxy). The console hands the clients in and takes them back at shutdown; its
    thread has no periodic work of its own (the parameter registry paces the periodic reads).

    Threads: the clients are read from processor threads; set them on the message thread while
    no proxy command runs (start-up, shutdown).
*/
class X3rdPartyService : public XNetworkService,
                         public XServiceInstance<X3rdPartyService>
{
public:
    X3rdPartyService();
    ~X3rdPartyService() override;

    void run() override;

    /** The clients (not owned; null while the service is not running). */
    void XsetTCPClient (XTCPClient* client) noexcept    { tcpClient = client; }
    void XsetUDPClient (XUDPClient* client) noexcept    { udpClient = client; }
    XTCPClient* XgetTCPClient() const noexcept          { return tcpClient.load(); }
    XUDPClient* XgetUDPClient() const noexcept          { return udpClient.load(); }

    void XaddDSPServiceListener (X3rdPartyDSPServiceListener* listener);
    void XremoveDSPServiceListener (X3rdPartyDSPServiceListener* listener);

    /** Tells every DSP-service listener, last added first, of a successful read. */
    void XnotifyDataUpdated (XDSP3rdPartyParameterID* parameter, juce::MemoryBlock& reply);

    /** Idle limit of the TCP client: a connection opened to close when idle goes at the first
        tick at which nobody holds it. */
    static constexpr int C_tcpIdleLimitMs = 100;

private:
    std::atomic<XTCPClient*> tcpClient { nullptr };
    std::atomic<XUDPClient*> udpClient { nullptr };

    juce::CriticalSection listenerLock;     // guards listeners, never while they are called
    juce::Array<X3rdPartyDSPServiceListener*> listeners;
};
