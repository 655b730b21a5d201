#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XSocketIO.h"
#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"

namespace
{
    void xerror (const juce::String& line)
    {
        XLogger::Xlog (XLogLevelError, line);
    }
}

//==============================================================================
// Connection
//==============================================================================

XTCPGenericClientConnection::XTCPGenericClientConnection (const juce::String& a, int p, XGenericProtocolDescription* d)
    : juce::Thread ("TCP_Generic_" + juce::String (p)),
      address (a), port (p), protocol (d),
      socket (std::make_unique<juce::StreamingSocket>()),
      framer (d != nullptr ? d->frameType : X_FRAME_TYPE_NONE,
              d != nullptr ? d->startBytes : juce::MemoryBlock(),
              d != nullptr ? d->stopBytes : juce::MemoryBlock(), X_TRANSPORT_TCP)
{
}

XTCPGenericClientConnection::~XTCPGenericClientConnection()
{
    closed = true;
    stopThread (XThreadStop::C_limitMs);
    const juce::ScopedLock io (ioLock);

    socket->close();
}

bool XTCPGenericClientConnection::xreconnect (int timeoutMs)
{
    waitHandle = -1;
    socket->close();
    std::unique_ptr<juce::StreamingSocket> fresh;

    if (! XSocketIO::XconnectUnlessClosing (fresh, address, port, timeoutMs))
        return false;

    socket = std::move (fresh);
    waitHandle = socket->getRawSocketHandle();
    return true;
}

bool XTCPGenericClientConnection::XconnectConnection (int timeoutMs)
{
    const juce::ScopedLock io (ioLock);

    if (! xreconnect (timeoutMs))
    {
        xerror ("XTCPGenericClientConnection->XTCPClientConnection: Cannot form connection to remore host " + address + ":" + juce::String (port));
        closed = true;
        return false;
    }

    if (protocol == nullptr || ! XGenericFrameReader::XhasReader (protocol->frameType, protocol->startBytes, protocol->stopBytes))
    {
        xerror ("XTCPGenericClientConnection->XTCPClientConnection: Null framing type! Abort!");
        socket->close();
        closed = true;
        return false;
    }

    active = true;
    return true;
}

bool XTCPGenericClientConnection::xwriteAll (const juce::uint8* data, unsigned length, int& lastResult)
{
    return ! closed && XSocketIO::XwriteAll (*socket, data, length, C_writeWaitMs, lastResult);
}

bool XTCPGenericClientConnection::XsendMessage (const void* data, unsigned length)
{
    const juce::ScopedLock io (ioLock);

    if (! active)
    {
        xerror ("XTCPGenericClientConnection->XsendMessage: Connective already inactive. Waiting for cleanup");
        return false;
    }

    idleTime = 0;

    if (length == 0)
        return true;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const juce::String peer = address + ":" + juce::String (port);

    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        int lastResult = 0;

        if (xwriteAll (bytes, length, lastResult))
            return true;

        xerror ("XTCPGenericClientConnection->XsendMessage: Error writing TCP message to " + peer + " : error ="
                + juce::String (lastResult) + ". Retry " + juce::String (3 - attempt) + "...");

        if (! closed && ! socket->isConnected())
        {
            if (! xreconnect (C_connectTimeoutMs))
            {
                xerror ("XTCPGenericClientConnection->XsendMessage: Cannot form connection to remote host " + peer + ". Abort message sent");
                XcloseConnection();
            }
        }
    }

    XcloseConnection();
    xerror ("XTCPGenericClientConnection->XsendMessage: All retry failed writing TCP message to " + peer + ". Inactivating the connection.");
    return false;
}

int XTCPGenericClientConnection::XreadNextFrame (juce::uint8* out, int capacity, int timeoutMs)
{
    const juce::ScopedLock io (ioLock);
    int waited = 0;

    for (;;)
    {
        const int length = framer.XnextFrame (out, capacity);

        if (length >= 0)
            return length;

        if (closed || threadShouldExit() || framer.XgetFreeSpace() <= 0)
            return -1;

        // A wait that takes no lock: the reader thread may be waiting on the same socket.
        const int ready = XSocketIO::XwaitForHandle (waitHandle, true, C_readerWaitMs);

        if (ready < 0)
        {
            XcloseConnection();
            return -1;
        }

        if (ready == 0)
        {
            waited += C_readerWaitMs;

            if (waited >= timeoutMs)
                return -1;

            continue;
        }

        juce::uint8 chunk[XGenericFrameReader::C_bufferSize];
        const int got = socket->read (chunk, framer.XgetFreeSpace(), false);

        if (got <= 0)
        {
            // The device closed the connection (or it broke): inactive for good.
            XcloseConnection();
            return -1;
        }

        framer.XappendBytes (chunk, got);
        idleTime = 0;
        waited = 0;
    }
}

void XTCPGenericClientConnection::XcloseConnection()
{
    const juce::ScopedLock io (ioLock);
    closed = true;
    active = false;
    waitHandle = -1;
    socket->close();
}

