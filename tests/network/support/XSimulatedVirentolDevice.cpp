#include "XSimulatedVirentolDevice.h"

#include "foundation/XThreadStop.h"
#include "foundation/XUtility.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"
#include "network/virentol/XVirentolDSPMessage.h"

namespace
{
    const juce::uint8 C_broadcastMac[6] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };

    juce::MemoryBlock xsent (const XVirentolMessage& message)
    {
        return juce::MemoryBlock (message.XgetBuffer(), message.XgetFrameSize());
    }
}

XSimulatedVirentolDevice::XConfig XSimulatedVirentolDevice::XquietConfig (const juce::String& address, int lifetimeMs)
{
    XConfig config;
    config.address = address;
    config.announceTo = address;
    config.announcePort = 9;
    config.requestPort = 0;
    config.heartbeatMs = 60000;
    config.lifetimeMs = lifetimeMs;
    return config;
}

XSimulatedVirentolDevice::XConfig XSimulatedVirentolDevice::XannouncingConfig (const juce::String& address, const juce::uint8* mac,
                                                                               int announcePort, int heartbeatMs, int lifetimeMs)
{
    XConfig config;
    config.address = address;
    config.announceTo = "10.77.0.1";
    config.announcePort = announcePort;
    config.requestPort = 0;
    config.tcpPort = 0;
    config.heartbeatMs = heartbeatMs;
    config.lifetimeMs = lifetimeMs;
    std::memcpy (config.mac, mac, 6);
    return config;
}

XSimulatedVirentolDevice::XSimulatedVirentolDevice (const XConfig& deviceConfig)
    : juce::Thread ("Simulated Virentol device"), config (deviceConfig)
{
    std::memcpy (identity.mac, config.mac, 6);
    for (auto byte : identity.mac)
        identity.deviceID = (identity.deviceID << 8) | byte;
    identity.modelName = config.model;
    identity.name = config.name;
    identity.version = config.version;
    identity.bootID = config.bootID;
    const juce::uint8 mask[4] = { 255, 255, 255, 0 };
    std::memcpy (identity.subnetMask, mask, 4);
    juce::uint8 ip[4] = {};
    XUtility::XconvertStringToIPAddress (config.address, ip);
    identity.XsetDeviceIP (ip);
    identity.dhcp = false;
}

XSimulatedVirentolDevice::~XSimulatedVirentolDevice()
{
    XstopDevice();
}

int XSimulatedVirentolDevice::XgetTCPPort() const       { return tcpServer != nullptr ? tcpServer->XgetPort() : -1; }
int XSimulatedVirentolDevice::XgetRequestPort() const   { return requestSocket != nullptr ? requestSocket->getBoundPort() : -1; }

bool XSimulatedVirentolDevice::XstartDevice()
{
    bool ok = false;
    tcpServer = std::make_unique<XTCPServer> (config.tcpPort, XNetworkProtocolVirentol, ok, config.address, 10);
    requestSocket = std::make_unique<juce::DatagramSocket> (false);
    if (! ok || ! requestSocket->bindToPort (config.requestPort, config.address))
    {
        tcpServer.reset();
        requestSocket.reset();
        return false;
    }
    tcpServer->XaddListener (this);
    tcpServer->startThread();
    udp.XstartClient();
    startThread();
    return true;
}

void XSimulatedVirentolDevice::XstopDevice()
{
    stopThread (XThreadStop::C_limitMs);
    if (tcpServer != nullptr)
    {
        tcpServer->XstopServer();
        tcpServer->stopThread (XThreadStop::C_limitMs);
        tcpServer.reset();
    }
    requestSocket.reset();
    udp.XstopClient();
}

void XSimulatedVirentolDevice::xstamp (juce::MemoryBlock& frame, const juce::uint8* destination, juce::uint8 transport,
                                       juce::uint8 resultCode) const
{
    XVirentolMessage message;
    message.XinitializeMessage (nullptr, frame.getData(), (juce::uint32) frame.getSize());
    message.XsetResultCode (resultCode);
    message.XsetSourceID (config.mac);
    message.XsetDestinationID (destination);
    message.XsetTransport (transport);
    auto* bytes = static_cast<juce::uint8*> (frame.getData());
    juce::uint32 length = ((juce::uint32) bytes[1] << 8) | bytes[2];
    bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, length);
}

