#include "network/transport/XUDPServer.h"

#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XSocketIO.h"
#include "network/transport/XUDPProcessor.h"
#include "foundation/XThreadStop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>

XUDPServer::XUDPServer (const juce::String& name, int serverPort, bool& ok, const juce::String& bindAddress)
    : juce::Thread ("UDP Server Thread :" + juce::String (serverPort)), className (name), port (serverPort)
{
    socket = std::make_unique<juce::DatagramSocket> (false);
    // Several programs share the discovery ports. SO_REUSEADDR, not SO_REUSEPORT: on Linux the
    // latter spreads unicast replies over the sockets, so a reply could miss this server.
    ok = socket->setEnablePortReuse (true) && socket->bindToPort (serverPort, bindAddress);
    if (! ok)
    {
        XLogger::Xlog (XLogLevelError, "XUDPServer->XUDPServer: Cannot create datagram and bind to port "
                                       + juce::String (serverPort) + ". Abort!");
        socket.reset();
    }
    else
    {
        // A burst of announcements waits in the kernel while the thread hands frames over; the
        // system may grant less (net.core.rmem_max), which only shortens the burst it holds.
        const int size = C_receiveBufferBytes;
        ::setsockopt (socket->getRawSocketHandle(), SOL_SOCKET, SO_RCVBUF, &size, sizeof (size));
    }
    addListener (&wakeUp);
}

XUDPServer::~XUDPServer()
{
    stopThread (XThreadStop::C_limitMs);
    removeListener (&wakeUp);
    xstopProcessors();
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);
}

int XUDPServer::XgetPort() const
{
    return socket != nullptr ? socket->getBoundPort() : -1;
}

int XUDPServer::XgetNumProcessors() const
{
    const std::lock_guard<std::mutex> scoped (lock);
    return processors.size();
}

int XUDPServer::XgetNumIdleProcessors() const
{
    const std::lock_guard<std::mutex> scoped (lock);
    return (int) idle.size();
}

juce::int64 XUDPServer::XgetProcessorWakeUps() const
{
    const std::lock_guard<std::mutex> scoped (lock);
    juce::int64 total = 0;
    for (auto* processor : processors)
        total += processor->XgetWakeUps();
    return total;
}

