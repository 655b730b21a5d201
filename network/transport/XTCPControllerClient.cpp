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
    {
        const juce::ScopedLock scoped (clientLock);

        for (auto& [key, connection] : connections)
            connection->XsetReading (false);
    }

    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);

    {
        const juce::ScopedLock scoped (clientLock);
        running = false;
    }

    for (int round = 0;; ++round)
    {
        {
            const juce::ScopedLock scoped (clientLock);
            bool allDone = true;

            for (auto& [key, connection] : connections)
            {
                connection->stopThread (XNetworkThreadCleanupManager::C_stopLimitMs);
                allDone = allDone && ! connection->isThreadRunning() && connection->XgetUseCount() < 1;
            }

            if (allDone || round + 1 >= C_maxStopRounds)
            {
                for (auto& [key, connection] : connections)
                {
                    if (! connection->isThreadRunning() && connection->XgetUseCount() < 1)
                        continue;

                    // Deleting a connection its user still holds would leave the user a dangling
                    // pointer; a leak is the lesser harm.
                    XLogger::Xlog (XLogLevelError, "XTCPControllerClient->XstopClient: connection to " + key
                                                       + " still in use; let go");
                    connection.release();
                }

                connections.clear();
                return;
            }
        }

        juce::Thread::sleep (stopPollMs);
    }
}

XTCPControllerClientConnection* XTCPControllerClient::xgetConnection (const juce::String& address, int port,
                                                                      bool closeWhenIdle, bool open, bool& opened)
{
    opened = false;
    const auto key = address + ":" + juce::String (port);
    XTCPControllerClientConnection* connection = nullptr;
    {
        const juce::ScopedLock scoped (clientLock);

        if (! running)
            return nullptr;

        auto found = connections.find (key);

        if (found != connections.end())
        {
            auto* existing = found->second.get();

            // A connection whose peer has gone is replaced by the next send that needs one.
            if (existing->XisReading() || ! open || existing->XgetUseCount() > 0)
            {
                existing->XchangeUseCount (1);
                return existing;
            }

            xretire (std::move (found->second));
            connections.erase (found);
        }

        if (! open)
            return nullptr;

        auto fresh = std::make_unique<XTCPControllerClientConnection> (
            address, port, closeWhenIdle,
            [this] (const juce::String& from, int fromPort, const void* data, unsigned int length)
            { xdeliver (from, fromPort, data, length); });
        connection = fresh.get();
        connection->XchangeUseCount (1);
        connections[key] = std::move (fresh);
        opened = true;
    }

    // Connected outside the client lock, so the tick is not held up by a slow peer; the use
    // count keeps the connection in the table meanwhile.
    if (connection->XconnectConnection (connectTimeoutMs))
        connection->startThread();
    else
        XLogger::Xlog (XLogLevelError, "XTCPControllerClient->xgetConnection: Cannot connect to " + key);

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
    auto* connection = xgetConnection (address, port, closeWhenIdle, true, opened);

    if (connection == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XTCPControllerClient->XsendMessage: Failed to get connection! Aborted!");
        return false;
    }

    connection->XresetIdleTime();
    const bool sent = length == 0 || connection->XsendMessage (data, length);

    if (! sent)
        XLogger::Xlog (XLogLevelError, "XTCPControllerClient->XsendMessage: Error writing to " + address + ":"
                                           + juce::String (port));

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

int XTCPControllerClient::XgetNumConnections() const
{
    const juce::ScopedLock scoped (clientLock);
    return (int) connections.size();
}

void XTCPControllerClient::xdeliver (const juce::String& address, int port, const void* data, unsigned int length)
{
    juce::String from (address);
    const juce::ScopedLock scoped (listenerLock);

    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin (i, listeners.size()) - 1)
        listeners.getUnchecked (i)->XgenericMessageHandler (X_TRANSPORT_TCP, from, port,
                                                            const_cast<void*> (data), length);
}

void XTCPControllerClient::xretire (std::unique_ptr<XTCPControllerClientConnection> connection)
{
    connection->XsetReading (false);
    connection->signalThreadShouldExit();
    XNetworkThreadCleanupManager::XgetInstance()->XaddThreadToCleanup (connection.release());
}

void XTCPControllerClient::XtimerCallback()
{
    const juce::ScopedLock scoped (clientLock);

    for (auto it = connections.begin(); it != connections.end();)
    {
        auto& connection = it->second;
        connection->XaddIdleTime (1000, idleLimit);

        if (connection->XisReading() || connection->XgetUseCount() > 0)
        {
            ++it;
            continue;
        }

        xretire (std::move (connection));
        it = connections.erase (it);
    }
}
