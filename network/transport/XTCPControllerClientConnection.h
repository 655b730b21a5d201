#pragma once

#include "network/transport/XGenericProtocolListener.h"
#include "network/transport/XTCPClientConnection.h"
#include "network/transport/XWakeUpEvent.h"

/**
    One outgoing connection of an XTCPControllerClient, with its reader thread "TCP_Controller_"
    and the remote address and port. Whatever one read brings (at most C_readSize bytes, no
    framing) is one message for the listeners (the owning client), transport 0, last added
    first; after a message the reader pauses C_passPauseMs, so bytes that arrive meanwhile make
    one message and a connection delivers at most one message per pause. While nothing arrives
    the thread sleeps in one poll on its socket and its wake-up (no time-out), so an idle
    connection costs nothing.

    A peer that closes the connection makes it inactive: the next tick that finds it unused
    reaps it, and the first send after that opens a new one.

    The socket, its lock, the write with three attempts, the use count, the idle time and the
    idle-close flag are those of the plain TCP connection it holds.

    Threads: run on its own thread; XsendMessage on the owner's thread (the socket lock
    serialises it with the reader); the owning client's tick. The listener lock is held for a
    whole delivery, so once a listener is removed no call to it runs or starts.
*/
class XTCPControllerClientConnection : public juce::Thread
{
public:
    XTCPControllerClientConnection (const juce::String& address, int port);
    ~XTCPControllerClientConnection() override;

    /** Connects with a time-out; true when connected (the connection is then active). */
    bool XconnectConnection (int timeoutMs);

    /** Writes one message (three attempts, reconnecting between them); false when none
        succeeded, and the connection is then inactive. */
    bool XsendMessage (const void* data, juce::uint32 length);

    /** Sets the exit flag, makes the connection inactive and closes its socket; the reader
        thread ends by itself. */
    void XcloseConnection();

    /** Connected and not closed. */
    bool XisConnected() const;
    bool XisActive() const                  { return link.XisActive(); }
    int XgetUseCount() const                { return link.XgetUseCount(); }
    void XchangeUseCount (int delta)        { link.XchangeUseCount (delta); }

    void XaddListener (XGenericProtocolListener* listener);
    void XremoveListener (XGenericProtocolListener* listener);

    const juce::String& XgetAddress() const noexcept   { return link.XgetAddress(); }
    int XgetPort() const noexcept                      { return link.XgetPort(); }

    void run() override;

    XTCPClientConnection link;     // socket, socket lock, use count, idle time and idle-close flag

    static constexpr int C_readSize = 1024;
    static constexpr int C_passPauseMs = 50;

private:
    int xreadOnce (juce::uint8* buffer);
    void xdeliver (const juce::uint8* data, int length);

    std::atomic<bool> exitRequested { false };
    XWakeUpEvent wakeUp;                             // cuts the reader's wait short

    juce::CriticalSection listenerLock;              // guards listeners; held while they are told
    juce::Array<XGenericProtocolListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPControllerClientConnection)
};
