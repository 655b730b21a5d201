#pragma once

#include "network/transport/XDevoziProtocolListener.h"
#include "network/transport/XTCPClientConnection.h"
#include "network/transport/XWakeUpEvent.h"

/**
    One Devozi TCP connection to a device (a control or an update connection) with its reader
    thread "TCP_Devozi_<port>": on an update connection the thread reads every frame the device
    pushes and hands it to the listeners; on both kinds it writes the keep-alive frame every
    5 s. Between its work the thread sleeps until the next keep-alive is due, bytes arrive (an
    update connection) or a close or stop wakes it, so a thousand idle connections cost one
    wake-up per keep-alive each. Frames run from ESC (0x1B) to CR (0x0D); bytes before an ESC are dropped, bytes after a
    CR wait for the next read. A frame may not grow past C_maxFrameSize: a device that sends
    more without a CR loses what it sent, and the connection goes on.

    The socket, its lock, the write with three attempts and the use count are those of the plain
    TCP connection it holds.

    Threads: the reader thread; callers of XsendMessage and XsendMessageAndGetReply (any thread;
    the socket lock serialises them with the reader); the owning client's tick.
*/
class XTCPDevoziClientConnection : public juce::Thread
{
public:
    XTCPDevoziClientConnection (juce::uint64 deviceID, const juce::String& address, int port, bool update,
                                const void* keepAlive, juce::uint32 keepAliveLength);
    ~XTCPDevoziClientConnection() override;

    /** Connects with a time-out; true when connected (the connection is then active). */
    bool XconnectConnection (int timeoutMs);

    /** Writes one frame (three attempts). */
    bool XsendMessage (const void* data, juce::uint32 length);

    /** One exchange on a control connection: writes the request and answers the length of the
        next frame the device sends (copied to the start of reply), or -1. */
    int XsendMessageAndGetReply (const void* request, juce::uint32 requestLength, juce::MemoryBlock& reply,
                                 juce::uint32& replyLength, juce::uint32 timeoutMs);

    /** True when the device has closed this connection while it lay idle (devices close
        connections silent for a while). A connection another thread is using answers false. */
    bool XwasClosedByPeer();

    /** Closes the socket; the reader thread ends by itself. */
    void XcloseConnection();

    void XaddListener (XDevoziProtocolListener* listener);
    void XremoveListener (XDevoziProtocolListener* listener);

    void run() override;

    /** Reads the next frame into block; the caller holds the socket lock. Its length, or -1. */
    int xreadNextMessage (juce::MemoryBlock& block, juce::uint32& length, int timeoutMs);

    juce::uint64 XgetDeviceID() const noexcept     { return deviceID; }
    bool XisActive() const                         { return link.XisActive(); }
    int XgetUseCount() const                       { return link.XgetUseCount(); }
    void XchangeUseCount (int delta)               { link.XchangeUseCount (delta); }
    void XsetInactive();
    int XgetBufferCapacity() const                 { const juce::ScopedLock s (link.socketLock); return (int) buffer.getSize(); }

    XTCPClientConnection link;     // socket, socket lock, use count, idle time and idle-close flag

    static constexpr int C_minBuffer = 1024;
    static constexpr int C_maxFrameSize = 4 * 1024 * 1024;
    static constexpr int C_keepAliveMs = 5000;

    /** Asks the reader thread to end and wakes it (the owner then waits for it). */
    void XrequestStop();

private:
    void xdeliver (const juce::MemoryBlock& frame, juce::uint32 length);
    bool xfill (int& silenceMs, int timeoutMs);
    void xshrinkAfterFrame();
    /** Sleeps until the keep-alive is due, a wake-up, or (an update connection) the device's
        bytes; true when the socket has bytes to read. */
    bool xwaitIdle (juce::int64 keepAliveDue);

    /** True when bytes of a frame not yet handed on are held from an earlier read. */
    bool xholdsBytes();

    const juce::uint64 deviceID;
    const bool update;
    const juce::MemoryBlock keepAlive;              // a copy: the connection never depends on its giver's lifetime
    const juce::uint32 keepAliveLength;
    std::atomic<bool> exitRequested { false };
    XWakeUpEvent wakeUp;                             // cuts an idle wait short

    // Guarded by link.socketLock.
    juce::MemoryBlock buffer;
    int held = 0;
    int shrinkCountdown = -1;

    juce::CriticalSection listenerLock;             // guards listeners
    juce::Array<XDevoziProtocolListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPDevoziClientConnection)
};
