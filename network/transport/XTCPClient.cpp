#include "network/transport/XTCPClient.h"
#include "network/transport/XNetworkStop.h"

#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XSocketIO.h"

XTCPClient::XTCPClient() = default;

XTCPClient::~XTCPClient()
{
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);
}

void XTCPClient::XstartClient()
{
    {
        const juce::ScopedLock scoped (clientLock);
        running = true;
    }
    // Outside the client lock: the tick calls XtimerCallback, which takes the client lock, with
    // its listener lock held.
    if (auto* tick = XNetworkTimerManager::XgetInstance())
        tick->XaddTimerListener (this);
}

void XTCPClient::XstopClient()
{
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);
    {
        const juce::ScopedLock scoped (clientLock);
        running = false;
    }
    for (;;)
    {
        {
            const juce::ScopedLock scoped (clientLock);
            bool inUse = false;
            for (auto& [key, connection] : connections)
                inUse = inUse || connection->XgetUseCount() > 0;
            if (! inUse)
            {
                for (auto& [key, connection] : connections)
                    connection->XcloseConnection();
                connections.clear();
                return;
            }
        }
        juce::Thread::sleep (stopPollMs);
    }
}

int XTCPClient::XgetNumConnections() const
{
    const juce::ScopedLock scoped (clientLock);
    return (int) connections.size();
}

bool XTCPClient::XisRefused (const juce::String& address, int port) const
{
    const juce::ScopedLock scoped (clientLock);
    return refusals.count (XmakeKey (address, port)) > 0;
}

