#pragma once

#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XTCPClientConnection.h"

#include <functional>
#include <map>

/**
    The outgoing TCP connections of one service, one per remote address and port (keyed by that
    text), lent to the threads that send requests: a caller gets the cached connection (or a new
    one), writes, optionally waits for a reply of known length or ending in a stop byte, and
    gives the connection back. The network tick closes connections idle past the idle limit,
    reaps failed ones and forgets addresses that refused a connect after 30 ticks; until then
    requests to them fail at once.

    A new connection is made outside the client's lock (which the message-thread tick takes), so
    a slow connect holds up only the callers of that same address.

    Threads: any worker thread sends; XtimerCallback on the message thread; XstartClient and
    XstopClient on the owner's thread. Lock order: the network tick's listener lock, the client
    lock, then a connection's socket or use lock; the client lock is never held while a socket
    is connected, written or read.
*/
class XTCPClient : public XNetworkTimerListener
{
public:
    XTCPClient();
    ~XTCPClient() override;

    /** Registers with the network tick (when there is one) and allows connections. */
    void XstartClient();

    /** Unregisters, waits until no connection is in use (in steps of stopPollMs) and deletes
        every connection. The refusal table stays. */
    void XstopClient();

    /** Writes one message without waiting for a reply. */
    bool XsendMessage (const juce::String& address, int port, bool idleClose, const void* data, juce::uint32 length);

    /** Writes a request and reads the reply into reply (replyLength bytes at most). Answers the
        bytes read; 0 for an inactive connection or a reply length of 0; -1 when no connection
        could be had, the write failed or the read failed. In stop-byte mode the reply is
        complete as soon as its last received byte is the stop byte. A calling juce::Thread
        that is asked to exit stops waiting within 20 ms, with what it has read so far, and the
        connection is closed as after a time-out. */
    int XsendMessageAndGetReply (const juce::String& address, int port, bool idleClose,
                                 const void* request, juce::uint32 requestLength,
                                 void* reply, juce::uint32 replyLength,
                                 bool flushFirst, bool stopByteMode, juce::uint8 stopByte);

    void XtimerCallback() override;

    /** Marks every connection as let go, so the next tick drops each that nobody holds and
        the next request opens a fresh one (taking a project online starts from new
        connections). */
    void XreleaseAllConnections();

    /** Marks every connection to the address (any port) as let go, as XreleaseAllConnections
        does: a device left that address, and whoever answers there now is somebody else.
        Answers how many. */
    int XreleaseConnectionsTo (const juce::String& address);

    int XgetNumConnections() const;
    bool XisRefused (const juce::String& address, int port) const;

    /** Hands out the connection, raising its use count; null when the client is not running,
        the address is barred or the connection cannot be made. Give it back with
        xreleaseConnection. */
    XTCPClientConnection* xgetConnection (const juce::String& address, int port, bool idleClose);
    void xreleaseConnection (XTCPClientConnection* connection);

    // Settings, fixed before the client starts.
    int idleLimit = 2000;               // -1: every unused connection goes at the next tick
    int connectTimeoutMs = 3000;
    int replyWaitLimitMs = 55000;
    int stopPollMs = 50;
    juce::uint32 refusalTicks = 30;

    static juce::String XmakeKey (const juce::String& address, int port)   { return address + ":" + juce::String (port); }

private:
    mutable juce::CriticalSection clientLock;   // guards the tables and running
    std::map<juce::String, std::unique_ptr<XTCPClientConnection>> connections;
    std::map<juce::String, juce::uint32> refusals;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPClient)
};
