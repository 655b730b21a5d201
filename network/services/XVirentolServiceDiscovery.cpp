// XVirentolService: what the service hears on UDP (heartbeats, device information, parameter
// broadcasts, notices), what it sends there on the computer's behalf, and its run loop.

#include "network/services/XVirentolService.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPClientConnection.h"
#include "network/transport/XUDPServer.h"
#include "network/virentol/XVirentolDSPMultiWriteMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"
#include "foundation/XThreadStop.h"

namespace
{
    constexpr juce::uint32 C_sourceOffset = 5;

    juce::int64 xnowMs() noexcept
    {
        return (juce::int64) juce::Time::getMillisecondCounterHiRes();
    }

    /** Lines a peer can provoke with every datagram it sends. */
    void xlogFromPeer (const juce::String& text)
    {
        static XLogRateLimiter limiter;
        limiter.Xlog (XLogLevelError, text);
    }
}

//==============================================================================
void XVirentolService::XprepareSystemDevice (XVirentolDeviceID* device)
{
    const juce::ScopedLock scoped (systemMessagesLock);
    systemDevice = device;
    XVirentolMessage::C_systemDevice = device;
    rememberedStatus = device != nullptr ? device->statusFlag : 0;

    cpuCommandMessage.XinitializeMessage (nullptr, nullptr, 0);
    cpuCommandMessage.XloadCommand (XVirentolCPUHeartBeat, 0, (juce::uint16) rememberedStatus);

    deviceInfoMessage.XinitializeMessage (nullptr, nullptr, 0);
    deviceInfoMessage.XloadCommand (XVirentolCPUDeviceInfo, 0, 0);
    if (device != nullptr)
    {
        auto* record = deviceInfoMessage.XgetBody();
        record->XloadDeviceID (*device);
        // The record goes to every peer on the network: the password field stays zero.
        const juce::uint8 zeros[XVirentolCPUDeviceInfoPayload::C_PasswordWidth] = {};
        record->XwriteBytes (XVirentolCPUDeviceInfoPayload::C_PasswordOffset, XVirentolCPUDeviceInfoPayload::C_PasswordWidth, zeros);
    }
    answerDeviceInfoRequests = device != nullptr;

    // A device may move to another address once it has been offline at its old one.
    heardDevices.XsetLimitsForOfflineTolerance (XSystemSetting::C_Singleton.OFFLINE_TORANCE);
}

void XVirentolService::run()
{
    stopRequested = false;
    try
    {
        if (announce)
            xsendSystemDeviceInfo();
        while (! threadShouldExit() && ! stopRequested)
        {
            wait (1000);
            if (announce && ! threadShouldExit() && ! stopRequested)
                xsendSystemHeartBeat();
        }
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "XVirentolService->run: Exception detected! Skipping...");
    }
}

void XVirentolService::xsendSystemDeviceInfo()
{
    if (udpClient.load() == nullptr || systemDevice.load() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xsendSystemDeviceInfo: UDP Client not available. Send Aborted!");
        return;
    }
    const juce::ScopedLock scoped (systemMessagesLock);
    if (! xudpSendCommandToAllInterfaces (nullptr, &deviceInfoMessage))
        XLogger::Xlog (XLogLevelError, "XVirentolService->xsendSystemDeviceInfo: Error writing UDP message to remote");
}

void XVirentolService::xsendSystemHeartBeat()
{
    auto* system = systemDevice.load();
    if (system == nullptr)
        return;
    if (udpClient.load() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xsendSystemHeartBeat: UDP Client not available. Send Aborted!");
        return;
    }
    const juce::ScopedLock scoped (systemMessagesLock);
    if (system->statusFlag != rememberedStatus)
    {
        rememberedStatus = system->statusFlag;
        cpuCommandMessage.XloadCommand (XVirentolCPUHeartBeat, 0, (juce::uint16) rememberedStatus);
    }
    if (! xudpSendCommand (nullptr, &cpuCommandMessage))
        XLogger::Xlog (XLogLevelError, "XVirentolService->xsendSystemHeartBeat: Error writing UDP message to remote");
}

