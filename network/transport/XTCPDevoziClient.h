#pragma once

#include "network/transport/XDevoziProtocolListener.h"
#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XTCPDevoziClientConnection.h"

#include <functional>
#include <map>

/**
    The Devozi TCP connections of one kind (control or update), one per device, address and
    port, each with its reader thread. Every frame a connection receives goes to the client's
    listeners. A request on a control connection gets the next frame the device sends; a device
    that answers busy ("Error", "/Int/Error" = 10) is asked again after busyRetryDelayMs, at most
    C_maxBusyTries times in all and never past C_busyGiveUpMs.

    The network tick reaps connections that were let go, failed or stayed idle past the idle
    limit, and forgets addresses that refused a connect after 30 ticks (or earlier, when the
    owner ends a refusal: XendRefusalsTo).

    Threads: requests from any worker thread; XtimerCallback on the message thread; start and
    stop on the owner's thread. Lock order: the network tick's listener lock, the client lock,
    then a connection's socket or use lock.
*/
class XTCPDevoziClient : public XDevoziProtocolListener,
                         public XNetworkTimerListener
{
public:
    XTCPDevoziClient();
    ~XTCPDevoziClient() override;

    void XaddDevoziMessageListener (XDevoziProtocolListener* listener);
    void XremoveDevoziMessageListener (XDevoziProtocolListener* listener);

    /** Registers with the network tick and allows connections; keepAlive (copied) goes out on
        every connection every 5 s. */
    void XstartClient (const void* keepAlive, juce::uint32 keepAliveLength, bool updateConnections);

    /** Unregisters, stops every reader thread, waits until no connection is in use and deletes them. */
    void XstopClient();

    /** Hands out the connection (use count raised) or null; create clear only looks up. created
        tells whether this call made (or tried to make) a new connection. */
    XTCPDevoziClientConnection* xgetConnection (juce::uint64 deviceID, const juce::String& address, int port,
                                                bool idleClose, bool create, bool& created);
    void xreleaseConnection (XTCPDevoziClientConnection* connection);

    bool XsendMessage (juce::uint64 deviceID, const juce::String& address, int port, bool unused,
                       const void* data, juce::uint32 length);

    /** Answers the reply's length (the frame is at the start of reply) or -1 with replyLength 0. */
    int XsendMessageAndGetReply (juce::uint64 deviceID, const juce::String& address, int port, bool unused,
                                 const void* request, juce::uint32 requestLength,
                                 juce::MemoryBlock& reply, juce::uint32& replyLength);

    /** Writes frame only on a connection this call opened (a fresh subscription). */
    bool XsendStartupMessage (juce::uint64 deviceID, const juce::String& address, int port, const void* frame, juce::uint32 length);

    /** Lets the connection go at the next tick. */
    void XreleaseConnection (juce::uint64 deviceID, const juce::String& address, int port);

    /** Lets every connection of the device at that address go at the next tick, whatever its
        port: the device no longer lives there (whoever answers there now is somebody else).
        Answers how many were let go. */
    int XreleaseConnectionsTo (juce::uint64 deviceID, const juce::String& address);

    /** Ends the refusals of the device at that address, whatever its port: the next request to
        it there connects at once instead of failing until the refusal runs out. For the owner
        that knows the device is back where it was refused (never for one only claimed by a
        heartbeat: the refusal is what bounds the connects to addresses that never answer).
        Answers how many refusals ended. */
    int XendRefusalsTo (juce::uint64 deviceID, const juce::String& address);

    /** Asked before every new connection (client lock held, so it must not call back into the
        client): false keeps the client from opening one for that device to that address.
        Empty: every connection may be opened. The owner of the gate clears it before it goes. */
    using XConnectGate = std::function<bool (juce::uint64 deviceID, const juce::String& address)>;
    void XsetConnectGate (XConnectGate gate);

    bool XcheckTCPConnectionExists (juce::uint64 deviceID, const juce::String& address, int port) const;

    /** True when the client holds that connection and it is still usable (not closed by either
        side, not let go). */
    bool XcheckTCPConnectionActive (juce::uint64 deviceID, const juce::String& address, int port) const;

    /** Hands a frame to every listener, last added first. */
    void XdevoziMessageHandler (juce::uint64 deviceID, juce::String& address, int port,
                                juce::MemoryBlock& frame, juce::uint32 length) override;

    void XtimerCallback() override;

    /** True for the "Error" frame with "/Int/Error" = 10 by which a device says it is busy. */
    static bool XisBusyReply (const juce::uint8* frame, juce::uint32 length);

    static juce::int32 XmakeKey (juce::uint64 deviceID, const juce::String& address, int port);

    // Settings, fixed before the client starts (tests shorten the waits).
    int idleLimit = 2000;
    int connectTimeoutMs = 3000;
    juce::uint32 replyTimeoutMs = 55000;
    int busyRetryDelayMs = 5000;
    juce::uint32 refusalTicks = 30;

    static constexpr int C_maxBusyTries = 3;
    static constexpr int C_busyGiveUpMs = 30000;

private:
    using Connections = std::map<juce::int32, std::unique_ptr<XTCPDevoziClientConnection>>;

    /** Closes the connection, hands it to the clean-up and takes it out of the table (client
        lock held); answers the next entry. */
    Connections::iterator xretireConnection (Connections::iterator it);

    mutable juce::CriticalSection clientLock;   // guards the tables, running and the start settings
    Connections connections;
    /** A key whose connect failed: barred for ticks more network ticks. */
    struct XRefusal
    {
        juce::uint64 deviceID;
        juce::String address;
        juce::uint32 ticks;
    };
    std::map<juce::int32, XRefusal> refusals;
    XConnectGate connectGate;
    bool running = false;
    bool update = false;
    juce::MemoryBlock keepAlive;                 // a copy of the frame handed in at start

    juce::CriticalSection listenerLock;        // guards listeners
    juce::Array<XDevoziProtocolListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPDevoziClient)
};
