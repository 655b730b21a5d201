#pragma once

#include "network/transport/XGenericProtocolListener.h"
#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XTCPControllerClientConnection.h"

#include <map>
#include <memory>

/**
    The TCP client of a control-logic TCP client block: one reading connection per remote
    address and port (tables keyed by the text "address:port"), opened by the first send to it.
    The client is the listener of its connections and hands what they read on to its own
    XGenericProtocolListener objects (transport 0), last added first.

    A failed connect bars the address for C_refusalTicks network ticks, during which sends fail
    at once. On the network tick a connection opened to close when idle is closed once its idle
    time (1000 ms a tick, set to 0 by a write or a read) exceeds idleLimit, and a connection that
    is inactive (closed, failed write, peer gone) and not in use is retired to the clean-up
    thread. An inactive connection is not handed out: until the tick retires it, sends to it fail.

    Threads: XsendMessage, xgetConnection and xreleaseConnection on the owner's thread (the
    engine's); XtimerCallback on the message thread; XstartClient and XstopClient on the owner's
    thread; listeners are called on connection threads, under the listener lock. Lock order:
    client lock, then a connection's locks; the connect and the retirement of connections run
    outside the client lock, so neither a slow peer nor a delivery holds up the tick.
*/
class XTCPControllerClient : public XGenericProtocolListener,
                             public XNetworkTimerListener
{
public:
    XTCPControllerClient();
    ~XTCPControllerClient() override;

    /** Registers with the network tick (when there is one) and allows connections. */
    void XstartClient();

    /** Unregisters, stops every reader and deletes every connection once none is in use.
        Bounded: after C_maxStopRounds waits of stopPollMs, connections still in use are let go
        (logged) rather than deleted under their user. */
    void XstopClient();

    /** Writes bytes to the connection for address and port, opening it when there is none;
        opened tells whether this send tried to open one. True when written. */
    bool XsendMessage (const juce::String& address, int port, bool closeWhenIdle, const void* data,
                       unsigned int length, bool& opened);

    /** The connection for address and port with its use count raised, or null (not running,
        barred, inactive, or none and open false); opened tells whether this call tried to open
        one. Give it back with xreleaseConnection. */
    XTCPControllerClientConnection* xgetConnection (const juce::String& address, int port, bool closeWhenIdle,
                                                    bool open, bool& opened);
    void xreleaseConnection (XTCPControllerClientConnection* connection);

    void XaddListener (XGenericProtocolListener* listener);
    void XremoveListener (XGenericProtocolListener* listener);

    /** Hands a connection's message to every listener of the client. */
    void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                 void* data, unsigned int length) override;

    int XgetNumConnections() const;
    bool XisRefused (const juce::String& address, int port) const;
    void XtimerCallback() override;

    /** Milliseconds of silence after which a close-when-idle connection is closed. */
    int idleLimit = 2000;
    int connectTimeoutMs = 3000;
    int stopPollMs = 1000;

    static constexpr int C_maxStopRounds = 10;
    static constexpr int C_refusalTicks = 30;

private:
    void xretire (juce::Array<XTCPControllerClientConnection*>& retired);

    mutable juce::CriticalSection clientLock;   // guards connections, refused and running
    std::map<juce::String, std::unique_ptr<XTCPControllerClientConnection>> connections;
    std::map<juce::String, int> refused;        // key to the ticks left
    bool running = false;

    juce::CriticalSection listenerLock;         // guards listeners; held while they are told
    juce::Array<XGenericProtocolListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPControllerClient)
};