//==============================================================================
void XVirentolService::XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* result)
{
    const auto n = juce::jmin ((juce::uint32) length, (juce::uint32) message.getSize());
    const auto* frame = static_cast<const juce::uint8*> (message.getData());
    unsigned char ignored = 0;
    if (result == nullptr)
        result = &ignored;
    if (frame == nullptr || n < XVirentolMessage::C_headerSize)
    {
        xlogFromPeer ("XVirentolService->XudpMessageHandler: frame of " + juce::String (n) + " bytes is too short. Skipping");
        *result = XUDPResultUnknownPayload;
        return;
    }

    // The computer's own broadcasts come back to it.
    if (auto* system = systemDevice.load(); system != nullptr && std::memcmp (frame + C_sourceOffset, system->mac, 6) == 0)
        return;

    const auto deviceID = XVirentolMessage::XgetDeviceID (frame, n);

    // Once a device's address is known (from device information sent from that very address),
    // its other datagrams are taken only from there; a new address needs new device information.
    const auto& sender = XUDPServer::XgetCurrentSender();
    const bool deviceInfo = XVirentolMessage::XgetPayloadType (frame, n) == XVirentolMessage::PayloadTypeCPU
                            && XVirentolCPUMessage::XgetCPUCommand (frame, n) == XVirentolCPUDeviceInfo;
    const auto frameVerdict = sender.isNotEmpty() && ! deviceInfo ? heardDevices.XcheckFrame (deviceID, sender, xnowMs())
                                                                  : XHeardDeviceAddresses::XVerdict::accepted;
    if (frameVerdict == XHeardDeviceAddresses::XVerdict::formerAddress)
    {
        // The device may be back where it lived before a move made while it was silent: its
        // device information, which it sends from its own address, decides. That address is
        // asked for it directly: a broadcast request may never reach the device.
        xlogFromPeer ("XVirentolService->XudpMessageHandler: frame of device " + juce::String::toHexString ((juce::int64) deviceID)
                      + " from its former address " + sender + "; its device information is asked for there. Skipping");
        xaskAddressForDeviceInfo (deviceID, frame + C_sourceOffset, sender);
        *result = XUDPResultWrongSender;
        return;
    }
    if (frameVerdict == XHeardDeviceAddresses::XVerdict::newAddress)
    {
        // Its own address has gone silent: the device may have a new lease. The record it sent
        // when it came back was too early to be taken, and it sends none on its own again, so
        // the new address is asked for it; the answer from there moves the device. Until then
        // its frames are not taken: they would show it online at the address it left.
        xlogFromPeer ("XVirentolService->XudpMessageHandler: frame of device " + juce::String::toHexString ((juce::int64) deviceID)
                      + " from " + sender + " while its address " + heardDevices.XgetAddress (deviceID)
                      + " is silent; its device information is asked for there. Skipping");
        xaskAddressForDeviceInfo (deviceID, frame + C_sourceOffset, sender);
        *result = XUDPResultWrongSender;
        return;
    }
    if (frameVerdict == XHeardDeviceAddresses::XVerdict::wrongAddress)
    {
        xlogFromPeer ("XVirentolService->XudpMessageHandler: frame of device " + juce::String::toHexString ((juce::int64) deviceID)
                      + " from " + sender + ", not from its address " + heardDevices.XgetAddress (deviceID) + ". Skipping");
        *result = XUDPResultWrongSender;
        return;
    }

    switch (XVirentolMessage::XgetPayloadType (frame, n))
    {
        case XVirentolMessage::PayloadTypeDSP:
        {
            XVirentolDSPWriteMessage write;
            write.XinitializeMessage (nullptr, message.getData(), n);
            XDSPQueltaParameterID parameter;
            int value = 0;
            if (write.XreadDSPParameter (&parameter, &value))
                dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPVirentolDataUpdated (deviceID, &parameter, value); });
            *result = XUDPResultHandled;
            return;
        }
        case XVirentolMessage::PayloadTypeDSPMultiWrite:
        {
            bool interested = false;
            dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPQueryInterestedInDevice (deviceID, interested); });
            const juce::uint16 count = n >= 21 ? (juce::uint16) ((frame[19] << 8) | frame[20]) : 0;
            if (interested && count > 0)
            {
                XVirentolDSPMultiWriteMessage multi;
                multi.XinitializeMessage (nullptr, message.getData(), n);
                // The count comes from the peer: entries stop at the frame's end and at 70.
                for (juce::uint16 k = 0; k < count; ++k)
                {
                    XDSPQueltaParameterID parameter;
                    int value = 0;
                    if (! multi.XreadDSPParameter (k, &parameter, &value))
                        break;
                    parameter.XregenerateProxyKey();
                    dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPVirentolDataUpdated (deviceID, &parameter, value); });
                }
            }
            *result = XUDPResultHandled;
            return;
        }
        case XVirentolMessage::PayloadTypePCData:
            *result = XUDPResultHandled;
            return;
        case XVirentolMessage::PayloadTypeCPU:
            xhandleCPUMessage (frame, n, result);
            return;
        default:
            *result = XUDPResultUnknownPayload;
            return;
    }
}

