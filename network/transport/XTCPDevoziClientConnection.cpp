#include "network/transport/XTCPDevoziClientConnection.h"

#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XSocketIO.h"
#include "foundation/XThreadStop.h"

namespace
{
    constexpr juce::uint8 C_esc = 0x1B;
    constexpr juce::uint8 C_cr = 0x0D;
    constexpr int C_stepMs = 20;

    void xlogFromPeer (const juce::String& text)
    {
        static XLogRateLimiter limiter;
        limiter.Xlog (XLogLevelError, text);
    }
}

XTCPDevoziClientConnection::XTCPDevoziClientConnection (juce::uint64 id, const juce::String& address, int port, bool isUpdate,
                                                        const void* keepAliveFrame, juce::uint32 keepAliveSize)
    : juce::Thread ("TCP_Devozi_" + juce::String (port)),
      link (address, port),
      deviceID (id),
      update (isUpdate),
      keepAlive (keepAliveFrame != nullptr ? keepAliveFrame : "", keepAliveFrame != nullptr ? (size_t) keepAliveSize : 0),
      keepAliveLength (keepAliveFrame != nullptr ? keepAliveSize : 0)
{
    link.idleClose = true;
    link.logName = "XTCPDevoziClientConnection";
    link.logTargetPrefix = juce::String (id) + "@";
    addListener (&wakeUp);
}

XTCPDevoziClientConnection::~XTCPDevoziClientConnection()
{
    XrequestStop();
    stopThread (XThreadStop::C_limitMs);
    removeListener (&wakeUp);
    link.XcloseConnection();
}

bool XTCPDevoziClientConnection::XconnectConnection (int timeoutMs)
{
    if (! link.XconnectConnection (timeoutMs))
    {
        exitRequested = true;
        return false;
    }
    const juce::ScopedLock scoped (link.socketLock);
    exitRequested = false;
    if (buffer.getSize() < (size_t) C_minBuffer)
        buffer.setSize ((size_t) C_minBuffer, true);
    shrinkCountdown = -1;
    wakeUp.Xsignal();     // a reader waiting without a socket takes the new one
    return true;
}

void XTCPDevoziClientConnection::XcloseConnection()
{
    {
        const juce::ScopedLock scoped (link.socketLock);
        exitRequested = true;
        link.XcloseConnection();
    }
    wakeUp.Xsignal();
}

bool XTCPDevoziClientConnection::XwasClosedByPeer()
{
    const juce::ScopedTryLock scoped (link.socketLock);
    return scoped.isLocked() && link.XisActive() && link.socket != nullptr && XSocketIO::XisClosedByPeer (*link.socket);
}

void XTCPDevoziClientConnection::XrequestStop()
{
    exitRequested = true;
    signalThreadShouldExit();
    wakeUp.Xsignal();
}

void XTCPDevoziClientConnection::XsetInactive()
{
    link.XsetInactive();
}

bool XTCPDevoziClientConnection::XsendMessage (const void* data, juce::uint32 length)
{
    return link.XsendMessage (data, length);
}

