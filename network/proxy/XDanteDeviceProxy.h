#pragma once

#include "network/proxy/XDeviceProxy.h"

class XDanteDeviceID;
class XDanteControl;
struct XDanteRequest;

/**
    The proxy of a Dante device of another maker: answers the Dante questions of its physical
    device from its Dante identity and from its own live state (latency, clock, interface
    statistics) and channel tables. A Dante control (XDanteControl), when one made the proxy,
    writes the live state and the tables on the message thread and posts the Dante action
    texts; it also takes the device's configuration requests. Without one the state keeps its
    initial values and requests are refused. The proxy has no heartbeat countdown.

    Channel getters take the channel index; an index outside the identity's channel count (or
    outside the tables, or any index without a Dante identity) is logged and answered with the
    default. Interface getters accept 0 and 1; any other number is logged and answered with the
    default.

    Threads: the getters on the message thread; the query flag may be set from any thread.

    @see XDantePhysicalDevice, XDanteDeviceProxyManager
*/
class XDanteDeviceProxy : public XDeviceProxy
{
public:
    explicit XDanteDeviceProxy (XDeviceID* identity);
    ~XDanteDeviceProxy() override;

    /** Stores the flag; posts "q" and (un)registers with the tick when it changed. */
    bool XsetProxyOnlineStatus (bool online) override;

    /** No countdown: a Dante device stays online until told otherwise. */
    void XtimerCallback() override {}

