#include "network/services/XGenericDSPService.h"
#include "network/protocols/generic/XGenericMessageProcessingList.h"
#include "network/protocols/generic/XGenericOutgoingMessageDescription.h"
#include "network/protocols/generic/XGenericQVStreamReader.h"
#include "network/transport/XGenericFrameReader.h"
#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPGenericServer.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

namespace
{
    void xerror (const juce::String& line)
    {
        XLogger::Xlog (XLogLevelError, line);
    }

    /** The 32-bit number of a dotted IPv4 text (0 when it is none). */
    juce::uint32 xaddressNumber (const juce::String& address)
    {
        return XUtility::XconvertStringToIPAddress (address);
    }

    XGenericMessageProcessingList* xfind (const std::map<juce::String, XGenericMessageProcessingList*>& map, const juce::String& key)
    {
        auto found = map.find (key);
        return found != map.end() ? found->second : nullptr;
    }

    /** The frames, lengths and gaps of a list, as the start-up send takes them. */
    struct Frames
    {
        juce::Array<const void*> frames;
        juce::Array<unsigned> lengths;
        juce::Array<int> gaps;
    };

    Frames xframesOf (const XGenericMessageProcessingList& list)
    {
        Frames out;

        for (int i = 0; i < list.XgetNumMessages(); ++i)
        {
            out.frames.add (list.XgetFrame (i));
            out.lengths.add ((unsigned) list.XgetFrameLength (i));
            out.gaps.add (list.XgetSendGap (i));
        }

        return out;
    }
}

//==============================================================================
XGenericDSPService::XGenericDSPService()
    : XNetworkService ("Generic Control Network Service")
{
}

XGenericDSPService::~XGenericDSPService()
{
    XstopService();
    XsetTCPClient (nullptr);
    XclearAllGenericProtocolProcessing();
}

void XGenericDSPService::XsetTCPClient (XTCPGenericClient* client)
{
    if (auto* old = tcpClient.exchange (client))
        old->XremoveListener (this);

    if (client != nullptr)
        client->XaddListener (this);
}

