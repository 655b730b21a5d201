#pragma once

#include <juce_core/juce_core.h>

class XDeviceID;

/**
    What the Virentol service tells its listener (the Virentol proxy manager) about devices, on
    its receive threads: heartbeats with their status word, device information, the progress of
    a local transfer, preset recalls, netlist renewals and UDP test replies.

    @see XVirentolDeviceProxyManager
*/
class XVirentolDeviceServiceListener
{
public:
    virtual ~XVirentolDeviceServiceListener() = default;

    virtual void XDeviceHeartBeatReceived (juce::uint64 deviceID, juce::uint16 status) = 0;
    virtual void XDeviceLocalProgressUpdate (juce::uint64 deviceID, bool start, bool end, const juce::String& text,
                                             double fraction) = 0;
    virtual void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online) = 0;
    virtual void XDevicePresetRecalled (juce::uint64 deviceID) = 0;
    virtual void XDeviceNetlistRenewed (juce::uint64 deviceID) = 0;
    virtual void XConfigReLoadReceived() = 0;
    virtual void XAndroidFirmwareLoadReceived() = 0;
    virtual void XDeviceFlashActionReceived (bool on) = 0;
    virtual void XDeviceUDPTestResultReceived (juce::uint64 deviceID) = 0;
};
