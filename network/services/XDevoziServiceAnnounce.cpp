// XDevoziService: the computer's own side of the protocol: the prepared messages that speak for
// the system device, the run loop (heartbeat when announcing, project-group countdown), the two
// UDP broadcast routines and the project-group tables.

#include "network/services/XDevoziService.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "model/identities/device/XDeviceID.h"
#include "network/devozi/XDevoziSystemTarget.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPClientConnection.h"
#include "foundation/XThreadStop.h"

namespace
{
    const char* const C_noMac = XDevoziSystemTarget::C_systemBroadcastMacString;
}

//==============================================================================
void XDevoziService::XprepareSystemDevice (XDeviceID* device)
{
    // A device may move to another address once it has been offline at its old one.
    heardDevices.XsetLimitsForOfflineTolerance (XSystemSetting::C_Singleton.OFFLINE_TORANCE);
    {
        const juce::ScopedLock scoped (systemMessagesLock);
        systemDevice = device;
        rememberedStatus = -1;
    }
    XsetSystemMac (device != nullptr ? device->mac : nullptr);
    xupdateSystemHeartBeatAndKeepAliveMessage();

    const juce::ScopedLock scoped (systemMessagesLock);
    keepAliveProbe.XinitializeMessage (QueltaDevoziCommandKeepAlive, 0);
    deviceInfoRequest.XinitializeMessage (QueltaDevoziCommandDevInfo, 0);
    deviceInfoRequest.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/SrcMac", ownMacText);
    deviceInfoRequest.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/DestMac", C_noMac);

    systemDeviceInfo.XinitializeMessage (QueltaDevoziCommandOk, 0);
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::XupdateSystemDeviceInfoMessage: cannot create system device info message");
        return;
    }
    const auto ok = QueltaDevoziCommandOk;
    systemDeviceInfo.XaddSegment (ok, "/Int/SrcMac", ownMacText);
    systemDeviceInfo.XaddSegment (ok, "/Int/DestMac", C_noMac);
    systemDeviceInfo.XaddSegment (ok, "/Sys/Ip", XUtility::XconvertIpAddressToString (device->ip));
    systemDeviceInfo.XaddSegment (ok, "/Sys/Gateway", XUtility::XconvertIpAddressToString (device->gateway));
    systemDeviceInfo.XaddSegment (ok, "/Sys/Subnet", XUtility::XconvertIpAddressToString (device->subnetMask));
    systemDeviceInfo.XaddSegment (ok, "/Sys/Dhcp", device->dhcp ? "1" : "0");
    systemDeviceInfo.XaddSegment (ok, "/Sys/Mac", ownMacText);
    systemDeviceInfo.XaddSegment (ok, "/Dev/Model", device->modelName);
    systemDeviceInfo.XaddSegment (ok, "/Dev/Name", device->name);
    systemDeviceInfo.XaddSegment (ok, "/Sys/CtrlPort", juce::String (C_controlPort));
    systemDeviceInfo.XaddSegment (ok, "/Sys/UpdatePort", juce::String (C_updatePort));
    systemDeviceInfo.XaddSegment (ok, "/Sys/Version", device->XgetDeviceVersion());
}

bool XDevoziService::xupdateSystemHeartBeatAndKeepAliveMessage()
{
    const juce::ScopedLock scoped (systemMessagesLock);
    auto* device = systemDevice.load();
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xupdateSystemHeartBeatAndKeepAliveMessage: cannot create system heartbeat message");
        return false;
    }
    const auto status = (juce::int64) device->statusFlag;
    if (status == rememberedStatus)
        return true;

    const auto beat = QueltaDevoziCommandHeartBeat;
    heartBeat.XinitializeMessage (beat, 0);
    heartBeat.XaddSegment (beat, "/Int/SrcMac", ownMacText);
    heartBeat.XaddSegment (beat, "/Int/DestMac", C_noMac);
    heartBeat.XaddSegment (beat, "/Sys/CtrlPort", juce::String (C_controlPort));
    heartBeat.XaddSegment (beat, "/Sys/Status", juce::String (status));
    heartBeat.XaddSegment (beat, "/Sys/Ip", XUtility::XconvertIpAddressToString (device->ip));
    heartBeat.XaddSegment (beat, "/Dev/Model", device->modelName);
    heartBeat.XaddSegment (beat, "/Sys/Gateway", XUtility::XconvertIpAddressToString (device->gateway));
    heartBeat.XaddSegment (beat, "/Sys/Subnet", XUtility::XconvertIpAddressToString (device->subnetMask));
    heartBeat.XaddSegment (beat, "/Sys/Dhcp", device->dhcp ? "1" : "0");

    keepAliveReply.XinitializeMessage (QueltaDevoziCommandKeepAlive, 0);
    keepAliveReply.XaddNumericSystemSegment (QueltaDevoziCommandKeepAlive, "/Sys/UpdatePort", C_updatePort);
    keepAliveReply.XaddNumericSystemSegment (QueltaDevoziCommandKeepAlive, "/Sys/Status", (juce::int32) status);
    rememberedStatus = status;
    return true;
}