void XTCPGenericClientConnection::XsetOwner (XTCPGenericClient* newOwner)
{
    const juce::ScopedLock lock (ownerLock);
    owner = newOwner;
}

int XTCPGenericClientConnection::xreaderPass (juce::uint8* out, int capacity)
{
    {
        const juce::ScopedLock io (ioLock);
        const int length = framer.XnextFrame (out, capacity);

        if (length >= 0 || closed)
            return length;
    }

    // Waits for bytes without the I/O lock, so a sender never waits for the reader; a caller
    // reading a reply holds the lock, and the bytes are looked at again under it. The socket
    // object may be replaced meanwhile (a sender reconnecting): only its handle is read here.
    const int waited = waitHandle;

    if (waited < 0)
    {
        wait (C_readerWaitMs);
        return -1;
    }

    const int ready = XSocketIO::XwaitForHandle (waited, true, C_readerWaitMs);

    if (ready == 0 || closed)
        return -1;

    const juce::ScopedLock io (ioLock);

    if (ready < 0 && waited != waitHandle)
        return -1;  // the handle waited on was replaced by a reconnect: wait on the new one

    if (ready < 0)
    {
        XcloseConnection();
        return -1;
    }

    if (closed || XSocketIO::XwaitForHandle (socket->getRawSocketHandle(), true, 0) != 1 || framer.XgetFreeSpace() <= 0)
        return -1;

    juce::uint8 chunk[XGenericFrameReader::C_bufferSize];
    const int got = socket->read (chunk, framer.XgetFreeSpace(), false);

    if (got <= 0)
    {
        // The device closed the connection (or it broke): inactive for good.
        XcloseConnection();
        return -1;
    }

    framer.XappendBytes (chunk, got);
    idleTime = 0;
    return framer.XnextFrame (out, capacity);
}

void XTCPGenericClientConnection::run()
{
    if (! active)
    {
        xerror ("XTCPGenericClientConnection->run: Not able to run background processing Thread on TCP port " + juce::String (port));
        return;
    }

    juce::HeapBlock<juce::uint8> frame ((size_t) XGenericFrameReader::C_bufferSize);

    while (! threadShouldExit() && ! closed)
    {
        if (! active)
        {
            wait (C_inactiveWaitMs);
            continue;
        }

        // The reader is no user: a connection retired by the tick is stopped before deletion.
        const int length = xreaderPass (frame.get(), XGenericFrameReader::C_bufferSize);

        if (length >= 0)
        {
            const juce::ScopedLock lock (ownerLock);

            if (owner != nullptr)
            {
                juce::String from = address;
                owner->XgenericMessageHandler (X_TRANSPORT_TCP, from, port, frame.get(), (unsigned) length);
            }
        }
    }
}

//==============================================================================
// Client
//==============================================================================

XTCPGenericClient::XTCPGenericClient() = default;

XTCPGenericClient::~XTCPGenericClient()
{
    XstopClient();
}

void XTCPGenericClient::XstartClient()
{
    const juce::ScopedLock lock (clientLock);
    running = true;
}

void XTCPGenericClient::XstopClient()
{
    std::map<juce::String, std::unique_ptr<XTCPGenericClientConnection>> stopping;

    {
        const juce::ScopedLock lock (clientLock);
        running = false;
        stopping.swap (connections);
    }

    for (auto& [key, connection] : stopping)
    {
        connection->XsetOwner (nullptr);
        connection->signalThreadShouldExit();
        connection->XcloseConnection();
        connection->stopThread (XThreadStop::C_limitMs);
    }
}

