#pragma once

#include "network/transport/XGenericFrameReader.h"
#include "network/transport/XGenericProtocolListener.h"
#include "network/transport/XNetworkTimerListener.h"

#include <atomic>
#include <map>
#include <memory>

class XTCPGenericClient;

/**
    One TCP connection of a user-described protocol to one device address and port, with its
    reader thread ("TCP_Generic_" and the port): the thread cuts the incoming stream into frames
    by the protocol's framing (XGenericFrameReader) and hands each to the client that owns the
    connection. A caller that waits for a reply holds the I/O lock across its request and the
    read, so the reader thread cannot take the reply away.

    Threads: the reader thread; senders on any thread, under the I/O lock. The use count keeps
    the tick from removing a connection in use.
*/
class XTCPGenericClientConnection : public juce::Thread
{
public:
    XTCPGenericClientConnection (const juce::String& address, int port, XGenericProtocolDescription* protocol);
    ~XTCPGenericClientConnection() override;

    /** Connects with a time-out; the connection is active when that worked and the protocol
        has a reader. Called before the connection is published. */
    bool XconnectConnection (int timeoutMs);

    /** Writes the whole message, three attempts, reconnecting between them; after the third
        failure the connection is closed. A length of 0 answers true. */
    bool XsendMessage (const void* data, unsigned length);

    /** Reads the next frame within timeoutMs: its length, or -1 when none came. Bytes of an
        unfinished frame stay for the next read. Caller holds the I/O lock. */
    int XreadNextFrame (juce::uint8* out, int capacity, int timeoutMs);

    /** Closes the socket; the connection is inactive for good and its thread ends. */
    void XcloseConnection();

    bool XisActive() const noexcept                  { return active; }
    void XsetInactive() noexcept                     { active = false; }
    int XgetUseCount() const noexcept                { return useCount; }
    void XchangeUseCount (int delta) noexcept        { useCount += delta; }
    XGenericProtocolDescription* XgetProtocol() const noexcept { return protocol; }
    const juce::String& XgetAddress() const noexcept { return address; }
    int XgetPort() const noexcept                    { return port; }

    /** Who receives the frames; null detaches (waits for a call in progress to end). */
    void XsetOwner (XTCPGenericClient* owner);

    void run() override;

    juce::CriticalSection ioLock;       // a whole send, frame read, or request and reply
    std::atomic<int> idleTime { 0 };
    std::atomic<bool> closeWhenIdle { true };

    static constexpr int C_connectTimeoutMs = 3000;
    static constexpr int C_writeWaitMs = 3000;
    static constexpr int C_readerWaitMs = 10;
    static constexpr int C_inactiveWaitMs = 50;

private:
    bool xwriteAll (const juce::uint8* data, unsigned length, int& lastResult);

    /** Closes the socket and connects a new one within timeoutMs, given up at once when the
        network starts closing. Caller holds the I/O lock. */
    bool xreconnect (int timeoutMs);

    /** One pass of the reader thread: a frame already held, or the bytes that came within
        10 ms; the frame's length or -1. */
    int xreaderPass (juce::uint8* out, int capacity);

    const juce::String address;
    const int port;
    XGenericProtocolDescription* const protocol;
    std::unique_ptr<juce::StreamingSocket> socket;   // never null; used and replaced under ioLock
    std::atomic<int> waitHandle { -1 };               // the socket's handle, for the reader's wait without the lock
    XGenericFrameReader framer;                       // guarded by ioLock
    std::atomic<bool> active { false };
    std::atomic<bool> closed { false };
    std::atomic<int> useCount { 0 };

    juce::CriticalSection ownerLock;                  // held while a frame is handed over
    XTCPGenericClient* owner = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPGenericClientConnection)
};

/**
    The TCP side of user-described protocols: one connection per device address and port
    (keyed by the "address:port" text), opened on demand, with sends that retry and reconnect,
    start-up messages sent only on a connection just opened, and idle connections closed on the
    one-second network tick. Frames from every connection reach the client's listeners.

    A connection is opened outside the client lock (which the message-thread tick takes), so a
    slow connect holds up only the callers of that address. An address whose connect failed is
    refused for 30 ticks.

    Threads: senders on processor and service threads; XtimerCallback on the message thread;
    frames on the connections' reader threads. Lock order: the client lock, then a connection's
    I/O lock; no code takes the client lock while it holds an I/O lock.
*/
class XTCPGenericClient : public XGenericProtocolListener,
                          public XNetworkTimerListener
{
public:
    XTCPGenericClient();
    ~XTCPGenericClient() override;

    /** Allows connections. */
    void XstartClient();

    /** Stops every connection thread (waiting for each) and deletes the connections; final. */
    void XstopClient();

    /** The connection of address and port, raised in use; opened when missing and allowed.
        isNew tells that this call opened it. Null when the client is stopped, the address is
        refused, another protocol holds the address or the connect failed. Give it back with
        xreleaseConnection. */
    XTCPGenericClientConnection* xgetConnection (const juce::String& address, int port, XGenericProtocolDescription* protocol,
                                                 bool closeWhenIdle, bool mayOpen, bool& isNew);
    void xreleaseConnection (XTCPGenericClientConnection* connection);

    bool XsendMessage (const juce::String& address, int port, XGenericProtocolDescription* protocol, bool closeWhenIdle,
                       const void* data, unsigned length);

    /** Sends the frames in order, each gap after its frame but the last, only on a connection
        this call opened; true on an existing connection (nothing sent). */
    bool XsendStartupMessage (const juce::String& address, int port, XGenericProtocolDescription* protocol, bool closeWhenIdle,
                              const juce::Array<const void*>& frames, const juce::Array<unsigned>& lengths,
                              const juce::Array<int>& gaps);

    /** Marks the connection inactive: the next tick removes it. */
    void XreleaseConnection (const juce::String& address, int port, XGenericProtocolDescription* protocol);

    /** Marks every connection inactive. */
    void XreleaseAllConnections();

    void XaddListener (XGenericProtocolListener* listener);
    void XremoveListener (XGenericProtocolListener* listener);

    void XtimerCallback() override;

    /** Hands a frame to every listener, the last registered first. */
    void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                 void* data, unsigned int length) override;

    int XgetNumConnections() const;
    bool XisRefused (const juce::String& address, int port) const;

    static juce::String XmakeKey (const juce::String& address, int port)   { return address + ":" + juce::String (port); }

    std::atomic<int> idleTimeoutMs { 2000 };   // -1: every unused connection goes at the next tick
    int refusalTicks = 30;

    /** Sleeps between start-up frames; tests replace it. */
    std::function<void (int)> sleepMs = [] (int ms) { juce::Thread::sleep (ms); };

private:
    void xretire (std::unique_ptr<XTCPGenericClientConnection> connection);

    mutable juce::CriticalSection clientLock;   // the tables and running
    std::map<juce::String, std::unique_ptr<XTCPGenericClientConnection>> connections;
    std::map<juce::String, int> refused;
    bool running = false;

    juce::CriticalSection listenerLock;
    juce::Array<XGenericProtocolListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPGenericClient)
};
