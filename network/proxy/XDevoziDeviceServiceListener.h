#pragma once

#include <juce_core/juce_core.h>

class XDeviceID;

/**
    What the Devozi service tells its listener (the Devozi proxy manager) about devices, on its
    receive threads. The heartbeat handler answers through its three flags whether the
    heartbeat repeats the previous one, comes from an unknown device and calls for a refresh of
    the device's information.

    @see XDevoziDeviceProxyManager
*/
class XDevoziDeviceServiceListener
{
public:
    virtual ~XDevoziDeviceServiceListener() = default;

    virtual void XDeviceHeartBeatReceived (juce::uint64 deviceID, bool& repeated, bool& unknown, bool& refresh) = 0;
    virtual void XNewDeviceHeartBeatReceived (juce::uint64 deviceID, const juce::String& model, const juce::String& ip,
                                              const juce::String& gateway, const juce::String& subnetMask, bool dhcp) = 0;
    virtual void XUpdateDeviceIPConfigAfterFailed (juce::uint64 deviceID, const juce::String& ip,
                                                   const juce::String& gateway, const juce::String& subnetMask,
                                                   bool dhcp) = 0;
    virtual void XupdateDeviceOnlineCount (juce::uint64 deviceID, juce::uint32 value) = 0;
    virtual void XDeviceLocalProgressUpdate (juce::uint64 deviceID, bool start, bool end, const juce::String& text,
                                             double fraction) = 0;
    virtual void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online, bool wan) = 0;
    virtual void XDevicePresetRecalled (juce::uint64) {}
    virtual void XDeviceNetlistRenewed (juce::uint64) {}
    virtual void XConfigReLoadReceived() {}
    virtual void XAndroidFirmwareLoadReceived() {}
    virtual void XDeviceFlashActionReceived (bool) {}
    virtual void XDeviceUDPTestResultReceived (juce::uint64 deviceID) = 0;
    virtual void XDeviceCheckDSPAllowUpdate (juce::uint64 deviceID) = 0;
};