XTCPGenericClientConnection* XTCPGenericClient::xgetConnection (const juce::String& address, int port,
                                                                 XGenericProtocolDescription* protocol, bool closeWhenIdle,
                                                                 bool mayOpen, bool& isNew)
{
    isNew = false;
    const auto key = XmakeKey (address, port);

    auto hand = [&] (XTCPGenericClientConnection* connection) -> XTCPGenericClientConnection*
    {
        if (! connection->XisActive())
            return nullptr;

        connection->XchangeUseCount (1);
        connection->closeWhenIdle = closeWhenIdle;

        if (! connection->isThreadRunning())
            connection->startThread();

        return connection;
    };

    {
        const juce::ScopedLock lock (clientLock);

        if (! running)
        {
            XLogger::Xlog (XLogLevelWarning, "XTCPGenericClient->xgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }

        auto found = connections.find (key);

        if (found != connections.end())
        {
            if (found->second->XgetProtocol() != protocol)
            {
                xerror ("XTCPGenericClient->xgetConnection: Detected a different protocol for connection. Abort!");
                return nullptr;
            }

            return hand (found->second.get());
        }

        if (refused.count (key) > 0 || ! mayOpen)
            return nullptr;
    }

    // Connected outside the client lock: the tick must never wait for a slow device.
    auto made = std::make_unique<XTCPGenericClientConnection> (address, port, protocol);
    const bool connected = made->XconnectConnection (XTCPGenericClientConnection::C_connectTimeoutMs);
    isNew = true;

    const juce::ScopedLock lock (clientLock);

    if (! connected)
    {
        if (refused.count (key) == 0)
            refused[key] = refusalTicks;

        return nullptr;
    }

    if (! running)
        return nullptr;

    auto found = connections.find (key);

    if (found != connections.end())
    {
        // Another caller opened the address meanwhile: theirs stays, this one goes.
        isNew = false;
        made->XcloseConnection();
        return found->second->XgetProtocol() == protocol ? hand (found->second.get()) : nullptr;
    }

    made->XsetOwner (this);
    auto* connection = made.get();
    connections[key] = std::move (made);
    return hand (connection);
}

void XTCPGenericClient::xreleaseConnection (XTCPGenericClientConnection* connection)
{
    if (connection != nullptr)
    {
        const juce::ScopedLock lock (clientLock);
        connection->XchangeUseCount (-1);
    }
}

bool XTCPGenericClient::XsendMessage (const juce::String& address, int port, XGenericProtocolDescription* protocol,
                                      bool closeWhenIdle, const void* data, unsigned length)
{
    bool isNew = false;
    auto* connection = xgetConnection (address, port, protocol, closeWhenIdle, true, isNew);

    if (connection == nullptr)
    {
        xerror ("XTCPGenericClient->XsendMessage: Failed to get connection! Aborted!");
        return false;
    }

    const bool sent = connection->XsendMessage (data, length);
    xreleaseConnection (connection);
    return sent;
}

bool XTCPGenericClient::XsendStartupMessage (const juce::String& address, int port, XGenericProtocolDescription* protocol,
                                             bool closeWhenIdle, const juce::Array<const void*>& frames,
                                             const juce::Array<unsigned>& lengths, const juce::Array<int>& gaps)
{
    bool isNew = false;
    auto* connection = xgetConnection (address, port, protocol, closeWhenIdle, true, isNew);

    if (connection == nullptr)
    {
        xerror ("XTCPGenericClient->XsendStartupMessage: Failed to get connection! Aborted!");
        return false;
    }

    bool allSent = true;

    if (isNew)
    {
        const int count = juce::jmin (frames.size(), lengths.size());

        for (int i = 0; i < count; ++i)
        {
            if (! connection->XsendMessage (frames[i], lengths[i]))
                allSent = false;

            if (i < count - 1 && gaps[i] > 0 && sleepMs)
                sleepMs (gaps[i]);
        }
    }

    xreleaseConnection (connection);
    return allSent;
}

void XTCPGenericClient::XreleaseConnection (const juce::String& address, int port, XGenericProtocolDescription* protocol)
{
    const juce::ScopedLock lock (clientLock);
    auto found = connections.find (XmakeKey (address, port));

    if (found != connections.end() && found->second->XgetProtocol() == protocol)
        found->second->XsetInactive();
}

void XTCPGenericClient::XreleaseAllConnections()
{
    const juce::ScopedLock lock (clientLock);

    for (auto& [key, connection] : connections)
        connection->XsetInactive();
}

void XTCPGenericClient::xretire (std::unique_ptr<XTCPGenericClientConnection> connection)
{
    connection->XsetOwner (nullptr);
    connection->signalThreadShouldExit();

    // Stopped and deleted off the message thread.
    if (auto* cleanup = XNetworkThreadCleanupManager::XgetInstance())
        cleanup->XaddThreadToCleanup (connection.release());
}

void XTCPGenericClient::XtimerCallback()
{
    std::vector<std::unique_ptr<XTCPGenericClientConnection>> removed;

    {
        const juce::ScopedLock lock (clientLock);
        const int limit = idleTimeoutMs;

        for (auto it = connections.begin(); it != connections.end();)
        {
            auto& connection = *it->second;
            bool remove = false;

            if (connection.XgetUseCount() <= 0)
            {
                if (limit == -1 || ! connection.XisActive())
                {
                    remove = true;
                }
                else if (connection.closeWhenIdle)
                {
                    connection.idleTime += 1000;

                    if (connection.idleTime > limit)
                        remove = true;
                }
            }

            if (remove)
            {
                removed.push_back (std::move (it->second));
                it = connections.erase (it);
            }
            else
            {
                ++it;
            }
        }

        for (auto it = refused.begin(); it != refused.end();)
        {
            if (it->second > 1)
            {
                --it->second;
                ++it;
            }
            else
            {
                it = refused.erase (it);
            }
        }
    }

    for (auto& connection : removed)
        xretire (std::move (connection));
}

void XTCPGenericClient::XaddListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void XTCPGenericClient::XremoveListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void XTCPGenericClient::XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                                void* data, unsigned int length)
{
    const juce::ScopedLock lock (listenerLock);

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->XgenericMessageHandler (transport, address, port, data, length);
}

int XTCPGenericClient::XgetNumConnections() const
{
    const juce::ScopedLock lock (clientLock);
    return (int) connections.size();
}

bool XTCPGenericClient::XisRefused (const juce::String& address, int port) const
{
    const juce::ScopedLock lock (clientLock);
    return refused.count (XmakeKey (address, port)) > 0;
}
