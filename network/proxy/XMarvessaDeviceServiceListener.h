#pragma once

#include <juce_core/juce_core.h>

class XDeviceID;

/**
    What the Marvessa service would tell its listener about devices. The service is not started
    in this system; the interface is the contract of the Marvessa proxy manager.

    @see XMarvessaDeviceProxyManager
*/
class XMarvessaDeviceServiceListener
{
public:
    virtual ~XMarvessaDeviceServiceListener() = default;

    virtual void XDeviceHeartBeatReceived (juce::uint64 deviceID, bool& unknown) = 0;
    virtual void XNewDeviceHeartBeatReceived (juce::uint64 deviceID, const juce::String& model, const juce::String& ip,
                                              const juce::String& gateway, const juce::String& subnetMask, bool dhcp) = 0;
    virtual void XupdateDeviceOnlineCount (juce::uint64 deviceID, juce::uint32 value) = 0;
    virtual void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online) = 0;
};