void XVirentolService::xhandleCPUMessage (const juce::uint8* frame, juce::uint32 n, unsigned char* result)
{
    const auto command = XVirentolCPUMessage::XgetCPUCommand (frame, n);
    if (XVirentolMessage::XgetResultCode (frame, n) != 0)
    {
        *result = XUDPResultErrorCode;
        return;
    }
    const auto deviceID = XVirentolMessage::XgetDeviceID (frame, n);
    *result = XUDPResultHandled;
    switch (command)
    {
        case XVirentolCPUHeartBeat:
        {
            const auto status = XVirentolCPUMessage::XgetCPUPayloadSequence (frame, n);
            deviceListeners.call ([&] (XVirentolDeviceServiceListener& l) { l.XDeviceHeartBeatReceived (deviceID, status); });
            return;
        }
        case XVirentolCPUPresetRecalled:
            deviceListeners.call ([&] (XVirentolDeviceServiceListener& l) { l.XDevicePresetRecalled (deviceID); });
            return;
        case XVirentolCPUDeviceInfo:
            xhandleDeviceInfo (frame, n, result);
            return;
        case XVirentolCPUNetlistRenewed:
            deviceListeners.call ([&] (XVirentolDeviceServiceListener& l) { l.XDeviceNetlistRenewed (deviceID); });
            return;
        case XVirentolCPUUDPTestResult:
            deviceListeners.call ([&] (XVirentolDeviceServiceListener& l) { l.XDeviceUDPTestResultReceived (deviceID); });
            return;
        case XVirentolCPUDeviceInfoRequest:
            if (answerDeviceInfoRequests)
                xsendSystemDeviceInfo();
            return;
        case XVirentolCPUUDPTest:
            XsendDeviceUDPTestResponse (nullptr);
            return;
        case XVirentolCPUResetAck:
        case XVirentolCPUDeviceNoAction:
        case XVirentolCPUNoAction:
            return;
        default:
            xlogFromPeer ("XVirentolService->xhandleUDPCPUMessage: Unexpected CPU command received :"
                          + juce::String::formatted ("0x%4x", (unsigned int) command));
            *result = XUDPResultUnknownCommand;
            return;
    }
}

void XVirentolService::xhandleDeviceInfo (const juce::uint8* frame, juce::uint32 n, unsigned char* result)
{
    XVirentolCPUDeviceInfoMessage info;
    const auto needed = info.XcalculateMaxMessageLength();
    if (n < needed)
    {
        xlogFromPeer ("XVirentolService->xhandleUDPCPUMessage: Device Info Message of " + juce::String (n) + " bytes, "
                      + juce::String (needed) + " expected. Skipping Device Info");
        *result = XUDPResultInvalidDeviceInfo;
        return;
    }
    // Laid over a copy: laying a message out writes its header fields in place.
    juce::HeapBlock<juce::uint8> copy (n);
    std::memcpy (copy.get(), frame, n);
    info.XinitializeMessage (nullptr, copy.get(), n);
    XVirentolDeviceID identity;
    info.XgetBody()->XreadDeviceID (identity);

    const auto source = XVirentolMessage::XgetDeviceID (frame, n);
    if (source != identity.deviceID)
    {
        xlogFromPeer ("XVirentolService->xhandleUDPCPUMessage: Received invalid Device Info Message : id=" + juce::String ((juce::int64) source)
                      + " Not match with Device Info Data! Skipping Device Info");
        *result = XUDPResultInvalidDeviceInfo;
        return;
    }
    const auto& sender = XUDPServer::XgetCurrentSender();
    if (sender.isNotEmpty())
    {
        if (sender != identity.ipText)
        {
            xlogFromPeer ("XVirentolService->xhandleUDPCPUMessage: Device Info Message from " + sender + " claims the address "
                          + identity.ipText + ". Skipping Device Info");
            *result = XUDPResultWrongSender;
            return;
        }
        // A record naming a device that still speaks from its own address is a forgery, and one
        // address holds only a few devices.
        auto verdict = heardDevices.XclaimAddress (identity.deviceID, sender, xnowMs());
        // The record is the device's own information, sent from the address it lived at before
        // its last move: it is back, and lives there again.
        const auto left = verdict == XHeardDeviceAddresses::XVerdict::formerAddress ? heardDevices.XgetAddress (identity.deviceID)
                                                                                    : juce::String();
        if (verdict == XHeardDeviceAddresses::XVerdict::formerAddress
            && heardDevices.XreturnToFormerAddress (identity.deviceID, sender, xnowMs()))
        {
            XLogger::Xlog (XLogLevelInfo, "XVirentolService->xhandleUDPCPUMessage: device " + juce::String::toHexString ((juce::int64) identity.deviceID)
                                          + " answers at its former address " + sender + " again and lives there");
            verdict = XHeardDeviceAddresses::XVerdict::accepted;
            // Whoever answered as the device at the address it had moved to is not the device:
            // the connections opened there end.
            if (auto* client = tcpClient.load(); client != nullptr && left.isNotEmpty() && left != sender)
                if (const int released = client->XreleaseConnectionsTo (left); released > 0)
                    XLogger::Xlog (XLogLevelInfo, "XVirentolService->xhandleUDPCPUMessage: " + juce::String (released) + " connection(s) to "
                                                  + left + " let go");
        }
        if (verdict == XHeardDeviceAddresses::XVerdict::wrongAddress || verdict == XHeardDeviceAddresses::XVerdict::formerAddress || verdict == XHeardDeviceAddresses::XVerdict::addressFull)
        {
            xlogFromPeer ("XVirentolService->xhandleUDPCPUMessage: Device Info Message of device "
                          + juce::String::toHexString ((juce::int64) identity.deviceID) + " from " + sender
                          + (verdict == XHeardDeviceAddresses::XVerdict::wrongAddress
                                 ? ", which is heard at " + heardDevices.XgetAddress (identity.deviceID)
                                 : juce::String (", an address that holds enough devices"))
                          + ". Skipping Device Info");
            *result = XUDPResultWrongSender;
            return;
        }
    }
    deviceListeners.call ([&] (XVirentolDeviceServiceListener& l) { l.XDeviceInfoReceived (identity.deviceID, &identity, true); });
    *result = XUDPResultHandled;
}