XTCPClientConnection* XTCPClient::xgetConnection (const juce::String& address, int port, bool idleClose)
{
    const auto key = XmakeKey (address, port);
    XTCPClientConnection* connection = nullptr;
    bool mustConnect = false;
    {
        const juce::ScopedLock scoped (clientLock);
        if (! running)
        {
            XLogger::Xlog (XLogLevelWarning, "XTCPClient->xgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }
        auto found = connections.find (key);
        if (found != connections.end())
        {
            connection = found->second.get();
            if (! connection->XisActive() && ! connection->XisConnecting())
                return nullptr;
        }
        else
        {
            if (refusals.count (key) > 0)
                return nullptr;
            auto created = std::make_unique<XTCPClientConnection> (address, port);
            connection = created.get();
            connection->connecting = true;
            connections.emplace (key, std::move (created));
            mustConnect = true;
        }
        // In use from here on, so the tick leaves it alone while it connects.
        connection->XchangeUseCount (1);
    }

    if (mustConnect)
    {
        const bool connected = connection->XconnectConnection (connectTimeoutMs);
        connection->connecting = false;
        if (! connected)
        {
            XLogger::Xlog (XLogLevelError, "XTCPClientConnection->XTCPClientConnection: Cannot form connection to remore host "
                                           + key);
            const juce::ScopedLock scoped (clientLock);
            refusals.emplace (key, refusalTicks);
            connection->XchangeUseCount (-1);
            return nullptr;
        }
    }
    else
    {
        // Another caller may still be connecting it: its socket lock is held until it is done.
        const juce::ScopedLock waitForConnect (connection->socketLock);
    }

    if (! connection->XisActive())
    {
        xreleaseConnection (connection);
        return nullptr;
    }
    const juce::ScopedLock scoped (connection->socketLock);
    connection->idleClose = idleClose;
    return connection;
}

void XTCPClient::xreleaseConnection (XTCPClientConnection* connection)
{
    const juce::ScopedLock scoped (clientLock);
    connection->XchangeUseCount (-1);
}

bool XTCPClient::XsendMessage (const juce::String& address, int port, bool idleClose, const void* data, juce::uint32 length)
{
    auto* connection = xgetConnection (address, port, idleClose);
    if (connection == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XTCPClient->XsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->XsendMessage (data, length);
    xreleaseConnection (connection);
    return sent;
}

int XTCPClient::XsendMessageAndGetReply (const juce::String& address, int port, bool idleClose,
                                         const void* request, juce::uint32 requestLength,
                                         void* reply, juce::uint32 replyLength,
                                         bool flushFirst, bool stopByteMode, juce::uint8 stopByte)
{
    XTransportFailure::XclearCause();
    auto* connection = xgetConnection (address, port, idleClose);
    if (connection == nullptr)
    {
        XTransportFailure::XnoteCause (XTransportFailure::XCause::unreachable);
        XLogger::Xlog (XLogLevelError, "XTCPClient->XsendMessageAndGetReply: Failed to get connection! Aborted!");
        return -1;
    }

    int result = 0;
    {
        const juce::ScopedLock scoped (connection->socketLock);
        if (! connection->XisActive() || connection->socket == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XTCPClientConnection->XsendMessageAndGetReply: Connective already inactive. Waiting for cleanup");
        }
        else
        {
            if (flushFirst)
            {
                juce::uint8 drain[100];
                for (int rounds = 0; rounds < 10000; ++rounds)
                    if (XSocketIO::XreadAvailable (*connection->socket, drain, (int) sizeof (drain)) < (int) sizeof (drain))
                        break;
            }

            if (! connection->XsendMessage (request, requestLength))
            {
                connection->XcloseConnection();
                XLogger::Xlog (XLogLevelWarning, "XTCPClientConnection->XsendMessageAndGetReply: Send Failure: Abort Read!");
                result = -1;
            }
            else if (replyLength > 0 && reply != nullptr)
            {
                auto* target = static_cast<juce::uint8*> (reply);
                juce::uint32 received = 0;
                bool failed = false;
                bool complete = false;
                for (int waited = 0; waited <= replyWaitLimitMs;)
                {
                    // A caller's thread that is asked to stop (a closing test screen, shutdown)
                    // stops waiting; the connection closes below as after a time-out.
                    if (juce::Thread::currentThreadShouldExit() || XNetworkStop::XisStopping())
                        break;

                    connection->idleTime = 0;
                    const int got = connection->socket != nullptr
                                      ? XSocketIO::XwaitAndRead (*connection->socket, target + received, (int) (replyLength - received), 20)
                                      : -1;
                    waited += 20;
                    if (got < 0)
                    {
                        failed = true;
                        break;
                    }
                    received += (juce::uint32) got;
                    if (received >= replyLength || (stopByteMode && received > 0 && target[received - 1] == stopByte))
                    {
                        complete = true;
                        break;
                    }
                }
                if (! complete)
                {
                    // A detail: the caller reports the failed request with what happened.
                    XTransportFailure::XnoteCause (failed ? XTransportFailure::XCause::closedByPeer : XTransportFailure::XCause::noAnswer);
                    XLogger::Xlog (XLogLevelWarning, "XTCPClientConnection->XsendMessageAndGetReply: "
                                                     + (failed ? "the device " + address + ":" + juce::String (port) + " closed the connection. Only "
                                                               : juce::String ("Timeout on waiting for remote reply. Only "))
                                                     + juce::String (received) + " bytes read");
                    connection->XcloseConnection();
                }
                result = (int) received;
            }
        }
    }
    xreleaseConnection (connection);
    return result;
}

void XTCPClient::XreleaseAllConnections()
{
    const juce::ScopedLock scoped (clientLock);

    for (auto& [key, connection] : connections)
        connection->XsetInactive();
}

int XTCPClient::XreleaseConnectionsTo (const juce::String& address)
{
    const juce::ScopedLock scoped (clientLock);
    int released = 0;

    for (auto& [key, connection] : connections)
    {
        if (connection->XgetAddress() == address && connection->XisActive())
        {
            connection->XsetInactive();
            ++released;
        }
    }

    return released;
}

void XTCPClient::XtimerCallback()
{
    const juce::ScopedLock scoped (clientLock);
    for (auto it = connections.begin(); it != connections.end();)
    {
        auto& connection = *it->second;
        bool reap = false;
        if (connection.XgetUseCount() == 0)
        {
            if (idleLimit == -1 || ! connection.XisActive())
            {
                reap = true;
            }
            else
            {
                // Not in use: no caller holds its socket lock for long.
                const juce::ScopedLock socketScoped (connection.socketLock);
                if (connection.idleClose)
                {
                    connection.idleTime += 1000;
                    if (connection.idleTime > idleLimit)
                    {
                        connection.XcloseConnection();
                        reap = true;
                    }
                }
            }
        }
        it = reap ? connections.erase (it) : std::next (it);
    }

    for (auto it = refusals.begin(); it != refusals.end();)
    {
        if (it->second > 1)
        {
            --it->second;
            ++it;
        }
        else
        {
            it = refusals.erase (it);
        }
    }
}
