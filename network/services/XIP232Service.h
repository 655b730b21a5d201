#pragma once

#include "network/proxy/XIP232DeviceProxy.h"
#include "network/proxy/XIP232DeviceServiceListener.h"
#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XServerListener.h"

class XIP232DeviceID;
class XUDPClient;

/**
    The ZU232 serial adapter service: it broadcasts the 40-byte discovery request to UDP port
    1500 every ten seconds (the first as soon as its thread runs) and turns each adapter's
    35-byte answer into an identity for its listeners (the ZU232 proxy manager). It is also the
    proxies' link for configuration datagrams.

    The UDP client and server belong to the console, which hands the client in and makes the
    service a listener of the server. An answer is taken only from the address it names as the
    adapter's own, like every other family's announcements.

    Threads: XsetUDPClient and the listener changes on the console's thread before the thread
    starts and after it stopped; run on the service thread; XudpMessageHandler on UDP processor
    threads; the link operations on the proxies' processor threads.
*/
class XIP232Service : public XNetworkService,
                      public XServerListener,
                      public XIP232DeviceProxy::Link,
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

    /** The client every send goes through (not owned; null before start-up and after stop). */
    void XsetUDPClient (XUDPClient* client) noexcept   { udpClient = client; }

    void XaddDeviceServiceListener (XIP232DeviceServiceListener* listener)      { listeners.add (listener); }
    void XremoveDeviceServiceListener (XIP232DeviceServiceListener* listener)   { listeners.remove (listener); }

    /** Broadcasts the discovery request now; false (and a log line) when it was not sent. */
    bool XsendDiscoveryRequest() override;
    bool XsendConfigDatagram (const juce::MemoryBlock& datagram) override;

    /** Reads a 35-byte answer into the identity; false for a shorter one. */
    static bool XreadAnswer (const juce::uint8* data, juce::uint32 length, XIP232DeviceID& identity);

    /** Where and how often the discovery goes (tests use the loopback address, free ports and a
        short period). */
    juce::String destination { C_broadcastIP };
    std::atomic<int> port { C_port };
    std::atomic<int> localPort { C_port };
    std::atomic<int> discoveryPeriodMs { 10000 };

    static const juce::String C_broadcastIP;
    static const juce::uint8 C_discoverRequest[40];
    static constexpr int C_port = 1500;
    static constexpr int C_answerSize = 35;

private:
    bool xsendDatagram (const char* operation, const void* data, juce::uint32 length);

    std::atomic<XUDPClient*> udpClient { nullptr };
    juce::ListenerList<XIP232DeviceServiceListener, juce::Array<XIP232DeviceServiceListener*, juce::CriticalSection>> listeners;
};