//==============================================================================
bool XVirentolService::XaskDeviceInfoAt (juce::uint64 deviceID, const juce::String& address)
{
    if (address.isEmpty())
        return false;

    // The device ID is the six MAC bytes, most significant first.
    juce::uint8 mac[6];
    for (int i = 0; i < 6; ++i)
        mac[i] = (juce::uint8) ((deviceID >> (8 * (5 - i))) & 0xff);

    xaskAddressForDeviceInfo (deviceID, mac, address);
    return true;
}

void XVirentolService::xaskAddressForDeviceInfo (juce::uint64 deviceID, const juce::uint8* mac, const juce::String& address)
{
    // One request per address and interval however many frames come from there (any host can
    // send frames that name a device).
    const auto now = xnowMs();
    {
        const std::lock_guard<std::mutex> guard (askLock);
        const auto interval = (juce::int64) infoRequestIntervalMs.load();
        if (auto found = addressesAsked.find (address); found != addressesAsked.end() && now - found->second < interval)
            return;
        if (addressesAsked.size() >= C_maxAddressesAsked)
        {
            for (auto it = addressesAsked.begin(); it != addressesAsked.end();)
                it = now - it->second >= interval ? addressesAsked.erase (it) : std::next (it);
            if (addressesAsked.size() >= C_maxAddressesAsked)
                return;
        }
        addressesAsked[address] = now;
    }

    const auto* system = systemDevice.load();
    static const juce::uint8 noSource[6] = {};
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPUDeviceInfoRequest, 0, 0);
    request.XsetDestinationID (mac);
    request.XsetSourceID (system != nullptr ? system->mac : noSource);
    request.XsetTransport (XVirentolMessage::C_transportUDP);
    request.XupdateMessageLengthAndCRC();
    const auto size = juce::jmin (request.XgetBufferSize(), request.XgetFrameSize());
    const auto port = udpPort.load();

    // Sent from the server that heard the frame, so that the device's answer to the sender
    // comes back to it; without one (a frame handed in directly), through the UDP client.
    bool sent = false;
    if (auto* server = XUDPServer::XgetCurrentServer())
        sent = server->XsendMessage (address, port, request.XgetBuffer(), size);
    else if (auto* client = udpClient.load())
        sent = client->XsendMessage (address, port, 0, request.XgetBuffer(), size);

    if (sent)
        XLogger::Xlog (XLogLevelInfo, "XVirentolService->xaskAddressForDeviceInfo: asked " + address + ":" + juce::String (port)
                                      + " for the information of device " + juce::String::toHexString ((juce::int64) deviceID));
    else
        XLogger::Xlog (XLogLevelError, "XVirentolService->xaskAddressForDeviceInfo: Error writing UDP message to " + address);
}