juce::MemoryBlock XDevoziService::XgetHeartBeatFrame() const
{
    const juce::ScopedLock scoped (systemMessagesLock);
    return { heartBeat.XgetMessageBuffer(), heartBeat.XgetMessageLength() };
}

//==============================================================================
void XDevoziService::run()
{
    stopRequested = false;
    try
    {
        while (! threadShouldExit() && ! stopRequested)
        {
            wait (1000);
            if (threadShouldExit() || stopRequested)
                break;
            if (announce && systemDevice.load() != nullptr)
                xsendSystemHeartBeat();
            xcountDownGroupDevices();
        }
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "XDevoziService->run: Exception detected! Skipping...");
    }
}

void XDevoziService::xsendSystemHeartBeat()
{
    if (udpClient.load() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService->XsendSystemHeartBeat: UDP Client not available. Send Aborted!");
        return;
    }
    xupdateSystemHeartBeatAndKeepAliveMessage();
    const juce::ScopedLock scoped (systemMessagesLock);
    if (! xudpSendBroadcastCommand (&heartBeat, false))
        XLogger::Xlog (XLogLevelError, "XDevoziService->XsendSystemHeartBeat: Error writing UDP message to remote");
}

bool XDevoziService::xudpSendBroadcastCommand (XDevoziMessage* message, bool)
{
    auto* system = XSystemSetting::C_Singleton.systemDevice.get();
    const auto address = system != nullptr ? system->broadcastText : C_broadcastAddress;
    auto* client = udpClient.load();
    const int port = udpPort.load();
    if (message == nullptr || message->XgetMessageLength() == 0 || client == nullptr
        || ! client->XsendMessage (address, port, 0, message->XgetMessageBuffer(), message->XgetMessageLength()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xudpSendBroadcastCommand: Error writing UDP message to remote");
        return false;
    }
    // A directed broadcast misses a peer on another subnet of the same segment: send to all too.
    if (address != C_broadcastAddress
        && ! client->XsendMessage (C_broadcastAddress, port, 0, message->XgetMessageBuffer(), message->XgetMessageLength()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xudpSendBroadcastCommand: Error writing UDP message to 255.255.255.255");
        return false;
    }
    return true;
}

bool XDevoziService::xudpSendBroadcastCommandToAllInterfaces (XDevoziMessage* message)
{
    if (message == nullptr || message->XgetMessageLength() == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziService::xudpSendBroadcastCommandToAllInterfaces: empty message. Abort!");
        return false;
    }
    XSystemSetting::XensureInitialized();
    const auto& destination = XUDPClientConnection::C_broadcastIP;
    const int port = udpPort.load();
    auto* client = udpClient.load();
    const auto interfaces = XSystemSetting::C_Singleton.networkInterfaces;
    if (interfaces.isEmpty())
    {
        if (client != nullptr && client->XsendMessage (destination, port, 0, message->XgetMessageBuffer(), message->XgetMessageLength()))
            return true;
        XLogger::Xlog (XLogLevelError, "XDevoziService::xudpSendBroadcastCommandToAllInterfaces: *** Error writing UDP message to generic interface");
        return false;
    }
    // A failure on one interface does not keep the frame from the others.
    for (const auto& interfaceIP : interfaces)
        if (client == nullptr || ! client->XsendMessageToInterface (destination, interfaceIP, port, message->XgetMessageBuffer(),
                                                                      message->XgetMessageLength()))
            XLogger::Xlog (XLogLevelError, "XDevoziService::xudpSendBroadcastCommandToAllInterfaces: *** Error writing UDP message to interface :" + interfaceIP);
    return true;
}

//==============================================================================
void XDevoziService::xupdateGroupDeviceOnlineStatus (juce::uint64 deviceID, const juce::String& address)
{
    const juce::ScopedLock scoped (groupLock);
    if (groupCounters.contains (deviceID))
        groupCounters.set (deviceID, juce::jmax (0, XSystemSetting::C_Singleton.OFFLINE_TORANCE));
    if (groupDevices.contains (deviceID) && groupDevices[deviceID] != address)
        groupDevices.set (deviceID, address);
}

void XDevoziService::XclearAllGroupDevices()
{
    const juce::ScopedLock scoped (groupLock);
    groupDevices.clear();
    groupCounters.clear();
}

void XDevoziService::xcountDownGroupDevices()
{
    const juce::ScopedLock scoped (groupLock);
    for (juce::HashMap<juce::uint64, juce::int32>::Iterator it (groupCounters); it.next();)
        if (it.getValue() >= 0)
            groupCounters.set (it.getKey(), it.getValue() - 1);
}