void XUDPServer::XaddListener (XServerListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XUDPServer::XremoveListener (XServerListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

void XUDPServer::XaddMessageFilter (XMessageFilterListener* filter)
{
    const juce::ScopedLock scoped (listenerLock);
    if (filter != nullptr)
        filters.addIfNotAlreadyThere (filter);
}

void XUDPServer::XremoveMessageFilter (XMessageFilterListener* filter)
{
    const juce::ScopedLock scoped (listenerLock);
    filters.removeAllInstancesOf (filter);
}

void XUDPServer::xlogFromPeer (XLogLevel level, const juce::String& text)
{
    if (XLogger::C_CurrentLogLevel < (int) level)
        return;
    peerLog.Xlog (level, text);
}

//==============================================================================
void XUDPServer::run()
{
    if (socket == nullptr)
    {
        XLogger::Xlog (XLogLevelError, className + "->run: Not able to run UDP Server Thread on port " + juce::String (port));
        return;
    }
    stopRequested = false;
    auto* tick = XNetworkTimerManager::XgetInstance();
    if (tick != nullptr)
        tick->XaddTimerListener (this);

    juce::HeapBlock<juce::uint8> buffer ((size_t) C_maxDatagramSize);
    const int handle = socket->getRawSocketHandle();
    int failedWaits = 0;
    while (! threadShouldExit() && ! stopRequested)
    {
        try
        {
            // No time-out: datagrams, a stop and the thread's exit signal wake the thread.
            const int ready = wakeUp.XwaitForReading (handle, -1);
            if (ready < 0)
            {
                // A socket that reports itself unusable would otherwise spin.
                xlogFromPeer (XLogLevelError, className + "->run: ***** UDP socket wait error ***** !");
                if (++failedWaits > 3)
                    wait (C_waitMs);
                continue;
            }
            failedWaits = 0;
            if (ready == 0)
                continue;

            // Everything the socket holds now, so a burst leaves the kernel's buffer at once.
            while (! threadShouldExit() && ! stopRequested)
            {
                const int length = xreadDatagram (buffer.get(), xgetReadSize());
                if (length == -1)
                    break;
                if (length < 0)
                {
                    xlogFromPeer (XLogLevelError, className + "->run: ***** UDP socket read error ***** !");
                    break;
                }
                if (length > 0)
                    xhandleDatagram (buffer.get(), length);
            }
        }
        catch (...)
        {
            if (XThreadStop::XisThreadKill())
                throw;   // a thread being killed must unwind
            XLogger::Xlog (XLogLevelError, className + "->run: Exception detected! Skipping message...");
        }
    }

    if (tick != nullptr && XNetworkTimerManager::XgetExistingInstance() == tick)
        tick->XremoveTimerListener (this);
}

int XUDPServer::xreadDatagram (juce::uint8* target, int size)
{
    sockaddr_in from {};
    socklen_t fromLength = sizeof (from);
    const auto got = ::recvfrom (socket->getRawSocketHandle(), target, (size_t) juce::jmax (0, size), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*> (&from), &fromLength);
    if (got < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? -1 : -2;

    char text[INET_ADDRSTRLEN] = {};
    currentSender = from.sin_family == AF_INET && ::inet_ntop (AF_INET, &from.sin_addr, text, sizeof (text)) != nullptr
                        ? juce::String (text) : juce::String();
    return (int) got;
}

bool XUDPServer::xfilterDrops (XNetworkProtocol protocol, const juce::uint8* data, juce::uint32 length)
{
    if (! filterEnabled)
        return false;
    bool drop = false;
    const juce::ScopedLock scoped (listenerLock);
    for (int i = filters.size() - 1; i >= 0 && ! drop; --i)
        filters.getUnchecked (i)->XcheckMessageFilter (protocol, const_cast<juce::uint8*> (data), length, &drop);
    return drop;
}

void XUDPServer::xassignProcessor (XNetworkProtocol protocol, const juce::uint8* data, juce::uint32 length)
{
    {
        // The processor is woken or started under the lock: once it is unlocked, XstopServer
        // may take the pool away and delete it.
        const std::lock_guard<std::mutex> scoped (lock);
        // XstopServer has taken the processors away: a frame read meanwhile would start one
        // that nobody stops before the server is deleted.
        if (stopRequested)
            return;
        if (queue.size() >= C_maxQueued)
        {
            const auto count = ++dropped;
            dropLog.Xlog (XLogLevelWarning, className + "->xassignProcessor: Processors busy and queue full on port "
                                                + juce::String (port) + ". Message dropped, " + juce::String (count)
                                                + " dropped so far");
            return;
        }
        queue.push_back ({ protocol, juce::MemoryBlock (data, length), currentSender });
        ++handedOver;

        // A processor that is awake (busy, or woken and not yet at the queue) takes the next
        // frame without sleeping: one more is woken, the last to fall idle, only when the
        // frames waiting outnumber the awake ones; with none asleep, a new processor starts
        // while the pool has room.
        const auto awake = (size_t) processors.size() - idle.size();
        if (queue.size() <= awake)
        {
        }
        else if (! idle.empty())
        {
            // Its own lock is taken inside the server's; a processor never takes them the other way.
            idle.back()->Xwake();
            idle.pop_back();
        }
        else if (processors.size() < C_maxProcessors)
        {
            auto* created = new XUDPProcessor (*this);
            processors.add (created);
            created->startThread();
        }
    }
}

XUDPServer::XTaken XUDPServer::xtakeFrame (XUDPProcessor& processor, XQueuedMessage& frame)
{
    const std::lock_guard<std::mutex> scoped (lock);
    if (stopRequested)
        return XTaken::stopped;
    if (queue.empty())
    {
        idle.push_back (&processor);
        return XTaken::none;
    }
    frame = std::move (queue.front());
    queue.pop_front();
    processor.idleTime = 0;
    return XTaken::frame;
}

//==============================================================================
namespace
{
    thread_local juce::String C_currentSender;
    thread_local XUDPServer* C_currentServer = nullptr;
}

const juce::String& XUDPServer::XgetCurrentSender() noexcept    { return C_currentSender; }
void XUDPServer::XsetCurrentSender (const juce::String& address) { C_currentSender = address; }
XUDPServer* XUDPServer::XgetCurrentServer() noexcept            { return C_currentServer; }

void XUDPServer::XincomingUDPMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch)
{
    // Called on processor threads: listeners run concurrently, outside the lock.
    juce::Array<XServerListener*> current;
    {
        const juce::ScopedLock scoped (listenerLock);
        current = listeners;
    }
    const juce::ScopedValueSetter<XUDPServer*> handling (C_currentServer, this);
    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XudpMessageHandler (message, length, scratch);
}

void XUDPServer::XincomingTCPMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*)
{
    XLogger::Xlog (XLogLevelError, "XUDPServer->XincomingTCPMessageHandler: Unexpected TCP message");
}

void XUDPServer::XtimerCallback()
{
    // Only processors asleep on the idle list count idle time; one idle for about ten ticks is
    // retired: taken off the lists, stopped (it never calls into this server again) and
    // handed to the clean-up thread.
    juce::Array<XUDPProcessor*> retired;
    {
        const std::lock_guard<std::mutex> scoped (lock);
        for (size_t i = 0; i < idle.size();)
        {
            auto* processor = idle[i];
            const bool stays = processor->idleTime <= XUDPProcessor::C_idleLimitMs;
            processor->idleTime += 1000;
            if (stays)
            {
                ++i;
                continue;
            }
            idle.erase (idle.begin() + (std::ptrdiff_t) i);
            processors.removeFirstMatchingValue (processor);
            retired.add (processor);
        }
    }
    for (auto* processor : retired)
    {
        processor->XstopProcessor();
        XNetworkThreadCleanupManager::XgetInstance()->XaddThreadToCleanup (processor);
    }
}

void XUDPServer::XstopServer()
{
    if (socket == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XUDPServer->XstopServer: No socket to stop on port " + juce::String (port));
        return;
    }
    xstopProcessors();
}

void XUDPServer::xstopProcessors()
{
    juce::Array<XUDPProcessor*> stopping;
    {
        const std::lock_guard<std::mutex> scoped (lock);
        stopping.swapWith (processors);
        idle.clear();
        queue.clear();
        stopRequested = true;
    }
    wakeUp.Xsignal();
    // Waiting here (not on the clean-up thread) means no processor can call into this server
    // once its owner deletes it. All are told first, then each is waited for.
    for (auto* processor : stopping)
        processor->XstopProcessor();
    for (auto* processor : stopping)
        delete processor;     // waits for its thread
}

bool XUDPServer::XsendMessage (const juce::String& ip, int remotePort, const void* data, unsigned int length)
{
    if (length > (unsigned int) C_maxDatagramSize)
    {
        XLogger::Xlog (XLogLevelError, "XUDPServer->XsendMessage: Message size \"" + juce::String (length)
                                       + "\" exceed system maximum of \"2048\"");
        return false;
    }
    if (length == 0)
        return true;

    const juce::ScopedLock scoped (sendLock);
    int lastResult = 0;
    unsigned int sent = 0;
    while (socket != nullptr && sent < length)
    {
        if (XSocketIO::XwaitForHandle (socket->getRawSocketHandle(), false, 3000) != 1)
            break;
        lastResult = socket->write (ip, remotePort, static_cast<const juce::uint8*> (data) + sent, (int) (length - sent));
        if (lastResult < 0)
            break;
        sent += (unsigned int) lastResult;
    }
    if (sent == length)
        return true;

    const auto target = ip + ":" + juce::String (remotePort);
    XLogger::Xlog (XLogLevelError, "XUDPServer->XsendMessage: Error writing UDP message to " + target + " : error="
                                   + juce::String (lastResult));
    XLogger::Xlog (XLogLevelError, "XUDPServer->XsendMessage: Error sending to UDP port " + target);
    return false;
}
