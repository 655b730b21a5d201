#pragma once

#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XUDPClientConnection.h"

#include <map>

/**
    Sends datagrams through one bound socket per destination, local interface, destination port
    and local port (keyed by that text, not by a hash of it), created on first use and dropped
    after C_idleTimeoutMs without a send, on the network tick. It only sends: replies arrive at
    the services' UDP servers.

    Threads: any thread sends; XtimerCallback on the message thread; XstartClient and
    XstopClient on the owner's thread. The client lock guards the table and the running flag;
    a connection's send and counter locks are taken after it, and the network tick's listener
    lock before it.
*/
class XUDPClient : public XNetworkTimerListener
{
public:
    XUDPClient();
    ~XUDPClient() override;

    /** Registers with the network tick (when there is one) and allows sending. */
    void XstartClient();

    /** Unregisters, waits (in 1 s steps) until no connection is in use, and deletes them all. */
    void XstopClient();

    /** Sends from a socket bound to all interfaces on localPort (0: any free port). */
    bool XsendMessage (const juce::String& destination, int port, int localPort, const void* data, unsigned int length);

    /** Sends from a socket bound to one local interface address. */
    bool XsendMessageToInterface (const juce::String& destination, const juce::String& interfaceIP, int port,
                                  const void* data, unsigned int length);

    void XtimerCallback() override;

    int XgetNumConnections() const;

    /** Local port used by XsendMessageToInterface (0: any free port). */
    int interfaceLocalPort = 0;

    static constexpr int C_idleTimeoutMs = 2000;

private:
    XUDPClientConnection* xgetConnection (const juce::String& destination, const juce::String& interfaceIP, int port, int localPort);
    void xreleaseConnection (XUDPClientConnection* connection);
    bool xsend (const char* operation, const juce::String& destination, const juce::String& interfaceIP, int port,
                int localPort, const void* data, unsigned int length);

    mutable juce::CriticalSection clientLock;   // guards connections and running
    std::map<juce::String, std::unique_ptr<XUDPClientConnection>> connections;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUDPClient)
};
