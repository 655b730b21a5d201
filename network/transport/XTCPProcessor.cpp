#include "network/transport/XTCPProcessor.h"

#include "foundation/XLogger.h"
#include "network/transport/XSocketIO.h"
#include "foundation/XThreadStop.h"

XTCPProcessor::XTCPProcessor (juce::StreamingSocket* acceptedSocket, XServerProcessListener* processListener,
                              const juce::String& name)
    : juce::Thread ("TCP Processor Thread"),
      className (name),
      socket (acceptedSocket),
      port (acceptedSocket != nullptr ? acceptedSocket->getPort() : 0),
      listener (processListener)
{
    // Cleared before the thread starts, so that a tick between creation and start cannot take a
    // new connection for a finished one.
    stopped = false;
    addListener (&wakeUp);
}

XTCPProcessor::~XTCPProcessor()
{
    stopThread (XThreadStop::C_limitMs);
    removeListener (&wakeUp);
    const juce::ScopedLock scoped (lock);
    socket.reset();
}

bool XTCPProcessor::XisStopped() const
{
    const juce::ScopedLock scoped (lock);
    return stopped;
}

void XTCPProcessor::XstopProcessor()
{
    XLogger::Xlog (XLogLevelDebug, "XTCPProcessor->XstopProcessor: Stopping TCP Processor Thread.");
    {
        const juce::ScopedLock scoped (lock);
        stopped = true;
    }
    wakeUp.Xsignal();
    notify();
}

int XTCPProcessor::xwaitAndRead (void* target, int maxBytes)
{
    const int ready = wakeUp.XwaitForReading (socket->getRawSocketHandle(), -1);
    if (ready < 0)
        return -1;
    return ready == 0 ? 0 : XSocketIO::XreadAvailable (*socket, target, maxBytes);
}

bool XTCPProcessor::XcheckAndCloseIdleProcessor (int limitMs)
{
    {
        const juce::ScopedLock scoped (lock);
        if (stopped)
            return true;
        if (busy)
            return false;
        idleTime += 1000;
        if (idleTime <= limitMs)
            return false;
    }
    XstopProcessor();
    return true;
}

bool XTCPProcessor::XwriteToPeer (const void* data, size_t length)
{
    const juce::ScopedLock scoped (lock);
    return socket != nullptr && XSocketIO::XwriteAll (*socket, data, length, 3000);
}

void XTCPProcessor::xlogFromPeer (const juce::String& text)
{
    if (XLogger::C_CurrentLogLevel < (int) XLogLevelDebug)
        return;
    peerLog.Xlog (XLogLevelDebug, text);
}

bool XTCPProcessor::xreserve (size_t size)
{
    if (size > xgetMaxRequestSize())
        return false;
    if (request.getSize() < size)
    {
        request.setSize (size, false);
        shrinkCountdown = 10;
    }
    return true;
}

void XTCPProcessor::xconsume (size_t count)
{
    count = juce::jmin (count, used);
    if (count < used)
        std::memmove (request.getData(), static_cast<juce::uint8*> (request.getData()) + count, used - count);
    used -= count;
}

void XTCPProcessor::xmaybeShrink()
{
    if (shrinkCountdown <= 0 || --shrinkCountdown > 0)
        return;
    if (request.getSize() > 1024)
    {
        if (used <= 1024)
            request.setSize (1024, false);
        else
            shrinkCountdown = 10;
    }
    if (reply.getSize() > xgetInitialBufferSize())
        reply.setSize (xgetInitialBufferSize(), false);
}

bool XTCPProcessor::xshouldWriteReply (unsigned int replyLength) const
{
    if (replyLength == 0)
        return false;
    if (replyLength > reply.getSize())
    {
        XLogger::Xlog (XLogLevelDebug, className + "->run: No reply message generated!");
        return false;
    }
    return true;
}

void XTCPProcessor::xhandleRequest (const juce::uint8* requestStart, size_t length, unsigned int reportedLength)
{
    // Listeners get a block that starts with the request.
    juce::MemoryBlock handed;
    juce::MemoryBlock* block = &request;
    if (requestStart != request.getData())
    {
        handed.replaceAll (requestStart, length);
        block = &handed;
    }

    auto replyLength = xgetInitialReplyLength();
    unsigned char scratch = 0;
    if (setsBusy)
    {
        const juce::ScopedLock scoped (lock);
        busy = true;
    }
    try
    {
        if (listener != nullptr)
            listener->XincomingTCPMessageHandler (connectionID, *block, reportedLength, reply, &replyLength, &scratch);
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, className + "->run: Exception in Message Processing");
        replyLength = 0;
    }
    {
        const juce::ScopedLock scoped (lock);
        busy = false;
        idleTime = 0;
    }
    if (reply.getSize() > xgetInitialBufferSize())
        shrinkCountdown = juce::jmax (shrinkCountdown, 1) + 9;

    if (xshouldWriteReply (replyLength) && ! XwriteToPeer (reply.getData(), replyLength))
        XLogger::Xlog (XLogLevelDebug, className + "->run: Error writing response back! ignore");
    xmaybeShrink();
}

void XTCPProcessor::run()
{
    request.setSize (xgetInitialBufferSize(), true);
    reply.setSize (xgetInitialBufferSize(), true);
    if (socket == nullptr)
    {
        XLogger::Xlog (XLogLevelError, className + "->run: Cannot Start TCP Server Thread. Socket is null");
        return;
    }
    XLogger::Xlog (XLogLevelDebug, className + "->run: Start TCP Server Thread");

    juce::HeapBlock<juce::uint8> discardBuffer (4096);
    while (! threadShouldExit() && ! XisStopped())
    {
        int got = 0;
        if (discardRemaining > 0)
        {
            got = xwaitAndRead (discardBuffer.get(), (int) juce::jmin ((size_t) 4096, discardRemaining));
            if (got > 0)
                discardRemaining -= (size_t) got;
        }
        else
        {
            if (used == request.getSize())
            {
                if (request.getSize() >= xgetMaxRequestSize())
                {
                    xlogFromPeer (className + "->run: Request longer than " + juce::String ((juce::int64) xgetMaxRequestSize())
                                  + " bytes dropped");
                    used = 0;
                }
                else
                {
                    request.setSize (juce::jmin (request.getSize() * 2, xgetMaxRequestSize()), false);
                }
            }
            got = xwaitAndRead (static_cast<juce::uint8*> (request.getData()) + used,
                                (int) juce::jmin (request.getSize() - used, (size_t) 1 << 20));
            if (got > 0)
            {
                used += (size_t) got;
                {
                    const juce::ScopedLock scoped (lock);
                    idleTime = 0;
                }
                try
                {
                    xextractRequests();
                }
                catch (...)
                {
                    if (XThreadStop::XisThreadKill())
                        throw;   // a thread being killed must unwind
                    XLogger::Xlog (XLogLevelError, className + "->run: Exception in Message Processing");
                    used = 0;
                }
            }
        }

        if (got < 0 || ! socket->isConnected())
        {
            const juce::ScopedLock scoped (lock);
            stopped = true;
            break;
        }
    }

    {
        const juce::ScopedLock scoped (lock);
        stopped = true;
    }
    XLogger::Xlog (XLogLevelDebug, className + "->run: Stopped TCP Server Thread");
}