//==============================================================================
bool XVirentolService::xstampForUDP (XDeviceID* device, XVirentolMessage* message, juce::String& destination, juce::uint32& size) const
{
    if (message == nullptr || message->XgetBuffer() == nullptr)
        return false;
    static const juce::uint8 noSource[6] = {};
    const auto* system = systemDevice.load();
    if (device != nullptr)
    {
        message->XsetDestinationID (device->mac);
        destination = device->ipText;
    }
    else
    {
        message->XsetBroadcastDestination();
        destination = XUDPClientConnection::C_broadcastIP;
    }
    message->XsetSourceID (system != nullptr ? system->mac : noSource);
    message->XsetTransport (XVirentolMessage::C_transportUDP);
    message->XupdateMessageLengthAndCRC();
    size = juce::jmin (message->XgetBufferSize(), message->XgetFrameSize());
    return size > 0;
}

bool XVirentolService::xudpSendCommand (XDeviceID* device, XVirentolMessage* message)
{
    juce::String destination;
    juce::uint32 size = 0;
    auto* client = udpClient.load();
    if (client == nullptr || ! xstampForUDP (device, message, destination, size)
        || ! client->XsendMessage (destination, udpPort.load(), 0, message->XgetBuffer(), size))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xudpSendCommand: Error writing UDP message to remote");
        return false;
    }
    return true;
}

bool XVirentolService::xudpSendCommandToAllInterfaces (XDeviceID* device, XVirentolMessage* message)
{
    XSystemSetting::XensureInitialized();
    juce::String destination;
    juce::uint32 size = 0;
    if (! xstampForUDP (device, message, destination, size))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService::xudpSendCommandToAllInterfaces: empty message. Abort!");
        return false;
    }
    auto* client = udpClient.load();
    static const char* const genericFailure = "XVirentolService::xudpSendCommandToAllInterfaces: *** Error writing UDP message to generic interface ";
    const int port = udpPort.load();
    if (client == nullptr)
    {
        XLogger::Xlog (XLogLevelError, genericFailure);
        return false;
    }
    if (device == nullptr && ! client->XsendMessage (destination, port, 0, message->XgetBuffer(), size))
    {
        XLogger::Xlog (XLogLevelError, genericFailure);
        return false;
    }
    const auto interfaces = XSystemSetting::C_Singleton.networkInterfaces;
    if (interfaces.isEmpty())
    {
        if (device == nullptr)
            return true;
        if (client->XsendMessage (destination, port, 0, message->XgetBuffer(), size))
            return true;
        XLogger::Xlog (XLogLevelError, genericFailure);
        return false;
    }
    // A failure on one interface does not keep the frame from the others.
    for (const auto& interfaceIP : interfaces)
        if (! client->XsendMessageToInterface (destination, interfaceIP, port, message->XgetBuffer(), size))
            XLogger::Xlog (XLogLevelError, "XVirentolService::xudpSendCommandToAllInterfaces: *** Error writing UDP message to interface :" + interfaceIP);
    return true;
}

bool XVirentolService::xudpSendBroadcastCommandToSpecificInterfaces (XVirentolMessage* message, const juce::String& interfaceAddress,
                                                                     const juce::String& destination)
{
    XSystemSetting::XensureInitialized();
    juce::String broadcast;
    juce::uint32 size = 0;
    auto* client = udpClient.load();
    const auto failure = [&interfaceAddress]
    {
        XLogger::Xlog (XLogLevelError, "VirentolService::xudpSendBroadcastCommandToSpecificInterfaces: *** Error writing UDP message to interface :"
                                           + interfaceAddress);
        return false;
    };
    if (client == nullptr || ! xstampForUDP (nullptr, message, broadcast, size))
        return failure();
    const bool known = XSystemSetting::C_Singleton.networkInterfaces.contains (interfaceAddress);
    const auto& through = known ? interfaceAddress : XUDPClientConnection::C_emptyInterfaceIP;
    if (! client->XsendMessageToInterface (destination.isNotEmpty() ? destination : broadcast, through, udpPort.load(),
                                           message->XgetBuffer(), size))
        return failure();
    return true;
}

bool XVirentolService::XsendDeviceUDPTestResponse (XDeviceID* device)
{
    if (udpClient.load() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->XsendDeviceUDPTestResponse: UDP Client not available. Send Aborted!");
        return false;
    }
    XVirentolCPUCommandMessage response;
    response.XinitializeMessage (nullptr, nullptr, 0);
    response.XloadCommand (XVirentolCPUUDPTestResult, 0, 0);
    if (! xudpSendCommand (device, &response))
        XLogger::Xlog (XLogLevelError, "XVirentolService->XsendDeviceUDPTestResponse: Error writing UDP message to remote");
    return true;
}
