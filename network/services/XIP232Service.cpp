#include "network/services/XIP232Service.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPServer.h"
#include "foundation/XThreadStop.h"

const juce::String XIP232Service::C_broadcastIP { "255.255.255.255" };

const juce::uint8 XIP232Service::C_discoverRequest[40] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'
};

namespace
{
    constexpr int C_stepMs = 500;

    // Addresses in an answer come last octet first.
    void xreadAddress (const juce::uint8* from, juce::uint8* address)
    {
        for (int i = 0; i < 4; ++i)
            address[i] = from[3 - i];
    }

    juce::uint16 xreadLittle16 (const juce::uint8* from)
    {
        return (juce::uint16) (from[0] | (from[1] << 8));
    }
}

XIP232Service::XIP232Service()
    : XNetworkService ("ZU232 Network Service")
{
}

XIP232Service::~XIP232Service()
{
    XstopService();
}

//==============================================================================
void XIP232Service::run()
{
    stopRequested = false;
    int elapsedMs = discoveryPeriodMs.load();   // the first discovery leaves at once
    try
    {
        while (! threadShouldExit() && ! stopRequested)
        {
            if (elapsedMs >= discoveryPeriodMs.load())
            {
                elapsedMs = 0;
                XsendDiscoveryRequest();
            }
            wait (C_stepMs);
            elapsedMs += C_stepMs;
        }
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "XIP232Service->run: Exception detected! Skipping...");
    }
}

bool XIP232Service::XsendDiscoveryRequest()
{
    return xsendDatagram ("xsendDiscoveryMessage", C_discoverRequest, (juce::uint32) sizeof (C_discoverRequest));
}

bool XIP232Service::XsendConfigDatagram (const juce::MemoryBlock& datagram)
{
    return xsendDatagram ("XsendZU232Config", datagram.getData(), (juce::uint32) datagram.getSize());
}

bool XIP232Service::xsendDatagram (const char* operation, const void* data, juce::uint32 length)
{
    const juce::String prefix = juce::String ("XIP232Service->") + operation + ": ";
    auto* client = udpClient.load();
    if (client == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "UDP Client not available. Send Aborted!");
        return false;
    }
    if (length == 0 || ! client->XsendMessage (destination, port.load(), localPort.load(), data, length))
    {
        XLogger::Xlog (XLogLevelError, prefix + "Error writing UDP message to remote");
        return false;
    }
    return true;
}

//==============================================================================
bool XIP232Service::XreadAnswer (const juce::uint8* data, juce::uint32 length, XIP232DeviceID& identity)
{
    if (data == nullptr || length < (juce::uint32) C_answerSize)
        return false;

    std::memcpy (identity.mac, data, 6);
    identity.deviceID = 0;
    for (int i = 0; i < 6; ++i)
        identity.deviceID = (identity.deviceID << 8) | data[i];

    identity.zu232Version = data[6];
    identity.versionText = juce::String (data[6] >> 4) + "." + juce::String (data[6] & 0x0F);
    identity.identifier = xreadLittle16 (data + 28);
    identity.identifierType = data[30];

    xreadAddress (data + 31, identity.subnetMask);
    identity.XupdateBroadcast();
    xreadAddress (data + 7, identity.targetIP);
    identity.targetIPText = XUtility::XconvertIpAddressToString (identity.targetIP);
    identity.targetPort = xreadLittle16 (data + 11);

    juce::uint8 ip[4];
    xreadAddress (data + 13, ip);
    identity.XsetDeviceIP (ip);
    identity.devicePort = xreadLittle16 (data + 17);
    xreadAddress (data + 19, identity.gateway);
    identity.mode = data[23];
    identity.baudRate = (juce::uint32) data[24] | ((juce::uint32) data[25] << 8) | ((juce::uint32) data[26] << 16);
    identity.lineParameters = data[27];
    return true;
}

void XIP232Service::XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char*)
{
    const auto n = juce::jmin ((juce::uint32) length, (juce::uint32) message.getSize());
    XIP232DeviceID identity;
    if (! XreadAnswer (static_cast<const juce::uint8*> (message.getData()), n, identity))
        return;

    // An adapter answers from its own address: another sender speaks for a device it is not.
    if (const auto& sender = XUDPServer::XgetCurrentSender(); sender.isNotEmpty() && sender != identity.ipText)
    {
        static XLogRateLimiter limiter;
        limiter.Xlog (XLogLevelError, "XIP232Service->XudpMessageHandler: answer from " + sender + " claims the address "
                                          + identity.ipText + ". Skipping message");
        return;
    }
    listeners.call ([&] (XIP232DeviceServiceListener& l) { l.XIP232DeviceInfoReceived (identity.deviceID, &identity, true); });
}

void XIP232Service::XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int* replyLength, unsigned char*)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    XLogger::Xlog (XLogLevelError, "XIP232Service->XtcpMessageHandler: Do not expect TCP message received");
}
