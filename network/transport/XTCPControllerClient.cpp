#include "network/transport/XTCPControllerClient.h"

#include "foundation/XLogger.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"

XTCPControllerClient::XTCPControllerClient() = default;

XTCPControllerClient::~XTCPControllerClient()
{
    XstopClient();
}

void XTCPControllerClient::XstartClient()
{
    // Registered outside the client lock: the tick calls XtimerCallback with its own lock held.
    if (auto* tick = XNetworkTimerManager::XgetInstance())
        tick->XaddTimerListener (this);

    const juce::ScopedLock scoped (clientLock);
    running = true;
}

void XTCPControllerClient::XstopClient()
{
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);

    {
        const juce::ScopedLock scoped (clientLock);
        running = false;
    }

    for (int round = 0;; ++round)
    {
        // Threads are stopped outside the client lock: a reader may be delivering, and what
        // it delivers to may want the client.
        juce::Array<XTCPControllerClientConnection*> current;
        {
            const juce::ScopedLock scoped (clientLock);

            for (auto& [key, connection] : connections)
                current.add (connection.get());
        }

        for (auto* connection : current)
            connection->signalThreadShouldExit();

        bool allDone = true;

        for (auto* connection : current)
        {
            connection->stopThread (XNetworkThreadCleanupManager::C_stopLimitMs);
            allDone = allDone && ! connection->isThreadRunning() && connection->XgetUseCount() < 1;
        }

        if (allDone || round + 1 >= C_maxStopRounds)
        {
            const juce::ScopedLock scoped (clientLock);

            for (auto& [key, connection] : connections)
            {
                connection->XremoveListener (this);

                if (! connection->isThreadRunning() && connection->XgetUseCount() < 1)
                    continue;

                // Deleting a connection its user still holds would leave the user a dangling
                // pointer; a leak is the lesser harm.
                XLogger::Xlog (XLogLevelError, "XTCPControllerClient->XstopClient: connection to " + key + " still in use; let go");
                connection.release();
            }

            connections.clear();
            return;
        }

        juce::Thread::sleep (stopPollMs);
    }
}

XTCPControllerClientConnection* XTCPControllerClient::xgetConnection (const juce::String& address, int port,
                                                                      bool closeWhenIdle, bool open, bool& opened)
{
    const auto key = address + ":" + juce::String (port);
    XTCPControllerClientConnection* connection = nullptr;
    {
        const juce::ScopedLock scoped (clientLock);

        if (! running)
        {
            XLogger::Xlog (XLogLevelWarning, "XTCPControllerClient->xgetConnection: TCP client service NOT running or exiting!");
            return nullptr;
        }

        opened = false;
        auto found = connections.find (key);

        if (found != connections.end())
        {
            auto* existing = found->second.get();

            // Inactive (closed, failed, or still connecting for another caller): the tick
            // retires it once nobody holds it.
            if (! existing->XisActive())
                return nullptr;

            existing->XchangeUseCount (1);
            existing->link.idleClose = closeWhenIdle;
            return existing;
        }

        if (refused.find (key) != refused.end() || ! open)
            return nullptr;

        auto fresh = std::make_unique<XTCPControllerClientConnection> (address, port);
        connection = fresh.get();
        connection->XchangeUseCount (1);
        connections[key] = std::move (fresh);
        opened = true;
    }

    // Connected outside the client lock, so the tick is not held up by a slow peer; the use
    // count keeps the connection in the table meanwhile.
    if (! connection->XconnectConnection (connectTimeoutMs))
    {
        XLogger::Xlog (XLogLevelError, "XTCPControllerClientConnection->XTCPClientConnection: Cannot form connection to remore host "
                                           + key);
        std::unique_ptr<XTCPControllerClientConnection> failed;
        {
            const juce::ScopedLock scoped (clientLock);
            auto found = connections.find (key);

            if (found != connections.end() && found->second.get() == connection)
            {
                failed = std::move (found->second);
                connections.erase (found);
            }

            refused.emplace (key, C_refusalTicks);
        }

        // Never started: deleting it waits for nothing.
        if (failed == nullptr)
            connection->XchangeUseCount (-1);

        return nullptr;
    }

    connection->XaddListener (this);
    connection->link.idleClose = closeWhenIdle;
    connection->startThread();
    return connection;
}

void XTCPControllerClient::xreleaseConnection (XTCPControllerClientConnection* connection)
{
    if (connection == nullptr)
        return;

    const juce::ScopedLock scoped (clientLock);
    connection->XchangeUseCount (-1);
}

bool XTCPControllerClient::XsendMessage (const juce::String& address, int port, bool closeWhenIdle, const void* data,
                                         unsigned int length, bool& opened)
{
    opened = false;
    auto* connection = xgetConnection (address, port, closeWhenIdle, true, opened);

    if (connection == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XTCPControllerClient->XsendMessage: Failed to get connection! Aborted!");
        return false;
    }

    const bool sent = connection->XsendMessage (data, length);
    xreleaseConnection (connection);
    return sent;
}

void XTCPControllerClient::XaddListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XTCPControllerClient::XremoveListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

void XTCPControllerClient::XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                                   void* data, unsigned int length)
{
    const juce::ScopedLock scoped (listenerLock);

    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin (i, listeners.size()) - 1)
        listeners.getUnchecked (i)->XgenericMessageHandler (transport, address, port, data, length);
}

int XTCPControllerClient::XgetNumConnections() const
{
    const juce::ScopedLock scoped (clientLock);
    return (int) connections.size();
}

bool XTCPControllerClient::XisRefused (const juce::String& address, int port) const
{
    const juce::ScopedLock scoped (clientLock);
    return refused.find (address + ":" + juce::String (port)) != refused.end();
}

void XTCPControllerClient::xretire (juce::Array<XTCPControllerClientConnection*>& retired)
{
    for (auto* connection : retired)
    {
        // Waits for a delivery to the client in progress; none starts after it.
        connection->XremoveListener (this);
        connection->XcloseConnection();
        connection->signalThreadShouldExit();
        XNetworkThreadCleanupManager::XgetInstance()->XaddThreadToCleanup (connection);
    }
}

void XTCPControllerClient::XtimerCallback()
{
    juce::Array<XTCPControllerClientConnection*> retired;
    {
        const juce::ScopedLock scoped (clientLock);

        for (auto it = connections.begin(); it != connections.end();)
        {
            auto& connection = it->second;

            if (connection->XgetUseCount() > 0)
            {
                ++it;
                continue;
            }

            bool reap = ! connection->XisActive();

            if (! reap)
            {
                const juce::ScopedLock socket (connection->link.socketLock);

                if (connection->link.idleClose)
                {
                    connection->link.idleTime += XNetworkTimerManager::C_tickMs;
                    reap = connection->link.idleTime > idleLimit;
                }
            }

            if (! reap)
            {
                ++it;
                continue;
            }

            retired.add (connection.release());
            it = connections.erase (it);
        }

        for (auto it = refused.begin(); it != refused.end();)
            it = --(it->second) <= 0 ? refused.erase (it) : std::next (it);
    }

    xretire (retired);
}
