#include "network/transport/XUDPClient.h"

#include "foundation/XLogger.h"
#include "network/transport/XNetworkTimerManager.h"

XUDPClient::XUDPClient() = default;

XUDPClient::~XUDPClient()
{
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);
}

void XUDPClient::XstartClient()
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

void XUDPClient::XstopClient()
{
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);
    for (;;)
    {
        {
            const juce::ScopedLock scoped (clientLock);
            running = false;
            bool inUse = false;
            for (auto& [key, connection] : connections)
            {
                if (connection->XgetUseCount() > 0)
                    inUse = true;
                else
                    connection->XcloseConnection();
            }
            if (! inUse)
            {
                connections.clear();
                return;
            }
        }
        // A sender still ends its exchange; the stop looks again soon rather than a second later.
        juce::Thread::sleep (50);
    }
}

int XUDPClient::XgetNumConnections() const
{
    const juce::ScopedLock scoped (clientLock);
    return (int) connections.size();
}

XUDPClientConnection* XUDPClient::xgetConnection (const juce::String& destination, const juce::String& interfaceIP,
                                                  int port, int localPort)
{
    const juce::ScopedLock scoped (clientLock);
    const auto key = destination + ":" + interfaceIP + ":" + juce::String (port) + ":" + juce::String (localPort);
    if (! running)
    {
        XLogger::Xlog (XLogLevelWarning, "XUDPClient->xgetConnection: UDP client service NOT running or exiting!");
        return nullptr;
    }

    auto found = connections.find (key);
    if (found == connections.end())
        found = connections.emplace (key, std::make_unique<XUDPClientConnection> (destination, interfaceIP, port, localPort)).first;

    // An inactive connection stays in the table until the tick removes it, so that a failed
    // combination is not tried again before then.
    auto* connection = found->second.get();
    if (! connection->XisActive())
        return nullptr;
    connection->XchangeUseCount (1);
    return connection;
}

void XUDPClient::xreleaseConnection (XUDPClientConnection* connection)
{
    const juce::ScopedLock scoped (clientLock);
    connection->XchangeUseCount (-1);
}

bool XUDPClient::xsend (const char* operation, const juce::String& destination, const juce::String& interfaceIP, int port,
                        int localPort, const void* data, unsigned int length)
{
    if (length > XUDPClientConnection::C_maxDatagramSize)
    {
        XLogger::Xlog (XLogLevelError, "XUDPClientConnection->XsendMessage: Message size \"" + juce::String (length)
                                       + "\" exceed system maximum of \"2048\"");
        return false;
    }
    auto* connection = xgetConnection (destination, interfaceIP, port, localPort);
    if (connection == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XUDPClient->") + operation + ": Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->XsendMessage (data, length);
    xreleaseConnection (connection);
    return sent;
}

bool XUDPClient::XsendMessage (const juce::String& destination, int port, int localPort, const void* data, unsigned int length)
{
    return xsend ("XsendMessage", destination, XUDPClientConnection::C_emptyInterfaceIP, port, localPort, data, length);
}

bool XUDPClient::XsendMessageToInterface (const juce::String& destination, const juce::String& interfaceIP, int port,
                                          const void* data, unsigned int length)
{
    return xsend ("XsendMessageToInterface", destination, interfaceIP, port, interfaceLocalPort, data, length);
}

void XUDPClient::XtimerCallback()
{
    const juce::ScopedLock scoped (clientLock);
    for (auto it = connections.begin(); it != connections.end();)
    {
        if (it->second->XcheckIdle (C_idleTimeoutMs))
            it = connections.erase (it);
        else
            ++it;
    }
}