juce::MemoryBlock XSimulatedVirentolDevice::XbuildHeartbeat() const
{
    XVirentolCPUCommandMessage heartbeat;
    heartbeat.XinitializeMessage (nullptr, nullptr, 0);
    heartbeat.XloadCommand (XVirentolCPUHeartBeat, 0, config.status);
    heartbeat.XsetSourceID (config.mac);
    heartbeat.XsetBroadcastDestination();
    heartbeat.XsetTransport (XVirentolMessage::C_transportUDP);
    heartbeat.XupdateMessageLengthAndCRC();
    return xsent (heartbeat);
}

juce::MemoryBlock XSimulatedVirentolDevice::XbuildDeviceInfo() const
{
    XVirentolCPUDeviceInfoMessage info;
    info.XinitializeMessage (nullptr, nullptr, 0);
    info.XloadCommand (XVirentolCPUDeviceInfo, 0, 0);
    info.XgetBody()->XloadDeviceID (identity);
    info.XsetSourceID (config.mac);
    info.XsetBroadcastDestination();
    info.XsetTransport (XVirentolMessage::C_transportUDP);
    info.XupdateMessageLengthAndCRC();
    return xsent (info);
}

bool XSimulatedVirentolDevice::XannounceDeviceInfo()
{
    auto announce = XbuildDeviceInfo();
    return udp.XsendMessageToInterface (config.announceTo, config.address, config.announcePort, announce.getData(),
                                        (unsigned int) announce.getSize());
}

void XSimulatedVirentolDevice::run()
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) config.lifetimeMs;

    if (config.speakTogether != nullptr)
        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < end && ! config.speakTogether->wait (100))
        {
        }

    XannounceDeviceInfo();
    auto nextHeartbeat = juce::Time::getMillisecondCounter();
    juce::HeapBlock<juce::uint8> buffer (2048);

    while (! threadShouldExit() && juce::Time::getMillisecondCounter() < end)
    {
        if (juce::Time::getMillisecondCounter() >= nextHeartbeat)
        {
            auto heartbeat = XbuildHeartbeat();
            if (! paused && udp.XsendMessageToInterface (config.announceTo, config.address, config.announcePort, heartbeat.getData(),
                                             (unsigned int) heartbeat.getSize()))
                ++heartbeatsSent;
            nextHeartbeat = juce::Time::getMillisecondCounter() + (juce::uint32) config.heartbeatMs;
        }

        // Device information requests: answered to the sender, from this device's address.
        const auto untilHeartbeat = (int) nextHeartbeat - (int) juce::Time::getMillisecondCounter();
        if (requestSocket->waitUntilReady (true, juce::jlimit (1, 250, untilHeartbeat)) != 1)
            continue;
        juce::String sender;
        int senderPort = 0;
        const int got = requestSocket->read (buffer.get(), 2048, false, sender, senderPort);
        if (got >= 26 && buffer[0] == 0x04 && XVirentolMessage::XvalidateFrameCRC (buffer.get(), (juce::uint32) got)
            && XVirentolMessage::XgetPayloadType (buffer.get(), (juce::uint32) got) == XVirentolMessage::PayloadTypeCPU
            && XVirentolCPUMessage::XgetCPUCommand (buffer.get(), (juce::uint32) got) == XVirentolCPUDeviceInfoRequest)
        {
            auto info = XbuildDeviceInfo();
            if (requestSocket->write (sender, senderPort, info.getData(), (int) info.getSize()) > 0)
                ++directInfoRequests;
        }
    }
}

juce::int32 XSimulatedVirentolDevice::XgetDSPValue (const juce::MemoryBlock& address) const
{
    const juce::ScopedLock scoped (lock);
    auto found = dspValues.find (address);
    return found != dspValues.end() ? found->second : 0;
}

void XSimulatedVirentolDevice::XtcpMessageHandler (int, juce::MemoryBlock& request, unsigned int requestLength,
                                                   juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char*)
{
    // The processor reports L; the frame is L + 2 bytes.
    const auto size = juce::jmin ((juce::uint32) request.getSize(), (juce::uint32) requestLength + 2);
    {
        const juce::ScopedLock scoped (lock);
        requests.emplace_back (request.getData(), size);
    }
    if (config.silent)
    {
        *replyLength = 0;
        return;
    }
    auto answer = xanswer (static_cast<const juce::uint8*> (request.getData()), size);
    if (answer.getSize() > reply.getSize())
        reply.setSize (answer.getSize(), false);
    if (answer.getSize() > 0)
        reply.copyFrom (answer.getData(), 0, answer.getSize());
    *replyLength = (unsigned int) answer.getSize();
}

