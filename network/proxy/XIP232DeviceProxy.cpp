#include "network/proxy/XIP232DeviceProxy.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "network/transport/XNetworkStop.h"

const juce::String XIP232DeviceProxy::C_defaultZU232DeviceImageName ("device_zu232_png");
const char XIP232DeviceProxy::C_configRequestCode[6] = { 'Z', 'U', '2', '3', '2', 'C' };

namespace
{
    constexpr int C_actionZU232Online = 40;

    void xputReversed (juce::uint8* target, const juce::uint8* address)
    {
        for (int i = 0; i < 4; ++i)
            target[i] = address[3 - i];
    }

    void xputLittleEndian (juce::uint8* target, juce::uint32 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            target[i] = (juce::uint8) (value >> (8 * i));
    }
}

XIP232DeviceProxy::XIP232DeviceProxy (XDeviceID* newIdentity) : XDeviceProxy (newIdentity)
{
    XsetOfflineBaseTicks (10);
}

XIP232DeviceProxy::~XIP232DeviceProxy() = default;

bool XIP232DeviceProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    XpostActionText (C_actionZU232Online);
    return true;
}

juce::MemoryBlock XIP232DeviceProxy::XbuildConfigDatagram (const XIP232DeviceID& id)
{
    juce::MemoryBlock block (C_configDatagramSize, true);
    auto* d = static_cast<juce::uint8*> (block.getData());

    std::copy (id.mac, id.mac + 6, d);
    std::copy (C_configRequestCode, C_configRequestCode + 6, d + 6);
    xputReversed (d + 12, id.targetIP);
    xputLittleEndian (d + 16, id.targetPort, 2);
    xputReversed (d + 18, id.ip);
    xputLittleEndian (d + 22, id.devicePort, 2);
    xputReversed (d + 24, id.gateway);
    d[28] = id.mode;
    xputLittleEndian (d + 29, ((juce::uint32) id.lineParameters << 24) + (id.baudRate & 0xFFFFFF), 4);
    xputLittleEndian (d + 33, id.identifier, 2);
    d[35] = id.identifierType;
    xputReversed (d + 36, id.subnetMask);
    return block;
}

bool XIP232DeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var argument)
{
    if (command != XProxyCommandConfigZU232)
        return XDeviceProxy::XperformRemoteCommand (command, argument);

    auto* configuration = dynamic_cast<XIP232DeviceID*> (argument.getObject());

    if (configuration == nullptr)
        return false;

    auto* link = serviceLink.load();

    if (link == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XIP232Service->XsendZU232Config: Error sending UDP message to remote");
        return false;
    }

    if (! link->XsendConfigDatagram (XbuildConfigDatagram (*configuration)))
    {
        XLogger::Xlog (XLogLevelError, "XIP232Service->XsendZU232Config: Error writing UDP message to remote");
        return false;
    }

    // The adapter takes its new settings before it is asked for them. When the network is closing
    // the link may be gone after the pause: nothing more is sent, and the configuration went out.
    if (! XNetworkStop::XpauseUnlessStopping (C_settleMs))
    {
        XLogger::Xlog (XLogLevelInfo, "XIP232DeviceProxy->XperformRemoteCommand: network closing, discovery request not sent");
        return true;
    }

    // The adapter answers the discovery request with its new settings; a failed request is only
    // logged, since the configuration itself went out.
    if (! link->XsendDiscoveryRequest())
        XLogger::Xlog (XLogLevelError, "XIP232Service->xsendDiscoveryMessage: Error writing UDP message to remote");

    return true;
}