    const juce::uint8* XgetDeviceMacAddress() const override;
    const juce::uint8* XgetDeviceIPAddress() const override;
    bool XgetDeviceDHCPEnableFlag() const override;
    int XgetNetworkViewGUIObjectID() const override              { return 410007; }
    const juce::String& XgetDeviceImageName() const override     { return C_defaultDanteDeviceImageName; }
    int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) const override;

    //==============================================================================
    const XDanteDeviceID* XgetDanteIdentity() const;

    int XgetDanteNumOfInterface() const;
    int XgetDanteNumOfInput() const;
    int XgetDanteNumOfOutput() const;
    int XgetDanteInterfaceSpeed (int interfaceIndex) const;
    const juce::uint8* XgetDanteDeviceIp (int interfaceIndex) const;
    const juce::uint8* XgetDanteDeviceSubnetMask (int interfaceIndex) const;
    const juce::uint8* XgetDanteDeviceGateway (int interfaceIndex) const;
    bool XgetDanteDeviceDHCP (int interfaceIndex) const;
    const juce::uint8* XgetDanteDeviceMac (int interfaceIndex) const;

    //==============================================================================
    // Live state. The per-interface getters take interface 0 or 1.
    juce::uint64 XgetDanteDeviceUnicastLatency() const noexcept     { return unicastLatency; }
    juce::uint64 XgetDanteDeviceLatencyFPP() const noexcept         { return latencyFramesPerPacket; }
    juce::uint64 XgetDanteDeviceLatencyMin() const noexcept         { return latencyMinimum; }
    int XgetDanteDeviceClockServoState() const noexcept             { return clockServoState; }
    const juce::String& XgetDanteDeviceClockServoStateName() const noexcept { return clockServoStateName; }
    int XgetDanteDeviceClockDrift() const noexcept                  { return clockDrift; }
    int XgetDanteDeviceClockMaxDrift() const noexcept               { return clockMaxDrift; }
    juce::uint16 XgetDanteDeviceClockCapabilityFlag() const noexcept { return clockCapabilityFlags; }
    bool XgetDanteIfstatPeriodicQuery() const noexcept              { return periodicIfstatQuery.load(); }

    int XgetDanteDeviceClockState (int interfaceIndex) const;
    juce::String XgetDanteDeviceClockStateName (int interfaceIndex) const;
    bool XgetDanteInterfaceOnline (int interfaceIndex) const;
    juce::uint32 XgetDanteInterfaceTxUtil (int interfaceIndex) const;
    juce::uint32 XgetDanteInterfaceTxError (int interfaceIndex) const;
    juce::uint32 XgetDanteInterfaceRxUtil (int interfaceIndex) const;
    juce::uint32 XgetDanteInterfaceRxError (int interfaceIndex) const;
    juce::uint16 XgetDanteInterfaceFlags (int interfaceIndex) const;

    /** The DNS server of the interface from the Dante identity; null without one. */
    const juce::uint8* XgetDanteDeviceDNS (int interfaceIndex) const;

    /** The control that takes this device's requests (not owned; null: none). The control
        clears it before it goes. */
    void XsetDanteControl (XDanteControl* newControl) noexcept      { control = newControl; }
    bool XhasDanteControl() const noexcept                          { return control.load() != nullptr; }

    /** Hands a request to the control; false (nothing sent) without one or when refused. */
    bool XsendDanteRequest (const XDanteRequest& request);

    /** Posts a channel text: the action text of `index` (21 to 39), "@" and the channel. */
    void XpostDanteChannelText (int index, int channel);

    /** Sets the flag that asks for the interface statistics periodically. */
    void XenableDanteIfstatPeriodicQuery (bool enable) noexcept     { periodicIfstatQuery = enable; }

    //==============================================================================
    // Channel tables: C_numChannels entries each, valid while the proxy lives.
    const juce::String* XgetDanteTransmitChannelNames() const noexcept          { return transmitChannelName; }
    const juce::String* XgetDanteTransmitChannelLabels() const noexcept         { return transmitChannelLabel; }
    const bool* XgetDanteTransmitChannelMuteStates() const noexcept             { return transmitChannelMuted; }
    const bool* XgetDanteTransmitChannelEnableStates() const noexcept           { return transmitChannelEnabled; }
    const int* XgetDanteTransmitChannelSamplingRates() const noexcept           { return transmitChannelSamplingRate; }
    const juce::String* XgetDanteReceiveChannelNames() const noexcept           { return receiveChannelName; }
    const juce::String* XgetDanteReceiveConnectionNames() const noexcept        { return receiveConnectionName; }
    const bool* XgetDanteReceiveChannelMuteStates() const noexcept              { return receiveChannelMuted; }
    const int* XgetDanteReceiveChannelSamplingRates() const noexcept            { return receiveChannelSamplingRate; }

    juce::String XgetDanteTransmitChannelName (int channel) const;
    juce::String XgetDanteTransmitChannelLabel (int channel) const;
    int XgetDanteTransmitChannelSamplingRate (int channel) const;
    bool XgetDanteTransmitChannelMuteState (int channel) const;
    bool XgetDanteTransmitChannelEnableState (int channel) const;
    juce::String XgetDanteReceiveChannelName (int channel) const;
    juce::String XgetDanteReceiveConnectionName (int channel) const;
    int XgetDanteReceiveChannelSamplingRate (int channel) const;
    bool XgetDanteReceiveChannelMuteState (int channel) const;

    //==============================================================================
    static constexpr int C_numChannels = 128;
    static constexpr int C_numInterfaces = 2;

    int interfaceLinkSpeed[C_numInterfaces] = {};
    bool interfaceOnline[C_numInterfaces] = {};
    juce::String transmitChannelName[C_numChannels];
    juce::String transmitChannelLabel[C_numChannels];
    int transmitChannelSamplingRate[C_numChannels] = {};
    bool transmitChannelEnabled[C_numChannels] = {};
    bool transmitChannelMuted[C_numChannels];
    juce::String receiveChannelName[C_numChannels];
    juce::String receiveConnectionName[C_numChannels];
    int receiveChannelSamplingRate[C_numChannels] = {};
    bool receiveChannelMuted[C_numChannels];

    juce::uint64 unicastLatency = 0, latencyFramesPerPacket = 0, latencyMinimum = 0;
    juce::int32 clockState[C_numInterfaces] = {};
    juce::String clockStateName[C_numInterfaces];
    juce::int32 clockServoState = 6;
    juce::String clockServoStateName;
    juce::int32 clockDrift = 0, clockMaxDrift = 0;
    juce::uint16 clockCapabilityFlags = 0;

    // Interface statistics (utilisation and error counts per direction) and interface flags.
    juce::uint32 interfaceTxUtil[C_numInterfaces] = {};
    juce::uint32 interfaceTxError[C_numInterfaces] = {};
    juce::uint32 interfaceRxUtil[C_numInterfaces] = {};
    juce::uint32 interfaceRxError[C_numInterfaces] = {};
    juce::uint16 interfaceFlags[C_numInterfaces] = {};

    std::atomic<bool> periodicIfstatQuery { false };
    std::atomic<XDanteControl*> control { nullptr };

    static const juce::String C_defaultDanteDeviceImageName;   // "device_dante_png"

    /** The list handed out where a Dante identity has no list of available values. */
    static const juce::Array<juce::uint64> C_emptyAvailableList;

private:
    bool xvalidInterface (int index, const char* getter) const;
    bool xvalidTransmit (int channel, const char* getter) const;
    bool xvalidReceive (int channel, const char* getter) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceProxy)
};