void XGenericDSPService::XaddDSPServiceListener (XGenericDSPServiceListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void XGenericDSPService::XremoveDSPServiceListener (XGenericDSPServiceListener* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

void XGenericDSPService::xdeliver (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing)
{
    const juce::ScopedLock lock (listenerLock);

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->XDSPGenericDataUpdated (parameter, value, createIfMissing);
}

int XGenericDSPService::XgetUDPServerPort (const juce::String& address, int udpServerPort) const
{
    const juce::ScopedLock lock (udpServerLock);
    auto found = udpServerPorts.find (XmakeKey (address, udpServerPort));
    return found != udpServerPorts.end() ? found->second : -1;
}

int XGenericDSPService::XgetNumLists() const
{
    const juce::ScopedLock lock (registrationLock);
    return allLists.size();
}

//==============================================================================
// Registration
//==============================================================================

XDSPGenericParameterID* XGenericDSPService::xmakeWorkingIdentity (XGenericProtocolDescription* protocol,
                                                                  XDeviceGenericParameterID* deviceParameters) const
{
    auto* identity = new XDSPGenericParameterID();
    protocol->XinitializeParameterIDData (identity);

    if (deviceParameters != nullptr)
        identity->XcopyFromDeviceIDObject (deviceParameters);

    return identity;
}

XGenericMessageProcessingList* XGenericDSPService::xregisterProcessingMessage (QueltaControlTransportType transport,
                                                                                const juce::String& address, int port,
                                                                                const juce::String& key,
                                                                                XGenericProtocolDescription* protocol,
                                                                                XDeviceGenericParameterID* deviceParameters)
{
    const juce::ScopedLock lock (registrationLock);
    auto& map = transport == X_TRANSPORT_TCP ? tcpReceiveLists : udpReceiveLists;

    if (auto* existing = xfind (map, key))
        return existing;

    auto* list = new XGenericMessageProcessingList (protocol, address, port, 0);
    list->XsetParameterID (xmakeWorkingIdentity (protocol, deviceParameters));

    for (auto* description : protocol->processedMessages)
    {
        auto message = std::make_unique<XGenericMessage> (description);
        unsigned length = 0;
        message->XgenerateMessageBuffer (length);

        if (list->XaddProcessingMessage (message.get(), -1, -1, -1))
            message.release();
    }

    allLists.add (list);
    map[key] = list;
    return list;
}

void XGenericDSPService::xregisterPeriodicMessage (QueltaControlTransportType transport, const juce::String& address, int port,
                                                   const juce::String& key, XGenericProtocolDescription* protocol,
                                                   XDeviceGenericParameterID* deviceParameters, const juce::var& dynamicPort)
{
    const juce::ScopedLock lock (registrationLock);
    auto& map = transport == X_TRANSPORT_TCP ? tcpPeriodicLists : udpPeriodicLists;

    if (xfind (map, key) != nullptr)
        return;

    auto* list = new XGenericMessageProcessingList (protocol, address, port, (int) dynamicPort);
    auto* identity = xmakeWorkingIdentity (protocol, deviceParameters);
    list->XsetParameterID (identity);
    int sequence = 0;
    const auto& records = transport == X_TRANSPORT_TCP ? protocol->tcpPeriodicMessages : protocol->udpPeriodicMessages;

    for (auto* record : records)
    {
        auto message = std::make_unique<XGenericMessage> (record->message);
        juce::var value = dynamicPort, portValue = dynamicPort;
        unsigned length = 0;

        if (! message->XloadMessageParamID (identity, nullptr, value, portValue, sequence)
            || message->XgenerateMessageBuffer (length) == nullptr)
            continue;

        if (list->XaddProcessingMessage (message.get(), record->periodicTime, record->startOffset, record->sendGap))
            message.release();
    }

    allLists.add (list);
    map[key] = list;
}

bool XGenericDSPService::xsendStartList (XGenericMessageProcessingList* list, XGenericProtocolDescription* protocol)
{
    auto* client = tcpClient.load();

    if (client == nullptr || list == nullptr)
        return true;

    const auto frames = xframesOf (*list);
    return client->XsendStartupMessage (list->XgetDeviceAddress(), list->XgetRemotePort(), protocol, ! protocol->tcpKeep,
                                        frames.frames, frames.lengths, frames.gaps);
}

bool XGenericDSPService::XregisterGenericProtocolProcessing (const juce::String& address, XGenericProtocolDescription* protocol,
                                                             XDeviceGenericParameterID* deviceParameters, juce::String& error)
{
    if (protocol == nullptr)
        return false;

    const bool framed = XGenericFrameReader::XhasReader (protocol->frameType, protocol->startBytes, protocol->stopBytes);

    if (! framed && (protocol->transport == X_TRANSPORT_TCP || protocol->needUDPServer))
    {
        XLogger::Xlog (XLogLevelError, "XGenericDSPService::XregisterGenericProtocolProcessing: framing type "
                                           + juce::String (protocol->frameType) + " has no reader; protocol not registered for " + address);
        error = "The protocol's message framing (FRAME_TYPE " + juce::String (protocol->frameType)
              + ") is not supported. Protocol registration aborted. Control will not work on device IP:" + address;
        return false;
    }

    juce::var dynamicPort = 0;
    juce::String udpKey;
    XGenericMessageProcessingList* startList = nullptr;

    {
        // The UDP-server lock first, then the registration lock: the order every path keeps.
        const juce::ScopedLock servers (udpServerLock);

        if (protocol->needUDPServer)
        {
            udpKey = XmakeKey (address, protocol->udpServerPort);
            const bool sameAgain = [&]
            {
                const juce::ScopedLock lock (registrationLock);
                auto found = udpDescriptions.find (udpKey);
                return found != udpDescriptions.end() && found->second == protocol && udpServers.count (udpKey) > 0;
            }();

            if (sameAgain)
            {
                dynamicPort = udpServerPorts[udpKey];
            }
            else
            {
                if (udpServers.count (udpKey) > 0 || udpServerPorts.count (udpKey) > 0)
                {
                    xerror ("XGenericDSPService::xstartUDPServer: *** UDP port already used" + juce::String (protocol->udpServerPort));
                    error = XLiteral::XgetText (239) + udpKey;
                    return false;
                }

                bool ok = false;
                auto server = std::make_unique<XUDPGenericServer> (protocol->udpServerPort, ok, address, protocol, protocol->udpServerPort);

                if (! ok)
                {
                    xerror ("XGenericDSPService::xstartUDPServer: *** UDP port already used" + juce::String (protocol->udpServerPort));
                    error = XLiteral::XgetText (239) + udpKey;
                    return false;
                }

                server->XaddGenericListener (this);
                server->startThread();
                const int bound = server->XgetPort();

                if (udpServersByPort.count (bound) == 0)
                    udpServersByPort[bound] = server.get();

                udpServerPorts[udpKey] = bound;
                udpServers[udpKey] = std::move (server);
                dynamicPort = bound;

                const juce::ScopedLock lock (registrationLock);
                udpDescriptions[udpKey] = protocol;
                udpSequence[udpKey] = 0;
            }

            xregisterProcessingMessage (X_TRANSPORT_UDP, address, protocol->udpServerPort, udpKey, protocol, deviceParameters);
        }

        if (protocol->transport == X_TRANSPORT_UDP)
        {
            // A protocol without a server of its own keeps its periodic list under the device's
            // remote port: one list per device, never one shared by every such device.
            const auto key = udpKey.isNotEmpty() ? udpKey : XmakeKey (address, protocol->remotePort);
            xregisterPeriodicMessage (X_TRANSPORT_UDP, address, protocol->remotePort, key, protocol, deviceParameters, dynamicPort);
        }
        else if (protocol->transport == X_TRANSPORT_TCP)
        {
            const auto key = XmakeKey (address, protocol->remotePort);
            const juce::ScopedLock lock (registrationLock);
            auto found = tcpDescriptions.find (key);

            if (found != tcpDescriptions.end() && found->second != protocol)
            {
                xerror ("XGenericDSPService::XregisterGenericProtocolProcessing: *** multiple TCP protocol registered to same IP address:" + key);
                error = XLiteral::XgetText (236) + address;
                return false;
            }

            if (found == tcpDescriptions.end())
            {
                tcpDescriptions[key] = protocol;
                tcpSequence[key] = 0;
                xregisterProcessingMessage (X_TRANSPORT_TCP, address, protocol->remotePort, key, protocol, deviceParameters);

                if (xfind (tcpStartLists, key) == nullptr)
                {
                    auto* list = new XGenericMessageProcessingList (protocol, address, protocol->remotePort, 0);
                    auto* identity = xmakeWorkingIdentity (protocol, deviceParameters);
                    list->XsetParameterID (identity);
                    int sequence = tcpSequence[key];

                    for (auto* record : protocol->tcpStartMessages)
                    {
                        auto message = std::make_unique<XGenericMessage> (record->message);
                        juce::var value = dynamicPort, portValue = dynamicPort;
                        unsigned length = 0;

                        if (! message->XloadMessageParamID (identity, nullptr, value, portValue, sequence)
                            || message->XgenerateMessageBuffer (length) == nullptr)
                            continue;

                        if (list->XaddProcessingMessage (message.get(), -1, record->startOffset, record->sendGap))
                            message.release();
                    }

                    tcpSequence[key] = sequence;
                    allLists.add (list);
                    tcpStartLists[key] = list;
                }

                xregisterPeriodicMessage (X_TRANSPORT_TCP, address, protocol->remotePort, key, protocol, deviceParameters, dynamicPort);
                startList = xfind (tcpStartLists, key);
            }
        }
    }

    // Connected and sent with no lock held.
    if (startList != nullptr && startList->XgetNumMessages() > 0 && ! xsendStartList (startList, protocol))
    {
        xerror ("XGenericDSPService->XregisterGenericProtocolProcessing: Error sending TCP Startup message! Skipping");
        error = XLiteral::XgetText (237) + XmakeKey (address, protocol->remotePort) + XLiteral::XgetText (238);

        if (auto* client = tcpClient.load())
            client->XreleaseConnection (address, protocol->remotePort, protocol);

        return false;
    }

    const juce::ScopedLock lock (registrationLock);
    enabled = true;
    return true;
}

void XGenericDSPService::xstopUDPServers()
{
    std::map<juce::String, std::unique_ptr<XUDPGenericServer>> stopping;

    {
        const juce::ScopedLock servers (udpServerLock);
        stopping.swap (udpServers);
        udpServerPorts.clear();
        udpServersByPort.clear();
    }

    for (auto& [key, server] : stopping)
    {
        server->XremoveGenericListener (this);
        server->XstopServer();
        server->stopThread (C_serverStopLimitMs);
    }
}

void XGenericDSPService::XclearAllGenericProtocolProcessing()
{
    {
        const juce::ScopedLock lock (registrationLock);
        enabled = false;
    }

    if (auto* client = tcpClient.load())
        client->XreleaseAllConnections();

    xstopUDPServers();

    {
        const juce::ScopedLock lock (registrationLock);

        for (auto* map : { &tcpReceiveLists, &tcpStartLists, &tcpPeriodicLists, &udpReceiveLists, &udpPeriodicLists })
        {
            for (auto& [key, list] : *map)
                list->markedForRemoval = true;

            map->clear();
        }

        tcpDescriptions.clear();
        udpDescriptions.clear();
        tcpSequence.clear();
        udpSequence.clear();
    }

    xcheckAndCleanupProcessingList();
}

void XGenericDSPService::xcheckAndCleanupProcessingList()
{
    const juce::ScopedLock lock (registrationLock);

    for (int i = allLists.size(); --i >= 0;)
    {
        auto* list = allLists.getUnchecked (i);

        if (list->markedForRemoval && ! list->inUse)
            allLists.remove (i);
    }
}

//==============================================================================
// Received frames
//==============================================================================

void XGenericDSPService::xmatchFrame (XGenericMessageProcessingList& list, XGenericProtocolDescription& protocol,
                                      const juce::String& address, const juce::uint8* data, int length)
{
    auto* identity = list.XgetParameterID();
    protocol.XinitializeParameterIDData (identity);
    identity->XsetDevicePhysicalID ((juce::uint64) xaddressNumber (address));

    if (protocol.qvSpecialHandling)
    {
        XGenericQVStreamReader::XreadFrame (data, length, *identity,
                                            [this] (XDSPGenericParameterID& parameter, juce::var& value)
                                            {
                                                xdeliver (&parameter, value, false);
                                            });
        return;
    }

    for (int i = 0; i < list.XgetNumMessages() && ! stopRequested; ++i)
    {
        auto* message = list.XgetMessage (i);

        if (! message->XinterpretMessageBuffer (data, length))
            continue;

        for (auto* proxy : message->XgetDescription()->processProxies)
        {
            juce::var value;

            if (message->XreadMessageProxyParam (proxy, identity, value))
            {
                identity->XregenerateProxyKey();
                xdeliver (identity, value, proxy->createProxyIfNeeded);
            }
        }

        break;
    }
}

void XGenericDSPService::XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                                 void* data, unsigned int length)
{
    if (data == nullptr || length == 0 || length > (unsigned) XGenericFrameReader::C_bufferSize * 64)
        return;

    const auto key = XmakeKey (address, port);
    XGenericMessageProcessingList* list = nullptr;
    XGenericProtocolDescription* protocol = nullptr;

    // A frame for a list still matching the previous one waits its turn, within a bound.
    for (int waited = 0;; waited += 5)
    {
        {
            const juce::ScopedLock lock (registrationLock);
            const auto& descriptions = transport == X_TRANSPORT_TCP ? tcpDescriptions : udpDescriptions;
            const auto& lists = transport == X_TRANSPORT_TCP ? tcpReceiveLists : udpReceiveLists;
            auto found = descriptions.find (key);
            auto* candidate = xfind (lists, key);

            if (found == descriptions.end() || candidate == nullptr || candidate->XgetParameterID() == nullptr)
                return;

            if (! candidate->inUse)
            {
                candidate->inUse = true;
                list = candidate;
                protocol = found->second;
                break;
            }
        }

        if (waited >= C_busyWaitLimitMs || stopRequested)
        {
            XLogger::Xlog (XLogLevelWarning, "XGenericDSPService->XgenericMessageHandler: the frames of " + key
                                                 + " are still being matched; a frame is dropped");
            return;
        }

        juce::Thread::sleep (5);
    }

    xmatchFrame (*list, *protocol, address, static_cast<const juce::uint8*> (data), (int) length);

    const juce::ScopedLock lock (registrationLock);
    list->inUse = false;
}

//==============================================================================
// Parameter commands
//==============================================================================

bool XGenericDSPService::XsendDSPTCPCommand (XGenericProtocolDescription* protocol, XGenericMessageDescription* outgoing,
                                             XGenericMessageDescription* reply, XDSPGenericParameterID* parameter,
                                             juce::Array<juce::var*>* proxyValues, juce::var& value)
{
    auto* client = tcpClient.load();

    if (client == nullptr)
    {
        xerror ("XGenericDSPService->XsendDSPTCPCommand: TCP Client not started yet!");
        return false;
    }

    if (protocol == nullptr || parameter == nullptr)
    {
        xerror ("XGenericDSPService->XsendDSPTCPCommand: Error preparing out Message. Aborted!");
        return false;
    }

    const auto address = parameter->deviceIP;
    const auto key = XmakeKey (address, protocol->remotePort);
    int sequence = 0;
    XGenericMessageProcessingList* startList = nullptr;

    {
        const juce::ScopedLock lock (registrationLock);

        if (tcpDescriptions.count (key) == 0)
        {
            xerror ("XGenericDSPService->XsendDSPTCPCommand: Protocol not registered yet, skipping TCP out message!");
            return false;
        }

        sequence = tcpSequence[key];
        startList = xfind (tcpStartLists, key);

        if (startList != nullptr)
            startList->inUse = true;
    }

    std::unique_ptr<XGenericMessage> message;
    const juce::uint8* frame = nullptr;
    unsigned frameLength = 0;

    if (outgoing != nullptr)
    {
        message = std::make_unique<XGenericMessage> (outgoing);
        juce::var noPort;
        const int before = sequence;

        if (! message->XloadMessageParamID (parameter, proxyValues, value, noPort, sequence)
            || (frame = message->XgenerateMessageBuffer (frameLength)) == nullptr)
        {
            xerror ("XGenericDSPService->XsendDSPTCPCommand: Error preparing out Message. Aborted!");

            if (startList != nullptr)
            {
                const juce::ScopedLock lock (registrationLock);
                startList->inUse = false;
            }

            return false;
        }

        if (sequence != before)
        {
            const juce::ScopedLock lock (registrationLock);
            tcpSequence[key] = sequence;
        }
    }

    if (startList != nullptr)
    {
        if (startList->XgetNumMessages() > 0 && ! xsendStartList (startList, protocol))
            xerror ("XGenericDSPService->XsendDSPReadCommand: Error sending TCP Startup message! Skipping");

        const juce::ScopedLock lock (registrationLock);
        startList->inUse = false;
    }

    if (reply == nullptr)
    {
        if (frame == nullptr)
            return true;

        if (! client->XsendMessage (address, protocol->remotePort, protocol, ! protocol->tcpKeep, frame, frameLength))
        {
            xerror ("XGenericDSPService->XsendDSPReadCommand: Error sending DSP outGoing TCP command. Send Aborted!");
            return false;
        }

        return true;
    }

    bool isNew = false;
    auto* connection = client->xgetConnection (address, protocol->remotePort, protocol, ! protocol->tcpKeep, true, isNew);

    if (connection == nullptr)
    {
        xerror ("XTCPGenericClient->XsendMessageAndGetReply: Failed to get connection! Aborted!");
        return false;
    }

    juce::HeapBlock<juce::uint8> received ((size_t) XGenericFrameReader::C_bufferSize);
    int receivedLength = -1;

    {
        // The reader thread cannot take the reply while this holds the connection's I/O lock.
        const juce::ScopedLock io (connection->ioLock);

        if (! connection->XisActive())
        {
            xerror ("XTCPGenericClientConnection->XsendMessageAndGetReply: Connective already inactive. Waiting for cleanup");
        }
        else if (frame != nullptr && ! connection->XsendMessage (frame, frameLength))
        {
            connection->XcloseConnection();
            xerror ("XTCPGenericClientConnection->XsendMessageAndGetReply: Send Failure: Abort Read!");
        }
        else
        {
            receivedLength = connection->XreadNextFrame (received.get(), XGenericFrameReader::C_bufferSize, C_replyWaitMs);
        }
    }

    client->xreleaseConnection (connection);

    XGenericMessage replyMessage (reply);

    if (receivedLength < 0 || ! replyMessage.XinterpretMessageBuffer (received.get(), receivedLength))
    {
        xerror ("XGenericDSPService->XsendDSPTCPCommand: Error reading back message. Aborted!");
        return false;
    }

    XDSPGenericParameterID copy;
    copy.XcopyFromIDObject (parameter);

    for (auto* proxy : reply->processProxies)
    {
        juce::var replyValue;

        if (replyMessage.XreadMessageProxyParam (proxy, &copy, replyValue))
        {
            copy.XsetDevicePhysicalID ((juce::uint64) xaddressNumber (address));
            copy.XregenerateProxyKey();
            xdeliver (&copy, replyValue, false);
        }
    }

    return true;
}

bool XGenericDSPService::xsendUDP (int localPort, const juce::String& address, int port, const void* data, unsigned length)
{
    // Caller holds the UDP-server lock.
    if (localPort > 0)
    {
        auto found = udpServersByPort.find (localPort);

        if (found != udpServersByPort.end())
            return found->second->XsendMessage (address, port, data, length);
    }

    auto* client = udpClient.load();
    return client != nullptr && client->XsendMessage (address, port, localPort, data, length);
}

bool XGenericDSPService::XsendDSPUDPCommand (XGenericProtocolDescription* protocol, XGenericMessageDescription* outgoing,
                                             XDSPGenericParameterID* parameter, juce::Array<juce::var*>* proxyValues,
                                             juce::var& value)
{
    const char* const abortedLine = "XGenericDSPService->XsendDSPUDPCommand: Error sending DSP outGoing UDP command. Send Aborted!";

    if (outgoing == nullptr || protocol == nullptr || parameter == nullptr)
    {
        xerror (abortedLine);
        return false;
    }

    const auto address = parameter->deviceIP;
    const auto key = XmakeKey (address, protocol->udpServerPort);
    int localPort = protocol->localUDPPort;

    const juce::ScopedLock servers (udpServerLock);

    if (protocol->needUDPServer && protocol->localUDPPort == 0 && protocol->udpServerPort == 0)
    {
        auto found = udpServerPorts.find (key);

        if (found != udpServerPorts.end())
            localPort = found->second;
    }

    int sequence = 0;

    {
        const juce::ScopedLock lock (registrationLock);
        sequence = udpSequence.count (key) > 0 ? udpSequence[key] : 0;
    }

    XGenericMessage message (outgoing);
    juce::var dynamicPort = protocol->localUDPPort;
    unsigned length = 0;
    const int before = sequence;
    const juce::uint8* frame = nullptr;

    if (! message.XloadMessageParamID (parameter, proxyValues, value, dynamicPort, sequence)
        || (frame = message.XgenerateMessageBuffer (length)) == nullptr)
    {
        xerror ("XGenericDSPService->XsendDSPUDPCommand: Error preparing out Message. Aborted!");
        return false;
    }

    if (sequence != before)
    {
        const juce::ScopedLock lock (registrationLock);

        if (udpSequence.count (key) > 0)
            udpSequence[key] = sequence;
    }

    if (! xsendUDP (localPort, address, protocol->remotePort, frame, length))
    {
        xerror (abortedLine);
        return false;
    }

    return true;
}

//==============================================================================
// The loop
//==============================================================================

void XGenericDSPService::xsendPeriodicLists (QueltaControlTransportType transport)
{
    juce::Array<XGenericMessageProcessingList*> taken;

    {
        const juce::ScopedLock lock (registrationLock);

        if (! enabled)
            return;

        for (auto& [key, list] : transport == X_TRANSPORT_TCP ? tcpPeriodicLists : udpPeriodicLists)
        {
            if (! list->inUse)
            {
                list->inUse = true;
                taken.add (list);
            }
        }
    }

    for (auto* list : taken)
    {
        auto* protocol = list->XgetProtocol();

        for (int i = 0; i < list->XgetNumMessages() && ! stopRequested; ++i)
        {
            if (! list->XisTimeout (i))
                continue;

            if (transport == X_TRANSPORT_TCP)
            {
                if (auto* client = tcpClient.load())
                    client->XsendMessage (list->XgetDeviceAddress(), list->XgetRemotePort(), protocol, false,
                                          list->XgetFrame (i), (unsigned) list->XgetFrameLength (i));
            }
            else
            {
                const juce::ScopedLock servers (udpServerLock);
                xsendUDP (list->XgetLocalUDPPort(), list->XgetDeviceAddress(), list->XgetRemotePort(),
                          list->XgetFrame (i), (unsigned) list->XgetFrameLength (i));
            }

            if (i < list->XgetNumMessages() - 1 && list->XgetSendGap (i) > 0)
                wait (list->XgetSendGap (i));
        }

        const juce::ScopedLock lock (registrationLock);
        list->inUse = false;
    }
}

void XGenericDSPService::XprocessPeriodicMessages()
{
    if (tcpClient.load() != nullptr)
        xsendPeriodicLists (X_TRANSPORT_TCP);

    if (udpClient.load() != nullptr)
        xsendPeriodicLists (X_TRANSPORT_UDP);

    if (++passes >= C_cleanupPasses)
    {
        passes = 0;
        xcheckAndCleanupProcessingList();
    }
}

void XGenericDSPService::run()
{
    stopRequested = false;

    while (! threadShouldExit() && ! stopRequested)
    {
        XprocessPeriodicMessages();
        wait (C_stepMs);
    }
}
