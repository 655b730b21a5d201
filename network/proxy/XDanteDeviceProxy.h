#pragma once

#include "network/proxy/XDeviceProxy.h"

class XDanteDeviceID;

/**
    The proxy of a Dante device of another maker: answers the Dante questions of its physical
    device from its Dante identity and from its own channel and interface tables. No service
    delivers Dante data yet, so the tables keep their initial values and the proxy has no
    heartbeat countdown.

    Channel getters take the channel index; an index outside the identity's channel count (or
    outside the tables, or any index without a Dante identity) is logged and answered with the
    default. Interface getters accept 0 and 1.

    Threads: the getters on the message thread; nothing writes the tables after construction.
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
    int clockState[C_numInterfaces] = {};
    juce::String clockStateName[C_numInterfaces];
    int clockServoState = 6;
    juce::String clockServoStateName;
    int clockDrift = 0, clockMaxDrift = 0;
    juce::uint16 clockCapabilityFlags = 0;
    std::atomic<bool> periodicIfstatQuery { false };

    static const juce::String C_defaultDanteDeviceImageName;   // "device_dante_png"

private:
    bool xvalidInterface (int index, const char* getter) const;
    bool xvalidTransmit (int channel, const char* getter) const;
    bool xvalidReceive (int channel, const char* getter) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceProxy)
};
