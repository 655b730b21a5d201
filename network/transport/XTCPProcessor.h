#pragma once

#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XServerProcessListener.h"
#include "network/transport/XWakeUpEvent.h"

#include <memory>

/**
    The thread ("TCP Processor Thread") that serves one accepted connection of an XTCPServer:
    it reads the byte stream, cuts it into requests by the rules of its protocol (the
    subclasses' xextractRequests), hands each request to its XServerProcessListener and writes
    back the reply a listener produced.

    Bytes of an incomplete request stay buffered across reads; the buffer grows to fit a large
    request up to C_maxRequestSize, and a request announced or running beyond that is dropped
    (only that request). Sizes announced by the peer are checked before anything is allocated.
    Between requests the thread sleeps in one poll on the socket and a wake-up (stop, thread
    exit), without a time-out.

    Threads: run on its own thread; XcheckAndCloseIdleProcessor and XstopProcessor from the
    server's tick and owner, under this processor's lock.
*/
class XTCPProcessor : public juce::Thread
{
public:
    /** Takes ownership of the accepted socket and registers the listener (when not null). */
    XTCPProcessor (juce::StreamingSocket* socket, XServerProcessListener* listener, const juce::String& className);
    ~XTCPProcessor() override;

    /** The tick's idle check: true when the processor has stopped or was stopped now for being
        idle longer than limitMs; a busy processor is never stopped. */
    bool XcheckAndCloseIdleProcessor (int limitMs);

    /** Marks the processor stopped and wakes its thread. */
    void XstopProcessor();

    /** Writes bytes to the peer (under this processor's lock); false when the socket cannot take them. */
    bool XwriteToPeer (const void* data, size_t length);

    bool XisStopped() const;
    int XgetPort() const noexcept                  { return port; }
    int XgetConnectionID() const noexcept          { return connectionID; }
    void XsetConnectionID (int id) noexcept        { connectionID = id; }

    void run() override;

    static constexpr size_t C_maxRequestSize = 32 * 1024 * 1024;

protected:
    /** Frames the requests at the front of the buffer: calls xhandleRequest for each complete one
        and consumes their bytes (and any garbage) with xconsume. */
    virtual void xextractRequests() = 0;

    /** Initial request and reply buffer size. */
    virtual size_t xgetInitialBufferSize() const   { return 1024; }

    /** Largest request this protocol accepts. */
    virtual size_t xgetMaxRequestSize() const      { return C_maxRequestSize; }

    /** The reply length the listeners start from. */
    virtual unsigned int xgetInitialReplyLength() const   { return (unsigned int) reply.getSize(); }

    /** Whether a reply of replyLength bytes is written (per-protocol rules); logs otherwise. */
    virtual bool xshouldWriteReply (unsigned int replyLength) const;

    /** Hands one request (length bytes from its first byte, reported to the listeners as
        reportedLength) to the listeners and writes the reply. */
    void xhandleRequest (const juce::uint8* request, size_t length, unsigned int reportedLength);

    /** Drops count bytes from the front of the buffer. */
    void xconsume (size_t count);

    /** Makes room for a request of size bytes; false when it is over xgetMaxRequestSize(). */
    bool xreserve (size_t size);

    void xlogFromPeer (const juce::String& text);

    const juce::String className;
    juce::MemoryBlock request;        // touched only by the processor's thread
    size_t used = 0;
    size_t discardRemaining = 0;      // bytes of an oversize request still to be skipped
    juce::MemoryBlock reply;
    bool setsBusy = true;

private:
    void xmaybeShrink();

    /** Waits for bytes (or a stop) and reads what is there: as XSocketIO::XreadAvailable. */
    int xwaitAndRead (void* target, int maxBytes);

    std::unique_ptr<juce::StreamingSocket> socket;
    XWakeUpEvent wakeUp;                  // cuts the read wait short
    const int port;
    std::atomic<int> connectionID { -1 };
    XServerProcessListener* listener;

    mutable juce::CriticalSection lock;   // guards the flags and socket writes
    bool stopped = true;
    bool busy = false;
    int idleTime = 0;
    int shrinkCountdown = 0;
    XLogRateLimiter peerLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPProcessor)
};
