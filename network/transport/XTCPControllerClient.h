#pragma once

#include "network/transport/XGenericProtocolListener.h"
#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XTCPControllerClientConnection.h"

#include <map>
#include <memory>

/**
    The TCP client of a control-logic TCP block: one reading connection per remote address and
    port (keyed "address:port"), opened by the first send to it. Whatever a connection reads goes
    to the client's XGenericProtocolListener objects (transport 0), last added first. On the
    network tick a connection opened to close when idle is closed after idleLimit ms without
    traffic, and every connection that no longer reads and is not in use is retired.

    Threads: XsendMessage, xgetConnection and xreleaseConnection on the owner's thread (the
    engine's); XtimerCallback on the message thread; XstartClient and XstopClient on the owner's
    thread; listeners are called on connection threads, under the listener lock. Lock order:
    client lock, then a connection's locks, then the listener lock.
*/
class XTCPControllerClient : public XNetworkTimerListener
{
public:
    XTCPControllerClient();
    ~XTCPControllerClient() override;

    /** Registers with the network tick (when there is one) and allows connections. */
    void XstartClient();

    /** Switches reading off everywhere, unregisters, and deletes every connection once none is
        in use. Bounded: after C_maxStopRounds waits of a second, connections still in use are
        let go (logged) rather than deleted under their user. */
    void XstopClient();

    /** Writes bytes to the connection for address and port, opening it when there is none or
        the old one has gone; opened tells whether this send opened one. True when written. */
    bool XsendMessage (const juce::String& address, int port, bool closeWhenIdle, const void* data,
                       unsigned int length, bool& opened);

    /** The connection for address and port with its use count raised, or null (also when the
        client is not running); with open false none is opened. Give it back with
        xreleaseConnection. */
    XTCPControllerClientConnection* xgetConnection (const juce::String& address, int port, bool closeWhenIdle,
                                                    bool open, bool& opened);
    void xreleaseConnection (XTCPControllerClientConnection* connection);

    void XaddListener (XGenericProtocolListener* listener);
    void XremoveListener (XGenericProtocolListener* listener);

    int XgetNumConnections() const;
    void XtimerCallback() override;

    /** Milliseconds of silence after which a close-when-idle connection is closed. */
    int idleLimit = 2000;
    int connectTimeoutMs = 3000;
    int stopPollMs = 1000;

    static constexpr int C_maxStopRounds = 10;

private:
    void xdeliver (const juce::String& address, int port, const void* data, unsigned int length);
    void xretire (std::unique_ptr<XTCPControllerClientConnection> connection);

    mutable juce::CriticalSection clientLock;   // guards connections and running
    std::map<juce::String, std::unique_ptr<XTCPControllerClientConnection>> connections;
    bool running = false;

    juce::CriticalSection listenerLock;         // guards listeners; held while they are told
    juce::Array<XGenericProtocolListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPControllerClient)
};