std::vector<juce::MemoryBlock> XSimulatedVirentolDevice::XgetRequests() const
{
    const juce::ScopedLock scoped (lock);
    return requests;
}

juce::MemoryBlock XSimulatedVirentolDevice::xanswer (const juce::uint8* frame, juce::uint32 size)
{
    if (! XVirentolMessage::XvalidateFrameCRC (frame, size))
        return {};
    juce::uint8 requester[6];
    std::memcpy (requester, frame + 5, 6);
    const auto type = XVirentolMessage::XgetPayloadType (frame, size);
    const bool busy = busyReplies.load() > 0 && busyReplies-- > 0;

    juce::MemoryBlock answer;
    if (type == XVirentolMessage::PayloadTypeCPU && ! busy && cpuHandler && cpuHandler (frame, size, answer))
        return answer;

    if ((type == XVirentolMessage::PayloadTypeCPU || type == XVirentolMessage::PayloadTypePCData) && ! busy
        && store.XanswerRequest (frame, size, answer))
        return answer;

    if (type == XVirentolMessage::PayloadTypeCPU || (type == XVirentolMessage::PayloadTypePCData && size >= 26))
    {
        // Reply: the command plus 0x8000, number and sequence repeated, no body (PC data, which
        // comes in an extended frame, is answered by an ordinary CPU frame).
        answer.replaceAll (frame, 26);
        auto* bytes = static_cast<juce::uint8*> (answer.getData());
        bytes[1] = 0;
        bytes[2] = 24;
        bytes[17] = XVirentolMessage::PayloadTypeCPU;
        bytes[19] |= 0x80;
        bytes[25] = 0x05;
    }
    else if (type == XVirentolMessage::PayloadTypeDSP && size == 34)
    {
        // A read: answered with a write frame holding the value.
        juce::MemoryBlock address (frame + 19, 14);
        answer.replaceAll (frame, 34);
        answer.setSize (38, true);
        auto* bytes = static_cast<juce::uint8*> (answer.getData());
        const auto value = (juce::uint32) XgetDSPValue (address);
        bytes[2] = 36;
        bytes[33] = (juce::uint8) (value >> 24);
        bytes[34] = (juce::uint8) (value >> 16);
        bytes[35] = (juce::uint8) (value >> 8);
        bytes[36] = (juce::uint8) value;
        bytes[37] = 0x05;
    }
    else if (type == XVirentolMessage::PayloadTypeDSP || type == XVirentolMessage::PayloadTypeDSPMultiWrite)
    {
        if (! busy && type == XVirentolMessage::PayloadTypeDSP && size >= 19 + 18 && dspWriteObserver)
        {
            juce::uint8 address[14];
            std::memcpy (address, frame + 19, 14);
            address[9] &= 0x7F;
            const auto value = (juce::int32) (((juce::uint32) frame[33] << 24) | ((juce::uint32) frame[34] << 16)
                                              | ((juce::uint32) frame[35] << 8) | frame[36]);
            dspWriteObserver (juce::MemoryBlock (address, 14), value);
        }

        if (! busy)
        {
            const juce::ScopedLock scoped (lock);
            auto store = [this, frame, size] (juce::uint32 at)
            {
                if (at + 18 > size)
                    return;
                juce::uint8 address[14];
                std::memcpy (address, frame + at, 14);
                address[9] &= 0x7F;   // the write flag is not part of the address
                const juce::int32 value = (juce::int32) (((juce::uint32) frame[at + 14] << 24) | ((juce::uint32) frame[at + 15] << 16)
                                                         | ((juce::uint32) frame[at + 16] << 8) | frame[at + 17]);
                dspValues[juce::MemoryBlock (address, 14)] = value;
            };
            if (type == XVirentolMessage::PayloadTypeDSP)
                store (19);
            else
                for (juce::uint32 k = 0, n = ((juce::uint32) frame[19] << 8) | frame[20]; k < n && k < 70; ++k)
                    store (21 + 18 * k);
        }
        XVirentolDSPMessage bare;
        bare.XinitializeMessage (nullptr, nullptr, 0);
        bare.XupdateMessageLengthAndCRC();
        answer = xsent (bare);
    }
    else
    {
        return {};
    }

    xstamp (answer, requester, XVirentolMessage::C_transportTCP, busy ? XVirentolMessage::C_resultBusy : 0);
    return answer;
}
