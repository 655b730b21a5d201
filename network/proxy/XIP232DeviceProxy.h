#pragma once

#include "network/proxy/XDeviceProxy.h"

class XIP232DeviceID;

/**
    The proxy of a ZU232 serial-over-IP adapter. Its one remote command, 22, sends the adapter a
    new configuration as a 40-byte datagram broadcast to UDP port 1500, then, C_settleMs later,
    broadcasts the discovery request so that the adapter answers with its new settings (not when
    the network closes meanwhile). A silent adapter stays online 10 ticks longer than other
    devices (its discovery period is 10 s).

    Threads: as XDeviceProxy; command 22 runs on the thread that asks for it: the setup dialog's
    worker (one of the network's workers, see XNetworkStop) or a pooled processor.
*/
class XIP232DeviceProxy : public XDeviceProxy
{
public:
    /** What the proxy asks of the ZU232 service. */
    class Link
    {
    public:
        virtual ~Link() = default;

        /** Broadcasts the bytes to UDP port 1500; false when they were not sent. */
        virtual bool XsendConfigDatagram (const juce::MemoryBlock& datagram) = 0;

        /** Broadcasts the discovery request to UDP port 1500; false when it was not sent. */
        virtual bool XsendDiscoveryRequest() = 0;
    };

    explicit XIP232DeviceProxy (XDeviceID* identity);
    ~XIP232DeviceProxy() override;

    using XDeviceProxy::XperformRemoteCommand;

    /** Command 22 with an XIP232DeviceID object; every other number goes to the base. */
    bool XperformRemoteCommand (XProxyCommandType command, juce::var argument) override;

    /** Stores the flag; posts "O" and (un)registers with the tick when it changed. */
    bool XsetProxyOnlineStatus (bool online) override;

    const juce::String& XgetDeviceImageName() const override   { return C_defaultZU232DeviceImageName; }

    /** The service link (not owned); null: sending is not available. */
    void XsetServiceLink (Link* link) noexcept                  { serviceLink = link; }

    /** The 40-byte configuration datagram of an identity. */
    static juce::MemoryBlock XbuildConfigDatagram (const XIP232DeviceID& identity);

    static const juce::String C_defaultZU232DeviceImageName;   // "device_zu232_png"

    /** The six characters at offset 6 that mark a configuration request. */
    static const char C_configRequestCode[6];

    static constexpr int C_configDatagramSize = 40;

    /** The pause between the configuration and the discovery request. */
    static constexpr int C_settleMs = 100;

private:
    std::atomic<Link*> serviceLink { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceProxy)
};