void XTCPDevoziClientConnection::XaddListener (XDevoziProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void XTCPDevoziClientConnection::XremoveListener (XDevoziProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
bool XTCPDevoziClientConnection::xfill (int& silenceMs, int timeoutMs)
{
    // Makes room (growing up to the frame limit) and waits one step for more bytes; false when
    // nothing more can come within the time-out.
    if (held >= (int) buffer.getSize())
    {
        if ((int) buffer.getSize() >= C_maxFrameSize)
            return false;
        buffer.setSize ((size_t) juce::jmin (C_maxFrameSize, juce::jmax (C_minBuffer, (int) buffer.getSize() * 2)), true);
        shrinkCountdown = 10;
    }
    int got = 0;
    if (link.socket != nullptr && link.socket->isConnected())
        got = XSocketIO::XwaitAndRead (*link.socket, static_cast<juce::uint8*> (buffer.getData()) + held, (int) buffer.getSize() - held, C_stepMs);
    else
        juce::Thread::sleep (C_stepMs);
    if (got < 0)
    {
        // The device closed the connection: it is inactive from now on, so that the tick reaps
        // it and the next request or reopening makes a fresh one (an update connection whose
        // reader just ended would otherwise stay in the table for ever, looking alive).
        link.XcloseConnection();
        exitRequested = true;
        return false;
    }
    if (got > 0)
    {
        held += got;
        silenceMs = 0;
    }
    else
        silenceMs += C_stepMs;
    return silenceMs < timeoutMs && ! threadShouldExit() && ! exitRequested && ! XNetworkStop::XisStopping();
}

int XTCPDevoziClientConnection::xreadNextMessage (juce::MemoryBlock& block, juce::uint32& length, int timeoutMs)
{
    length = 0;
    if (exitRequested)
    {
        held = 0;
        return -1;
    }
    if (buffer.getSize() < (size_t) C_minBuffer)
        buffer.setSize ((size_t) C_minBuffer, true);

    auto bytes = [this] { return static_cast<juce::uint8*> (buffer.getData()); };   // the buffer may move when it grows
    // The start: bytes before an ESC are no frame of ours.
    int start = -1, silence = 0;
    for (int scanned = 0;;)
    {
        for (; scanned < held; ++scanned)
            if (bytes()[scanned] == C_esc)
                break;
        if (scanned < held)
        {
            start = scanned;
            break;
        }
        held = 0;     // nothing but stray bytes so far
        scanned = 0;
        if (! xfill (silence, timeoutMs))
            break;
    }
    if (start < 0)
    {
        held = 0;
        return -1;
    }
    if (start > 0)
    {
        std::memmove (bytes(), bytes() + start, (size_t) (held - start));
        held -= start;
    }

    int end = -1;
    silence = 0;
    for (int scanned = 1;;)
    {
        for (; scanned < held; ++scanned)
            if (bytes()[scanned] == C_cr)
                break;
        if (scanned < held)
        {
            end = scanned;
            break;
        }
        if (! xfill (silence, timeoutMs))
            break;
    }
    if (end < 0)
    {
        if (held >= C_maxFrameSize)
            xlogFromPeer ("XTCPDevoziClientConnection->xreadNextMessage: frame from " + link.XgetAddress() + " longer than "
                          + juce::String (C_maxFrameSize) + " bytes dropped");
        held = 0;
        return -1;
    }

    const auto frameLength = (juce::uint32) end + 1;
    if (block.getSize() < frameLength)
        block.setSize (frameLength, false);
    block.copyFrom (bytes(), 0, frameLength);
    length = frameLength;
    held -= (int) frameLength;
    if (held > 0)
        std::memmove (bytes(), bytes() + frameLength, (size_t) held);
    else
        xshrinkAfterFrame();
    return (int) frameLength;
}

void XTCPDevoziClientConnection::xshrinkAfterFrame()
{
    if (shrinkCountdown >= 0 && --shrinkCountdown <= 0)
    {
        if (buffer.getSize() > (size_t) C_minBuffer)
            buffer.setSize ((size_t) C_minBuffer, false);
        shrinkCountdown = -1;
    }
}

int XTCPDevoziClientConnection::XsendMessageAndGetReply (const void* request, juce::uint32 requestLength, juce::MemoryBlock& reply,
                                                         juce::uint32& replyLength, juce::uint32 timeoutMs)
{
    replyLength = 0;
    if (update)
    {
        XLogger::Xlog (XLogLevelError, "XTCPDevoziClientConnection->XsendMessageAndGetReply: Trying to send message and get reply on an async "
                                       "connection. This operation is NOT supported. Abort send!");
        return -1;
    }
    // What went wrong is noted for the caller, who reports the failed operation (one ERROR
    // line); here it is a detail.
    XTransportFailure::XclearCause();
    const juce::ScopedLock scoped (link.socketLock);
    const auto peer = link.XgetAddress() + ":" + juce::String (link.XgetPort());
    if (! link.XisActive())
    {
        // Closed before this request (by an earlier failure or by going offline): nothing the
        // device did now, and the failure that closed it was reported by its own request. A
        // request that waited for the socket behind that one is a detail.
        XLogger::Xlog (XLogLevelWarning, "XTCPDevoziClientConnection->XsendMessageAndGetReply: Connection already inactive. Waiting for cleanup");
        return -1;
    }
    if (! link.XsendMessage (request, requestLength))
    {
        XcloseConnection();
        if (XTransportFailure::XgetCause() == XTransportFailure::XCause::none)
            XTransportFailure::XnoteCause (XTransportFailure::XCause::closedByPeer);
        XLogger::Xlog (XLogLevelWarning, "XTCPDevoziClientConnection->XsendMessageAndGetReply: Send Failure: Abort Read! " + peer + ": "
                                             + XTransportFailure::XdescribeNotedCause());
        return -1;
    }
    const int got = xreadNextMessage (reply, replyLength, (int) juce::jmin (timeoutMs, (juce::uint32) std::numeric_limits<int>::max()));
    if (got <= 0)
    {
        // The reader marks the link closed when the device closed it; otherwise the time ran out.
        const bool closedByPeer = ! link.XisActive() && ! XNetworkStop::XisStopping();
        XcloseConnection();
        XTransportFailure::XnoteCause (closedByPeer ? XTransportFailure::XCause::closedByPeer : XTransportFailure::XCause::noAnswer);
        // A connection the device closed is no time-out: saying so would send the reader after
        // a slow device.
        XLogger::Xlog (XLogLevelWarning, "XTCPDevoziClientConnection->XsendMessageAndGetReply: "
                                             + juce::String (closedByPeer ? "Read Failure: Abort Read! " : "Timeout on Read. Abort Read! ")
                                             + peer + ": " + XTransportFailure::XdescribeNotedCause()
                                             + (closedByPeer ? juce::String() : " (none within " + juce::String (timeoutMs) + " ms)"));
        return -1;
    }
    return got;
}

//==============================================================================
void XTCPDevoziClientConnection::xdeliver (const juce::MemoryBlock& frame, juce::uint32 length)
{
    juce::Array<XDevoziProtocolListener*> current;
    {
        const juce::ScopedLock scoped (listenerLock);
        current = listeners;
    }
    auto address = link.XgetAddress();
    for (int i = current.size(); --i >= 0;)
    {
        {
            // A listener removed by an earlier call is skipped.
            const juce::ScopedLock scoped (listenerLock);
            if (! listeners.contains (current[i]))
                continue;
        }
        juce::MemoryBlock copy (frame.getData(), length);
        current[i]->XdevoziMessageHandler (deviceID, address, link.XgetPort(), copy, length);
    }
}

void XTCPDevoziClientConnection::run()
{
    juce::MemoryBlock frame ((size_t) C_minBuffer, true);
    {
        const juce::ScopedLock scoped (link.socketLock);
        if (link.socket == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XTCPDevoziClientConnection->run: Not able to run background processing Thread on TCP port "
                                           + juce::String (link.XgetPort()));
            return;
        }
    }
    juce::int64 keepAliveDue = 0;
    int frameShrink = -1;
    bool readable = false;     // the last wait saw the device's bytes
    while (! threadShouldExit() && ! exitRequested)
    {
        bool delivered = false;
        try
        {
            const auto now = juce::Time::currentTimeMillis();
            const auto sizeBefore = frame.getSize();
            // An update connection reads when its wait saw bytes (or some are held from the
            // last read), never on a wake-up for the keep-alive alone.
            if (update && link.XisActive() && (readable || xholdsBytes()))
            {
                link.XchangeUseCount (1);
                juce::uint32 length = 0;
                int got = 0;
                {
                    const juce::ScopedLock scoped (link.socketLock);
                    got = xreadNextMessage (frame, length, C_stepMs);
                }
                if (got > 0)
                {
                    xdeliver (frame, length);
                    delivered = true;
                }
                link.XchangeUseCount (-1);
            }
            if (now > keepAliveDue && keepAliveLength > 0)
            {
                keepAliveDue = now + C_keepAliveMs;
                if (link.XisActive())
                {
                    link.XchangeUseCount (1);
                    juce::uint32 answerLength = 0;
                    bool answered = false;
                    if (update)
                    {
                        const juce::ScopedLock scoped (link.socketLock);
                        // A write would reconnect a socket the device has closed, and a fresh
                        // update connection without its subscription receives nothing: the
                        // closed one is given up instead, and the service opens a new one.
                        if (link.socket != nullptr && XSocketIO::XisClosedByPeer (*link.socket))
                        {
                            link.XcloseConnection();
                            exitRequested = true;
                        }
                        else
                            link.XsendMessage (keepAlive.getData(), keepAliveLength);
                    }
                    else
                    {
                        answered = XsendMessageAndGetReply (keepAlive.getData(), keepAliveLength, frame, answerLength, 3000) > 0;
                    }
                    // The answer goes to the listeners with the socket free: a listener that holds
                    // its own lock while it waits for this socket (a request on this connection)
                    // would otherwise meet this thread holding the socket and waiting for it.
                    if (answered)
                        xdeliver (frame, answerLength);
                    link.XchangeUseCount (-1);
                }
            }
            if (frame.getSize() != sizeBefore)
                frameShrink = 10;
            else if (frameShrink >= 0 && --frameShrink <= 0)
            {
                if (frame.getSize() > (size_t) C_minBuffer)
                    frame.setSize ((size_t) C_minBuffer, false);
                frameShrink = -1;
            }
        }
        catch (...)
        {
            if (XThreadStop::XisThreadKill())
                throw;   // a thread being killed must unwind
            XLogger::Xlog (XLogLevelError, "XTCPDevoziClientConnection->run: Exception detected! Skipping message...");
        }
        readable = false;
        // After a frame, bytes already held are read at once; otherwise the wait returns at
        // once for bytes the socket holds.
        if (! exitRequested && ! (delivered && xholdsBytes()))
            readable = xwaitIdle (keepAliveDue);
    }
}

bool XTCPDevoziClientConnection::xholdsBytes()
{
    const juce::ScopedLock scoped (link.socketLock);
    return held > 0;
}

bool XTCPDevoziClientConnection::xwaitIdle (juce::int64 keepAliveDue)
{
    // Until the next keep-alive (without one, until woken); an update connection also wakes for
    // the device's next bytes. The handle is read under the lock, the wait is outside it so that
    // writers go on; a close signals the wake-up after closing, so a handle closed meanwhile
    // never holds the thread.
    int waitMs = -1;
    if (keepAliveLength > 0)
        waitMs = (int) juce::jlimit ((juce::int64) C_stepMs, (juce::int64) C_keepAliveMs,
                                     keepAliveDue - juce::Time::currentTimeMillis());
    int handle = -1;
    if (update)
    {
        const juce::ScopedLock scoped (link.socketLock);
        if (link.XisActive() && link.socket != nullptr)
            handle = link.socket->getRawSocketHandle();
    }
    return wakeUp.XwaitForReading (handle, waitMs) == 1;
}
