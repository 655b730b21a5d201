#include "network/transport/XTCPDevoziClient.h"

#include "foundation/XDeviceText.h"
#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"
#include "foundation/XThreadStop.h"

XTCPDevoziClient::XTCPDevoziClient() = default;

XTCPDevoziClient::~XTCPDevoziClient()
{
    XstopClient();
}

juce::int32 XTCPDevoziClient::XmakeKey (juce::uint64 deviceID, const juce::String& address, int port)
{
    return (juce::int32) (juce::String ((juce::uint64) deviceID) + ":" + address + ":" + juce::String (port)).hashCode();
}

void XTCPDevoziClient::XaddDevoziMessageListener (XDevoziProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void XTCPDevoziClient::XremoveDevoziMessageListener (XDevoziProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void XTCPDevoziClient::XstartClient (const void* frame, juce::uint32 length, bool updateConnections)
{
    {
        const juce::ScopedLock scoped (clientLock);
        keepAlive.reset();
        if (frame != nullptr && length > 0)
            keepAlive.append (frame, length);
        update = updateConnections;
        running = true;
    }
    // Outside the client lock: the tick calls XtimerCallback, which takes the client lock, with
    // its listener lock held.
    if (auto* timer = XNetworkTimerManager::XgetExistingInstance())
        timer->XaddTimerListener (this);
}

void XTCPDevoziClient::XstopClient()
{
    if (auto* timer = XNetworkTimerManager::XgetExistingInstance())
        timer->XremoveTimerListener (this);
    {
        const juce::ScopedLock scoped (clientLock);
        if (! running && connections.empty())
            return;
        running = false;
    }
    // Every reader is told first, so that their idle waits end together rather than in turn.
    {
        const juce::ScopedLock scoped (clientLock);
        for (auto& [key, connection] : connections)
        {
            connection->XsetInactive();
            connection->XrequestStop();
        }
    }
    for (;;)
    {
        bool done = true;
        {
            const juce::ScopedLock scoped (clientLock);
            for (auto& [key, connection] : connections)
            {
                connection->XsetInactive();
                done = connection->stopThread (XThreadStop::C_limitMs) && done;
                done = done && connection->XgetUseCount() <= 0;
            }
        }
        if (done)
            break;
        juce::Thread::sleep (50);     // a caller still ends its exchange (they give up at once once the network closes)
    }
    const juce::ScopedLock scoped (clientLock);
    for (auto& [key, connection] : connections)
        connection->XremoveListener (this);
    connections.clear();
}

//==============================================================================
XTCPDevoziClientConnection* XTCPDevoziClient::xgetConnection (juce::uint64 deviceID, const juce::String& address, int port,
                                                              bool idleClose, bool create, bool& created)
{
    const juce::ScopedLock scoped (clientLock);
    if (! running)
    {
        XLogger::Xlog (XLogLevelWarning, "XTCPDevoziClient->xgetConnection: TCP client service NOT running or exiting!");
        return nullptr;
    }
    created = false;
    const auto key = XmakeKey (deviceID, address, port);
    XTCPDevoziClientConnection* connection = nullptr;
    if (auto found = connections.find (key); found != connections.end())
    {
        // A control connection the device closed while it lay idle would take the request and
        // lose it: it is closed here, and replaced below like one an exchange gave up on.
        if (create && ! update && found->second->XgetUseCount() <= 0 && found->second->XwasClosedByPeer())
        {
            XLogger::Xlog (XLogLevelInfo, "XTCPDevoziClient->xgetConnection: the device closed the idle connection to "
                                          + address + ":" + juce::String (port) + "; a new one is opened");
            found->second->XcloseConnection();
        }

        // A connection an earlier exchange gave up on, and nobody uses any more, goes now rather
        // than at the next tick: a new request to the device opens a fresh one instead of failing.
        if (create && ! found->second->XisActive() && found->second->XgetUseCount() <= 0)
            xretireConnection (found);
        else
            connection = found->second.get();
    }

    if (connection == nullptr)
    {
        if (refusals.count (key) > 0 || ! create)
            return nullptr;
        if (connectGate && ! connectGate (deviceID, address))
        {
            XLogger::Xlog (XLogLevelInfo, "XTCPDevoziClient->xgetConnection: device " + juce::String::toHexString ((juce::int64) deviceID)
                                          + " does not live at " + address + "; no connection opened there");
            return nullptr;
        }

        auto made = std::make_unique<XTCPDevoziClientConnection> (deviceID, address, port, update, keepAlive.getData(),
                                                                    (juce::uint32) keepAlive.getSize());
        created = true;
        if (! made->XconnectConnection (connectTimeoutMs))
        {
            XLogger::Xlog (XLogLevelWarning, "XTCPDevoziClientConnection->XTCPDevoziClientConnection: Cannot form connection to remore host "
                                           + address + ":" + juce::String (port));
            refusals.emplace (key, XRefusal { deviceID, address, refusalTicks });
            if (auto* cleanup = XNetworkThreadCleanupManager::XgetInstance())
                cleanup->XaddThreadToCleanup (made.release());
            return nullptr;
        }
        made->XaddListener (this);
        connection = made.get();
        connections.emplace (key, std::move (made));
    }
    if (! connection->XisActive())
        return nullptr;
    connection->XchangeUseCount (1);
    connection->link.idleClose = idleClose;
    connection->startThread();
    return connection;
}

void XTCPDevoziClient::xreleaseConnection (XTCPDevoziClientConnection* connection)
{
    const juce::ScopedLock scoped (clientLock);
    if (connection != nullptr)
        connection->XchangeUseCount (-1);
}

bool XTCPDevoziClient::XsendMessage (juce::uint64 deviceID, const juce::String& address, int port, bool,
                                     const void* data, juce::uint32 length)
{
    bool created = false;
    auto* connection = xgetConnection (deviceID, address, port, false, true, created);
    if (connection == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XTCPDevoziClient->XsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->XsendMessage (data, length);
    xreleaseConnection (connection);
    return sent;
}

int XTCPDevoziClient::XsendMessageAndGetReply (juce::uint64 deviceID, const juce::String& address, int port, bool,
                                               const void* request, juce::uint32 requestLength,
                                               juce::MemoryBlock& reply, juce::uint32& replyLength)
{
    replyLength = 0;
    bool created = false;
    XTransportFailure::XclearCause();
    auto* connection = xgetConnection (deviceID, address, port, false, true, created);
    if (connection == nullptr)
    {
        // The caller reports the failed request with the cause; here it is a detail.
        XTransportFailure::XnoteCause (XTransportFailure::XCause::unreachable);
        XLogger::Xlog (XLogLevelWarning, "XTCPDevoziClient->XsendMessageAndGetReply: Failed to get connection to IP :" + address + ":"
                                             + juce::String (port) + " (" + XTransportFailure::XdescribeNotedCause() + ")");
        return -1;
    }
    int result = connection->XsendMessageAndGetReply (request, requestLength, reply, replyLength, replyTimeoutMs);
    if (result > 0 && XisBusyReply (static_cast<const juce::uint8*> (reply.getData()), replyLength))
    {
        // A busy device is asked again, a bounded number of times within a bounded time.
        const auto started = juce::Time::getMillisecondCounter();
        for (int tries = 1; tries < C_maxBusyTries; ++tries)
        {
            XLogger::Xlog (XLogLevelError, "XTCPDevoziClient->XsendMessageAndGetReply: Detect device busy and temperory not accepting command. IP:"
                                           + address + ":" + juce::String (port));
            if ((int) (juce::Time::getMillisecondCounter() - started) + busyRetryDelayMs > C_busyGiveUpMs)
                break;
            if (! XNetworkStop::XpauseUnlessStopping (busyRetryDelayMs))
            {
                result = -1;
                replyLength = 0;
                break;
            }
            result = connection->XsendMessageAndGetReply (request, requestLength, reply, replyLength, replyTimeoutMs);
            if (result <= 0 || ! XisBusyReply (static_cast<const juce::uint8*> (reply.getData()), replyLength))
                break;
        }
        if (result > 0 && XisBusyReply (static_cast<const juce::uint8*> (reply.getData()), replyLength))
        {
            XLogger::Xlog (XLogLevelError, "XTCPDevoziClient->XsendMessageAndGetReply: device " + address + " still busy. Giving up");
            result = -1;
            replyLength = 0;
        }
    }
    xreleaseConnection (connection);
    return result;
}

bool XTCPDevoziClient::XsendStartupMessage (juce::uint64 deviceID, const juce::String& address, int port, const void* frame, juce::uint32 length)
{
    bool created = false;
    auto* connection = xgetConnection (deviceID, address, port, false, true, created);
    bool done = connection != nullptr && (! created || connection->XsendMessage (frame, length));
    if (connection != nullptr)
        xreleaseConnection (connection);
    if (! done)
        XLogger::Xlog (XLogLevelError, "XTCPDevoziClient->XsendStartupMessage: Failed to get connection! Aborted!");
    return done;
}

void XTCPDevoziClient::XreleaseConnection (juce::uint64 deviceID, const juce::String& address, int port)
{
    bool created = false;
    if (auto* connection = xgetConnection (deviceID, address, port, true, false, created))
    {
        connection->XsetInactive();
        xreleaseConnection (connection);
    }
}

int XTCPDevoziClient::XreleaseConnectionsTo (juce::uint64 deviceID, const juce::String& address)
{
    const juce::ScopedLock scoped (clientLock);
    int released = 0;
    for (auto& entry : connections)
    {
        auto& connection = *entry.second;
        if (connection.XgetDeviceID() == deviceID && connection.link.XgetAddress() == address && connection.XisActive())
        {
            connection.XsetInactive();
            ++released;
        }
    }
    return released;
}

int XTCPDevoziClient::XendRefusalsTo (juce::uint64 deviceID, const juce::String& address)
{
    const juce::ScopedLock scoped (clientLock);
    int ended = 0;
    for (auto it = refusals.begin(); it != refusals.end();)
    {
        const bool match = it->second.deviceID == deviceID && it->second.address == address;
        ended += match ? 1 : 0;
        it = match ? refusals.erase (it) : std::next (it);
    }
    return ended;
}

void XTCPDevoziClient::XsetConnectGate (XConnectGate gate)
{
    const juce::ScopedLock scoped (clientLock);
    connectGate = std::move (gate);
}

bool XTCPDevoziClient::XcheckTCPConnectionExists (juce::uint64 deviceID, const juce::String& address, int port) const
{
    const juce::ScopedLock scoped (clientLock);
    return running && connections.count (XmakeKey (deviceID, address, port)) > 0;
}

bool XTCPDevoziClient::XcheckTCPConnectionActive (juce::uint64 deviceID, const juce::String& address, int port) const
{
    const juce::ScopedLock scoped (clientLock);
    if (! running)
        return false;
    const auto found = connections.find (XmakeKey (deviceID, address, port));
    return found != connections.end() && found->second->XisActive();
}

void XTCPDevoziClient::XdevoziMessageHandler (juce::uint64 deviceID, juce::String& address, int port,
                                              juce::MemoryBlock& frame, juce::uint32 length)
{
    juce::Array<XDevoziProtocolListener*> current;
    {
        const juce::ScopedLock scoped (listenerLock);
        current = listeners;
    }
    for (int i = current.size(); --i >= 0;)
    {
        {
            const juce::ScopedLock scoped (listenerLock);
            if (! listeners.contains (current[i]))
                continue;
        }
        current[i]->XdevoziMessageHandler (deviceID, address, port, frame, length);
    }
}

XTCPDevoziClient::Connections::iterator XTCPDevoziClient::xretireConnection (Connections::iterator it)
{
    auto& connection = *it->second;
    connection.XremoveListener (this);
    connection.XcloseConnection();
    auto* owned = it->second.release();
    auto next = connections.erase (it);
    if (auto* cleanup = XNetworkThreadCleanupManager::XgetInstance())
        cleanup->XaddThreadToCleanup (owned);
    else
    {
        owned->stopThread (XThreadStop::C_limitMs);
        delete owned;
    }
    return next;
}

void XTCPDevoziClient::XtimerCallback()
{
    const juce::ScopedLock scoped (clientLock);
    for (auto it = connections.begin(); it != connections.end();)
    {
        auto& connection = *it->second;
        bool reap = false;
        if (connection.XgetUseCount() <= 0)
        {
            if (idleLimit < 0 || ! connection.XisActive())
                reap = true;
            else if (connection.link.idleClose)
            {
                connection.link.idleTime += 1000;
                reap = connection.link.idleTime > idleLimit;
            }
        }
        it = reap ? xretireConnection (it) : std::next (it);
    }
    for (auto it = refusals.begin(); it != refusals.end();)
        it = (it->second.ticks <= 1) ? refusals.erase (it) : (--it->second.ticks, std::next (it));
}

//==============================================================================
bool XTCPDevoziClient::XisBusyReply (const juce::uint8* frame, juce::uint32 length)
{
    if (frame == nullptr || length == 0 || XDevoziMessage::XobtainValidateCommandID (frame, length) != QueltaDevoziCommandError)
        return false;
    XDevoziNumericMessage message;
    if (! message.XinterpretMessageBuffer (frame, length))
        return false;
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    if (! message.XinterpretNextSegment (target, targetLength, value, valueLength))
        return false;
    const juce::String targetText = XDeviceText::XfromBytes (target, targetLength);
    juce::uint32 textLength = 0;
    while (textLength < valueLength && value[textLength] != 0)
        ++textLength;
    return targetText == "/Int/Error" && XDeviceText::XfromBytes (value, textLength) == "10";
}
